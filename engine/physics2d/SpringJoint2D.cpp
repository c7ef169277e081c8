#include "engine/physics2d/SpringJoint2D.h"

#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <box2d/box2d.h>

namespace engine {
namespace {

// Far beyond any stretch of our springs, yet finite: Box2D turns the slack to an upper bound into a velocity
// bias, and an infinite or FLT_MAX bound gives infinities and then NaN positions.
constexpr float UnboundedLength = 1e5f;

} // namespace

SpringJoint2D::~SpringJoint2D() {
    DestroyJoint();
}

void SpringJoint2D::OnEnable() {
    _world = PhysicsWorld2D::Current();
    _world->Add(*this);
}

void SpringJoint2D::OnDisable() {
    DestroyJoint();
    _world->Remove(*this);
}

void SpringJoint2D::DestroyJoint() {
    if (!_joint)
        return;
    _world->World().DestroyJoint(_joint);
    _joint = nullptr;
}

void SpringJoint2D::BeforeStep() {
    const Rigidbody2D* own = GetSceneObject().GetComponent<Rigidbody2D>();
    b2Body* to = own ? own->Body() : nullptr;
    b2Body* from = nullptr;
    if (ConnectedBody.Id().IsNull())
        from = &_world->Ground();
    else if (const Rigidbody2D* connected = ConnectedBody.Get())
        from = connected->Body();
    if (!to || !from || !to->IsEnabled() || !from->IsEnabled()) {
        DestroyJoint();
        return;
    }
    if (_joint && (_builtFrom != from || _builtAnchorFrom != ConnectedAnchor || _builtAnchorTo != Anchor))
        DestroyJoint();
    if (!_joint) {
        b2DistanceJointDef def;
        def.bodyA = from;
        def.bodyB = to;
        def.localAnchorA.Set(ConnectedAnchor.x, ConnectedAnchor.y);
        def.localAnchorB.Set(Anchor.x, Anchor.y);
        def.collideConnected = false;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        _joint = static_cast<b2DistanceJoint*>(_world->World().CreateJoint(&def));
        _builtFrom = from;
        _builtAnchorFrom = ConnectedAnchor;
        _builtAnchorTo = Anchor;
    }

    const float length = std::max(Distance, 0.f);
    _joint->SetLength(length);
    // Lowest minimum first, so neither setter clamps against a stale bound of the other.
    _joint->SetMinLength(0.f);
    if (Frequency > 0.f) {
        // Recomputed every step: a body that was kinematic a moment ago had no mass to derive stiffness from.
        // A free range of lengths makes the joint a spring; Box2D's own Initialize would make a rigid rod.
        float stiffness = 0.f;
        float damping = 0.f;
        b2LinearStiffness(stiffness, damping, Frequency, DampingRatio, from, to);
        _joint->SetMaxLength(UnboundedLength);
        _joint->SetStiffness(stiffness);
        _joint->SetDamping(damping);
    } else {
        _joint->SetMaxLength(length);
        _joint->SetMinLength(length);
        _joint->SetStiffness(0.f);
        _joint->SetDamping(0.f);
    }
}

void SpringJoint2D::Reflect(TypeBuilder<SpringJoint2D>& type) {
    type.Field("ConnectedBody", &SpringJoint2D::ConnectedBody)
        .Field("ConnectedAnchor", &SpringJoint2D::ConnectedAnchor)
        .Field("Anchor", &SpringJoint2D::Anchor)
        .Field("Distance", &SpringJoint2D::Distance)
        .Field("Frequency", &SpringJoint2D::Frequency)
        .Field("DampingRatio", &SpringJoint2D::DampingRatio)
        .NotReflected("_world")
        .NotReflected("_joint")
        .NotReflected("_builtFrom")
        .NotReflected("_builtAnchorFrom")
        .NotReflected("_builtAnchorTo");
}

} // namespace engine
