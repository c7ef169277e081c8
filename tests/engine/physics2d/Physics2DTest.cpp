/*
 * Runs 2D bodies and spring joints through real engine frames and checks where they end up. Body
 * and Spring build the objects, Seconds advances the engine at 60 frames per second, and Placed
 * reads the result back from the transform, so the tests also cover the copying of simulated
 * positions to the scene. Several changes, such as connecting a joint, are checked after at least
 * one frame has run, while disabling or destroying a component is checked at once.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

float AngleOf(Vector2 v) {
    return std::atan2(v.y, v.x) * Mathf::Rad2Deg;
}

class Physics2DTest : public ::testing::Test {
protected:
    Rigidbody2D& Body(const std::string& name, Vector2 position, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        SceneObject& object = SceneObject::Create(name);
        // The depth of 7 is arbitrary but not zero, so a simulation step that overwrote z would be
        // noticed.
        object.GetTransform().SetPosition({position.x, position.y, 7});
        Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
        body.SetBodyType(type);
        return body;
    }

    static SpringJoint2D& Spring(Rigidbody2D& body, float distance, float frequency = 2.f, float damping = 0.7f) {
        SpringJoint2D& spring = body.GetSceneObject().AddComponent<SpringJoint2D>();
        spring.Distance = distance;
        spring.Frequency = frequency;
        spring.DampingRatio = damping;
        return spring;
    }

    static Vector2 Placed(const Rigidbody2D& body) { return Vector2(body.GetTransform().Position()); }

    // Adding a half before the cast rounds to the nearest frame, so 0.3 seconds gives 18 frames
    // even if the product falls just below 18.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Engine engine;
};

TEST_F(Physics2DTest, ABodyLetGoFromADragSettlesAtTheRestDistanceWithoutOrbiting) {
    struct Case {
        const char* Name;
        Vector2 Anchor;
        float Distance;
        float Mass;
    };
    const Case cases[] = {
        {"rest distance 2", {0, 0}, 2.f, 1.f},
        {"rest at the anchor", {1, 1}, 0.f, 1.f},
        {"heavy card", {-1, 0}, 1.5f, 20.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Rigidbody2D& card = Body("Card", {c.Anchor.x + 4, c.Anchor.y}, RigidbodyType2D::Kinematic);
        card.SetMass(c.Mass);
        SpringJoint2D& spring = Spring(card, c.Distance);
        spring.ConnectedAnchor = c.Anchor;
        card.SetVelocity({0, 3});
        Seconds(0.5);
        // Kinematic bodies ignore the spring and keep their velocity.
        const Vector2 released = Placed(card);
        // Half a second at speed 3 carries the card up by about 1.5, while x stays 4 from the
        // anchor because the spring does not pull yet.
        EXPECT_GT(released.y, c.Anchor.y + 1.f);
        EXPECT_NEAR(released.x, c.Anchor.x + 4, 1e-4f);

        card.SetKinematic(false);
        Seconds(6);
        const Vector2 offset = Placed(card) - c.Anchor;
        EXPECT_NEAR(offset.Magnitude(), c.Distance, 0.02f);
        EXPECT_LT(card.Velocity().Magnitude(), 0.01f);
        // The direction from the anchor must be the same as at release, which shows that the card
        // went straight in and did not swing round. With a rest distance of 0 the final offset is
        // almost nothing and its angle means nothing, so that case skips the check.
        if (c.Distance > 0.f) {
            EXPECT_NEAR(AngleOf(offset), AngleOf(released - c.Anchor), 0.5f);
        }
        EXPECT_EQ(card.GetTransform().Position().z, 7.f);
        DestroyImmediate(&card.GetSceneObject());
    }
}

TEST_F(Physics2DTest, SwitchingToKinematicKeepsThePositionAndStops) {
    Rigidbody2D& card = Body("Card", {3, 0});
    // Without damping the card would keep swinging, so standing still later can only come from the
    // switch to kinematic.
    Spring(card, 0.f, 1.f, 0.f);
    Seconds(0.3);
    ASSERT_GT(card.Velocity().Magnitude(), 0.5f);

    card.SetKinematic(true);
    const Vector2 held = Placed(card);
    Seconds(1);
    EXPECT_EQ(Placed(card), held);
    EXPECT_EQ(card.Velocity(), Vector2::Zero());
    EXPECT_TRUE(card.IsKinematic());
}

TEST_F(Physics2DTest, MovePositionSweepsAKinematicBodyToTheTargetInOneStep) {
    Rigidbody2D& card = Body("Card", {0, 0}, RigidbodyType2D::Kinematic);
    engine.RunFrames(1);
    card.MovePosition({0.5f, -0.25f});
    // The second frame gives the sweep's velocity time to fall back to zero. The three frames
    // further down show that the body does not drift past the target.
    engine.RunFrames(2);
    EXPECT_EQ(Placed(card), Vector2(0.5f, -0.25f));
    EXPECT_EQ(card.Velocity(), Vector2::Zero());
    engine.RunFrames(3);
    EXPECT_EQ(Placed(card), Vector2(0.5f, -0.25f));
}

TEST_F(Physics2DTest, MovingTheTransformTeleportsTheBody) {
    Rigidbody2D& card = Body("Card", {0, 0});
    card.SetVelocity({1, 0});
    engine.RunFrames(3);
    card.GetTransform().SetPosition({10, 10, 7});
    engine.RunFrames(3);
    // Three frames at speed 1 add 0.05, and the tolerance of 0.03 leaves room for nearly two
    // frames of lag. A body that lost its velocity in the teleport would stay at 10 and fail.
    EXPECT_NEAR(card.Position().x, 10.f + 3 * (1.f / 60.f), 0.03f);
    EXPECT_NEAR(card.Position().y, 10.f, 1e-5f);
}

TEST_F(Physics2DTest, GravityAppliesOnlyThroughTheGravityScale) {
    Rigidbody2D& floating = Body("Floating", {0, 0});
    Rigidbody2D& falling = Body("Falling", {5, 0});
    falling.SetGravityScale(1.f);
    EXPECT_EQ(Physics2D::Gravity(), Vector2(0, -9.81f));
    Seconds(1);
    // No gravity scale was set on this body, so the exact match shows that a new body is not
    // pulled by gravity.
    EXPECT_EQ(Placed(floating), Vector2(0, 0));
    // One second of free fall covers about 4.9, so -4 leaves room for the stepping error.
    EXPECT_LT(Placed(falling).y, -4.f);
}

TEST_F(Physics2DTest, ASpringToAnotherBodyAndARigidOne) {
    Rigidbody2D& hub = Body("Hub", {0, 0}, RigidbodyType2D::Kinematic);
    Rigidbody2D& sprung = Body("Sprung", {0, 3});
    // Dragged sideways by the moving hub; only damping stops the swing the spring cannot.
    sprung.SetLinearDamping(2.f);
    SpringJoint2D& spring = Spring(sprung, 1.f);
    spring.ConnectedBody = hub;
    Rigidbody2D& rod = Body("Rod", {2, 0});
    // A frequency of 0 makes the joint rigid instead of springy, so the rod keeps its length of 2
    // while its sideways velocity turns it round the hub.
    SpringJoint2D& rigid = Spring(rod, 2.f, 0.f);
    rigid.ConnectedBody = hub;
    rod.SetVelocity({0, 2});

    hub.SetVelocity({1, 0});
    Seconds(1);
    hub.SetVelocity({0, 0});
    // The pause lets the sprung body come to rest after the hub has stopped; the distances below
    // hold for the settled state.
    Seconds(6);
    EXPECT_NEAR(Vector2::Distance(Placed(sprung), Placed(hub)), 1.f, 0.02f);
    EXPECT_NEAR(Vector2::Distance(Placed(rod), Placed(hub)), 2.f, 0.02f);
    EXPECT_TRUE(spring.IsConnected());
}

TEST_F(Physics2DTest, BodiesAndJointsGoWithTheirComponents) {
    Rigidbody2D& hub = Body("Hub", {0, 0}, RigidbodyType2D::Kinematic);
    Rigidbody2D& card = Body("Card", {3, 0});
    SpringJoint2D& spring = Spring(card, 0.f);
    spring.ConnectedBody = hub;
    engine.RunFrames(2);
    ASSERT_TRUE(spring.IsConnected());

    DestroyImmediate(&hub);
    engine.RunFrames(1);
    EXPECT_FALSE(spring.IsConnected());
    const Vector2 velocity = card.Velocity();
    // Nothing pulls the card now, neither spring nor gravity nor damping, so its velocity must
    // stay exactly the same over 30 frames.
    engine.RunFrames(30);
    EXPECT_EQ(card.Velocity(), velocity);

    // A reference to a destroyed body leaves the joint disconnected, whereas an explicit null ties
    // it to a fixed point in the world. Clearing the reference is therefore enough to connect it
    // again.
    spring.ConnectedBody = nullptr;
    engine.RunFrames(1);
    EXPECT_TRUE(spring.IsConnected());
    spring.SetEnabled(false);
    EXPECT_FALSE(spring.IsConnected());
    spring.SetEnabled(true);
    engine.RunFrames(1);
    EXPECT_TRUE(spring.IsConnected());

    // The spring outlives its body here. Frames must run with the orphaned joint, and destroying
    // it afterwards must work as well.
    DestroyImmediate(&card);
    EXPECT_FALSE(spring.IsConnected());
    engine.RunFrames(2);
    DestroyImmediate(&spring);
    engine.RunFrames(1);
}

TEST_F(Physics2DTest, AnInactiveBodyHoldsStillAndResumes) {
    Rigidbody2D& card = Body("Card", {0, 0});
    card.SetVelocity({1, 0});
    card.GetSceneObject().SetActive(false);
    Seconds(1);
    EXPECT_EQ(Placed(card), Vector2(0, 0));
    card.GetSceneObject().SetActive(true);
    Seconds(1);
    // The velocity set before the pause is still in force: one second at speed 1 gives 1, and the
    // second spent inactive adds nothing.
    EXPECT_NEAR(Placed(card).x, 1.f, 0.03f);
}

TEST_F(Physics2DTest, SettingsBeforeWakingApplyAndBadMassIsRaised) {
    SceneObject& object = SceneObject::Create("Sleeper");
    // The object is switched off before the component is added, so the component has not woken and
    // has no simulated body yet. The settings below must be kept until it does.
    object.SetActive(false);
    Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
    body.SetKinematic(true);
    body.SetVelocity({2, 0});
    body.MovePosition({1, 1});
    EXPECT_EQ(body.Body(), nullptr);
    EXPECT_EQ(Placed(body), Vector2(1, 1));
    object.SetActive(true);
    Seconds(1);
    // The start at x = 1 plus one second at speed 2 gives 3, so both the early position and the
    // early velocity survived waking.
    EXPECT_NEAR(Placed(body).x, 3.f, 1e-3f);

    // The capture has to exist before SetMass is called, or the warning would be missed.
    LogCapture log;
    body.SetMass(-1.f);
    EXPECT_EQ(body.Mass(), Rigidbody2D::MinimumMass);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sleeper"));
}

} // namespace
} // namespace engine
