#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <memory>

class b2Body;
class b2DistanceJoint;

namespace engine {

template <class T>
class TypeBuilder;

class PhysicsWorld2D;
class Rigidbody2D;

// A spring from this object's Rigidbody2D to a point in the world or to another body, pulling towards the rest
// Distance with the given Frequency (Hz) and DampingRatio; a Frequency of 0 or less holds the distance rigidly.
// The spring pulls only along its own axis, so give the body some LinearDamping if it may move sideways.
// Fields may change at any time and take effect at the next fixed step; the Box2D joint exists while the
// component is enabled and active and both bodies exist, and goes with the component. A ConnectedBody that is
// destroyed leaves the joint off until ConnectedBody is set again. Owned by its scene object; main thread only.
class SpringJoint2D final : public Component {
public:
    static void Reflect(TypeBuilder<SpringJoint2D>& type);

    ~SpringJoint2D() override;

    // None: the spring holds to ConnectedAnchor in world space.
    Ref<Rigidbody2D> ConnectedBody;
    // With a ConnectedBody, the point relative to that body's position; without, a world point.
    Vector2 ConnectedAnchor;
    // The point on this body, relative to its position.
    Vector2 Anchor;
    float Distance = 0.f;
    float Frequency = 1.f;
    float DampingRatio = 0.f;

    // Whether the Box2D joint currently exists.
    bool IsConnected() const { return _joint != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    void BeforeStep();
    // Box2D destroyed the joint with one of its bodies.
    void JointDestroyed() { _joint = nullptr; }
    void DestroyJoint();

    std::shared_ptr<PhysicsWorld2D> _world;
    b2DistanceJoint* _joint = nullptr;
    b2Body* _builtFrom = nullptr;
    Vector2 _builtAnchorFrom;
    Vector2 _builtAnchorTo;
};

} // namespace engine
