#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics2d/RigidbodyType2D.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>

class b2Body;

namespace engine {

template <class T>
class TypeBuilder;

class PhysicsWorld2D;

// A Box2D body that drives its object's world x and y (z and rotation are left alone). The body is made when
// the component first wakes, follows the object's activation, and is destroyed with the component. Moving the
// transform from outside teleports the body at the next fixed step; after each step the body's position is
// written back. Settings made before the body exists are applied when it is made. Owned by its scene object;
// main thread only, and not from inside a physics step.
class Rigidbody2D final : public Component {
public:
    static void Reflect(TypeBuilder<Rigidbody2D>& type);

    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return _bodyType; }
    // Any switch of type stops the body, so a dynamic body let go from a drag settles on its joints instead of
    // orbiting them, and a body made kinematic stays where it is.
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    // Switches between kinematic and dynamic.
    void SetKinematic(bool kinematic);

    float Mass() const { return _mass; }
    // Only dynamic bodies have mass in the simulation; values below MinimumMass are raised to it.
    void SetMass(float mass);
    static constexpr float MinimumMass = 1e-4f;
    float LinearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    Vector2 Position() const;
    // Moves the body to `position` over the next fixed step, sweeping rather than jumping, and then keeps the
    // velocity it had. Before the body exists this sets the transform.
    void MovePosition(Vector2 position);

    // The simulated body, or null before the component wakes. Owned by the world.
    b2Body* Body() const { return _body; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;

    void BeforeStep(float seconds);
    void AfterStep();
    void ApplyMass();
    void DestroyBody();

    std::shared_ptr<PhysicsWorld2D> _world;
    b2Body* _body = nullptr;
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _mass = 1.f;
    float _linearDamping = 0.f;
    float _gravityScale = 0.f;
    Vector2 _velocity;
    Vector2 _syncedPosition;
    std::optional<Vector2> _moveTarget;
    Vector2 _velocityBeforeMove;
    bool _moving = false;
};

} // namespace engine
