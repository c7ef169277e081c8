#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/TickRequest.h"

#include <memory>
#include <vector>

class b2Body;
class b2World;

namespace engine {

class Engine;
class Rigidbody2D;
class SpringJoint2D;

// The current engine's Box2D world, stepped once per fixed step (in the FixedStep phase, with the fixed delta).
// Positions are world units of the scene; Box2D moves a body at most 2 units per step, so keep speeds below
// 100 units per second at the default fixed step. Main thread only.
class PhysicsWorld2D {
public:
    // The current engine's world, created at first use. The engine's FixedStep subscription owns it, and so do
    // the bodies and joints in it, so it outlives all of them. Throws std::logic_error when no engine exists.
    static std::shared_ptr<PhysicsWorld2D> Current();

    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    // Advances the simulation: brings bodies and joints up to date with their components, steps, then writes
    // the bodies' positions back to their transforms.
    void Step(float seconds);

    b2World& World() { return *_world; }
    // A static body at the origin that joints to a world point hang from.
    b2Body& Ground() { return *_ground; }

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(SpringJoint2D& joint);
    void Remove(SpringJoint2D& joint);

private:
    class JointGoodbye;

    PhysicsWorld2D();
    bool AnyBodyMoving() const;

    // The listener outlives the world it is installed in.
    std::unique_ptr<JointGoodbye> _goodbye;
    std::unique_ptr<b2World> _world;
    b2Body* _ground = nullptr;
    std::vector<Ref<Rigidbody2D>> _bodies;
    std::vector<Ref<SpringJoint2D>> _joints;
    // Frames keep coming while a body moves; the world steps in them.
    TickRequest _ticking;
};

} // namespace engine
