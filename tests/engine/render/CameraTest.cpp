/*
 * Checks how an orthographic Camera converts between world, screen and viewport points, how the
 * main camera is chosen, and how Screen reports its size. Camera conversions depend on the current
 * Screen size, which is shared static state, so the fixture sets it before each camera test.
 * Screen points are pixels from the bottom left with the distance in front of the camera as z;
 * viewport points are the same divided by the screen size, with z unchanged.
 */
#include "engine/render/Camera.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // Runs after the engine member is built, so the size is set while an Engine exists.
    CameraTest() { Screen::SetSize(1920, 1080); }

    Camera& MakeCamera(const char* name = "Camera") { return SceneObject::Create(name).AddComponent<Camera>(); }

    Engine engine;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, MapsTheViewOntoTheScreenFromTheBottomLeft) {
    Camera& camera = MakeCamera();
    camera.GetTransform().SetPosition({0.f, 0.f, -10.f});
    // The default view reaches one unit up and down, so 1080 rows give 540 pixels per unit. A
    // point at x = 0.5 lands 270 pixels right of the centre at 960, and y = -0.25 lands 135 below
    // 540.
    const float halfWidth = 1920.f / 1080.f;
    struct Case {
        Vector3 World;
        Vector3 Screen;
    };
    const Case cases[] = {
        {{0.f, 0.f, 0.f}, {960.f, 540.f, 10.f}},
        {{-halfWidth, -1.f, 0.f}, {0.f, 0.f, 10.f}},
        {{halfWidth, 1.f, 5.f}, {1920.f, 1080.f, 15.f}},
        {{0.5f, -0.25f, 0.f}, {960.f + 270.f, 540.f - 135.f, 10.f}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera.WorldToScreenPoint(c.World), c.Screen);
        ExpectNear(camera.WorldToViewportPoint(c.World), {c.Screen.x / 1920.f, c.Screen.y / 1080.f, c.Screen.z});
    }
}

TEST_F(CameraTest, ConversionsRoundTripWithAMovedTurnedCameraOnAPortraitScreen) {
    // Replaces the fixture's landscape size. With OrthographicSize 3 the view is 6 units high,
    // about 166.7 pixels per unit, and 3.6 wide.
    Screen::SetSize(600, 1000);
    Camera& camera = MakeCamera();
    camera.OrthographicSize = 3.f;
    camera.GetTransform().SetPosition({4.f, -2.f, -7.f});
    camera.GetTransform().SetEulerAngles({0.f, 0.f, 30.f});
    // The last point lies far outside the view: conversions must not clamp, or the round trip
    // would fail.
    const Vector3 points[] = {{0.f, 0.f, 0.f}, {4.f, -2.f, 1.f}, {-3.5f, 8.f, 2.f}, {100.f, -50.f, 0.f}};
    for (const Vector3& world : points) {
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
        const Vector3 screen = camera.WorldToScreenPoint(world);
        // This conversion is static: it needs only the screen size, not a camera.
        ExpectNear(Camera::ScreenToViewportPoint(screen), camera.WorldToViewportPoint(world));
    }
    // The camera's own position is the middle of the screen; its up (turned 30 degrees) points to the top.
    ExpectNear(camera.WorldToScreenPoint({4.f, -2.f, 0.f}), {300.f, 500.f, 7.f});
    // Three units equal OrthographicSize, so the point lies exactly on the top edge: 500 + 3 ×
    // 166.7 = 1000.
    const Vector3 up = camera.GetTransform().TransformDirection(Vector3::Up()) * 3.f;
    ExpectNear(camera.WorldToScreenPoint(Vector3(4.f, -2.f, 0.f) + up), {300.f, 1000.f, 7.f});
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneAndRunsForward) {
    Camera& camera = MakeCamera();
    camera.GetTransform().SetPosition({1.f, 2.f, -10.f});
    // The middle of the top edge is one unit above the camera, hence y = 2 + 1 = 3 for the origin.
    const Ray ray = camera.ScreenPointToRay({960.f, 1080.f, 0.f});
    ExpectNear(ray.Origin, {1.f, 3.f, -10.f + camera.NearClipPlane});
    ExpectNear(ray.Direction, Vector3::Forward());
}

TEST_F(CameraTest, MainIsTheEnabledCameraMarkedMainElseTheFirst) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera("First");
    Camera& marked = MakeCamera("Marked");
    EXPECT_EQ(Camera::Main(), &first);
    marked.IsMain = true;
    EXPECT_EQ(Camera::Main(), &marked);
    // IsMain stays set, but a disabled camera is passed over and the first enabled one takes its
    // place.
    marked.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    // Deactivating the object rules its camera out as well; with Marked still disabled none is
    // left.
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, SeesOnlyTheLayersOfItsMask) {
    Camera& camera = MakeCamera();
    camera.CullingMask = 1u << 5;
    EXPECT_TRUE(camera.SeesLayer(5));
    EXPECT_FALSE(camera.SeesLayer(0));
    // Layers run from 0 to 31. Shifting a 32-bit value by 32 is undefined in C++, so this answer
    // cannot come from the shift alone.
    EXPECT_FALSE(camera.SeesLayer(32));
}

TEST(Screen, ReportsOrientationAndRaisesResizedOnlyOnAChange) {
    Screen::SetSize(800, 600);
    int raised = 0;
    // Declared after raised, so it unsubscribes before the counter its callback refers to goes
    // away. The first SetSize came earlier and is not counted.
    const ScopedSubscription subscription = Screen::Resized().AddScoped([&] { ++raised; });
    Screen::SetSize(800, 600);
    EXPECT_EQ(raised, 0);
    Screen::SetSize(600, 800);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::SafeArea(), Rect(0.f, 0.f, 600.f, 800.f));
    Screen::SetSize(800, 800);
    // A square screen counts as landscape.
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Landscape);

    LogCapture log;
    Screen::SetSize(0, 800);
    // A size with a zero side is refused as a whole: the width stays 800 and a warning is logged.
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "0 x 800"));
}

} // namespace
} // namespace engine
