#include "engine/physics2d/PhysicsWorld2D.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace engine {
namespace {

// Held weakly; the strong owners are the engine's FixedStep handler and the bodies and joints.
std::weak_ptr<PhysicsWorld2D> TheCurrent;

constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T& item) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [&item](const Ref<T>& ref) { return ref.Get() == &item || !ref; }),
        list.end());
}

} // namespace

// Box2D destroys a body's joints with it; the joint component must forget its pointer then.
class PhysicsWorld2D::JointGoodbye final : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* owner = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer))
            owner->JointDestroyed();
    }
    void SayGoodbye(b2Fixture*) override {}
};

std::shared_ptr<PhysicsWorld2D> PhysicsWorld2D::Current() {
    Engine& engine = Engine::Current();
    if (std::shared_ptr<PhysicsWorld2D> current = TheCurrent.lock())
        return current;
    std::shared_ptr<PhysicsWorld2D> created(new PhysicsWorld2D());
    engine.FixedStep.Add([created] { created->Step(Time::FixedDeltaTime()); });
    TheCurrent = created;
    return created;
}

PhysicsWorld2D::PhysicsWorld2D()
    : _goodbye(std::make_unique<JointGoodbye>()), _world(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))) {
    _world->SetDestructionListener(_goodbye.get());
    b2BodyDef ground;
    _ground = _world->CreateBody(&ground);
}

PhysicsWorld2D::~PhysicsWorld2D() = default;

Vector2 PhysicsWorld2D::Gravity() const {
    const b2Vec2 gravity = _world->GetGravity();
    return {gravity.x, gravity.y};
}

void PhysicsWorld2D::SetGravity(Vector2 gravity) {
    _world->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld2D::Step(float seconds) {
    // Copies: a component destroyed in between has left the lists, and its ref in the copy reads null.
    const std::vector<Ref<Rigidbody2D>> bodies = _bodies;
    const std::vector<Ref<SpringJoint2D>> joints = _joints;
    for (const Ref<Rigidbody2D>& body : bodies)
        if (body)
            body->BeforeStep(seconds);
    // After the bodies, so a joint sees the body types and masses of this step.
    for (const Ref<SpringJoint2D>& joint : joints)
        if (joint)
            joint->BeforeStep();
    _world->Step(seconds, VelocityIterations, PositionIterations);
    for (const Ref<Rigidbody2D>& body : bodies)
        if (body)
            body->AfterStep();
    _ticking.Set(AnyBodyMoving());
}

// Bodies here never sleep (Rigidbody2D turns it off), so rest is read from the speed: slower than this, in world
// units a second (a fifth of a pixel at 800 pixels a screen), a body shows no motion worth a frame.
bool PhysicsWorld2D::AnyBodyMoving() const {
    constexpr float RestingSpeed = 5e-4f;
    for (const b2Body* body = _world->GetBodyList(); body; body = body->GetNext())
        if (body->GetType() != b2_staticBody && body->IsEnabled() &&
            (body->GetLinearVelocity().LengthSquared() > RestingSpeed * RestingSpeed ||
             std::abs(body->GetAngularVelocity()) > RestingSpeed))
            return true;
    return false;
}

void PhysicsWorld2D::Add(Rigidbody2D& body) {
    _bodies.emplace_back(&body);
}

void PhysicsWorld2D::Remove(Rigidbody2D& body) {
    RemoveRef(_bodies, body);
}

void PhysicsWorld2D::Add(SpringJoint2D& joint) {
    _joints.emplace_back(&joint);
}

void PhysicsWorld2D::Remove(SpringJoint2D& joint) {
    RemoveRef(_joints, joint);
}

} // namespace engine
