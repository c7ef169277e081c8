/*
 * Ties one Box2D body to a scene object's position, in both directions, around each physics step.
 * Awake builds the body from the stored settings and adds the component to the world. BeforeStep
 * then pushes outside transform changes and a pending move into the body, and AfterStep writes the
 * simulated position back. Both compare against _syncedPosition, the position on which transform
 * and body last agreed, to tell whether anything changed. The setters for type, mass, damping,
 * gravity and velocity store their value first and forward it only if the body exists, so they
 * also work before Awake.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Log.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

#include <box2d/box2d.h>
#include <string>

namespace engine {
namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

b2Vec2 ToBox2D(Vector2 v) {
    return {v.x, v.y};
}

Vector2 FromBox2D(const b2Vec2& v) {
    return {v.x, v.y};
}

} // namespace

Rigidbody2D::~Rigidbody2D() {
    DestroyBody();
}

void Rigidbody2D::Awake() {
    _world = PhysicsWorld2D::Current();
    // The body starts at this same position, so the first BeforeStep sees no difference and does
    // not teleport it.
    _syncedPosition = Vector2(GetTransform().Position());
    b2BodyDef def;
    def.type = ToBox2D(_bodyType);
    def.position = ToBox2D(_syncedPosition);
    def.linearVelocity = ToBox2D(_velocity);
    def.linearDamping = _linearDamping;
    def.gravityScale = _gravityScale;
    def.fixedRotation = true;
    // A sleeping body would miss anchors and settings that change under it; the strip has few bodies.
    def.allowSleep = false;
    _body = _world->World().CreateBody(&def);
    ApplyMass();
    _world->Add(*this);
}

void Rigidbody2D::OnEnable() {
    if (_body)
        _body->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    if (_body)
        _body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

// Reached from both OnDestroy and the destructor; clearing _body at the end makes the second call
// do nothing.
void Rigidbody2D::DestroyBody() {
    if (!_body)
        return;
    _world->Remove(*this);
    _world->World().DestroyBody(_body);
    _body = nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _bodyType)
        return;
    _bodyType = type;
    // Cleared as well as the body's own velocity, so a switch before Awake does not pass an old
    // velocity to the new body.
    _velocity = Vector2::Zero();
    if (!_body)
        return;
    _body->SetType(ToBox2D(type));
    // SetType recomputes the mass from fixtures, and our bodies have none.
    ApplyMass();
    _body->SetLinearVelocity(b2Vec2_zero);
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which compares false with everything, is raised
    // to the minimum too.
    if (!(mass >= MinimumMass)) {
        Log::Warning("Rigidbody2D on '" + GetSceneObject().Path() + "': mass " + std::to_string(mass) +
                     " is raised to the minimum");
        mass = MinimumMass;
    }
    _mass = mass;
    ApplyMass();
}

// Box2D takes mass data only for dynamic bodies. For the other types _mass just waits, and
// SetBodyType calls this again on a switch back to dynamic.
void Rigidbody2D::ApplyMass() {
    if (!_body || _bodyType != RigidbodyType2D::Dynamic)
        return;
    b2MassData data;
    data.mass = _mass;
    data.center = b2Vec2_zero;
    data.I = 0.f;
    _body->SetMassData(&data);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    _linearDamping = damping < 0.f ? 0.f : damping;
    if (_body)
        _body->SetLinearDamping(_linearDamping);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body)
        _body->SetGravityScale(scale);
}

Vector2 Rigidbody2D::Velocity() const {
    return _body ? FromBox2D(_body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    _velocity = velocity;
    if (_body)
        _body->SetLinearVelocity(ToBox2D(velocity));
}

Vector2 Rigidbody2D::Position() const {
    return _body ? FromBox2D(_body->GetPosition()) : Vector2(GetTransform().Position());
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!_body) {
        const Vector3 current = GetTransform().Position();
        GetTransform().SetPosition({position.x, position.y, current.z});
        return;
    }
    // A second call before the next step replaces the first target.
    _moveTarget = position;
}

void Rigidbody2D::BeforeStep(float seconds) {
    // A disabled body keeps its pending target, since AfterStep also returns before clearing it.
    if (!_body || !_body->IsEnabled())
        return;
    const Vector2 placed(GetTransform().Position());
    if (placed != _syncedPosition) {
        _body->SetTransform(ToBox2D(placed), 0.f);
        _syncedPosition = placed;
    }
    // Velocity does not move a static body, so it jumps to the target instead of sweeping.
    if (_moveTarget && _bodyType == RigidbodyType2D::Static) {
        _body->SetTransform(ToBox2D(*_moveTarget), 0.f);
    } else if (_moveTarget && seconds > 0.f) {
        _velocityBeforeMove = FromBox2D(_body->GetLinearVelocity());
        // The velocity that covers the gap in exactly one step: from x = 1 to x = 1.5 in 0.02 s
        // gives 25 units per second.
        _body->SetLinearVelocity(ToBox2D((*_moveTarget - placed) / seconds));
        _moving = true;
    }
}

void Rigidbody2D::AfterStep() {
    if (!_body || !_body->IsEnabled())
        return;
    if (_moving) {
        // Joints or damping may have bent the sweep during the step, so the body is put exactly on
        // the target before its earlier velocity returns.
        _body->SetTransform(ToBox2D(*_moveTarget), 0.f);
        _body->SetLinearVelocity(ToBox2D(_velocityBeforeMove));
        _moving = false;
    }
    _moveTarget.reset();
    const Vector2 simulated = FromBox2D(_body->GetPosition());
    // A body that did not move leaves its transform unwritten.
    if (simulated == _syncedPosition)
        return;
    Transform& transform = GetTransform();
    transform.SetPosition({simulated.x, simulated.y, transform.Position().z});
    // What the transform reports back, so rounding through a parent's matrix is not taken for an outside move.
    _syncedPosition = Vector2(transform.Position());
}

// The body's settings are read when the body is made, so scenes set them on the private fields directly.
void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& type) {
    type.Field("_bodyType", &Rigidbody2D::_bodyType)
        .Field("_mass", &Rigidbody2D::_mass)
        .Field("_linearDamping", &Rigidbody2D::_linearDamping)
        .Field("_gravityScale", &Rigidbody2D::_gravityScale)
        .NotReflected("_world")
        .NotReflected("_body")
        .NotReflected("_velocity")
        .NotReflected("_syncedPosition")
        .NotReflected("_moveTarget")
        .NotReflected("_velocityBeforeMove")
        .NotReflected("_moving");
}

} // namespace engine
