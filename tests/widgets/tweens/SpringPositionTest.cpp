/*
 * Tests that position springs and alpha tweens reach their targets, stop and report the end once.
 * The spring tests share a helper that runs a new engine frame by frame and returns the frame
 * count, final position and number of finish calls. Comparing those runs shows how time scale and
 * frame rate affect the motion.
 */
#include "widgets/tweens/SpringPosition.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "widgets/core/Widget.h"
#include "widgets/tweens/AlphaTween.h"

#include <gtest/gtest.h>

namespace widgets {
namespace {

using engine::Vector3;

struct SpringRun {
    int Frames = 0;
    Vector3 Position;
    int Finished = 0;
};

// Springs an object from the origin to (100, -50) and counts the frames until it stops.
SpringRun SpringToTarget(float timeScale, bool ignoreTimeScale, float frameSeconds, int maxFrames) {
    engine::Engine engine;
    engine::Time::SetTimeScale(timeScale);
    engine::SceneObject& object = engine::SceneObject::Create("Moving");
    SpringPosition& spring = SpringPosition::Begin(object, {100.f, -50.f, 0.f}, 10.f);
    spring.IgnoreTimeScale = ignoreTimeScale;
    SpringRun run;
    spring.OnFinished.Add([&run] { ++run.Finished; });
    // The frame limit ends the run when the spring cannot finish, as with a time scale of 0.
    while (spring.IsRunning() && run.Frames < maxFrames) {
        engine.RunFrames(1, frameSeconds);
        ++run.Frames;
    }
    run.Position = object.GetTransform().LocalPosition();
    // The time scale is static and outlives this engine, so it is put back for the tests that
    // follow.
    engine::Time::SetTimeScale(1.f);
    return run;
}

TEST(SpringPositionTest, SettlesOnItsTargetWhateverTheTimeScaleWhenIgnoringIt) {
    const SpringRun normal = SpringToTarget(1.f, true, 1.f / 60.f, 1000);
    const SpringRun slow = SpringToTarget(0.25f, true, 1.f / 60.f, 1000);
    const SpringRun fast = SpringToTarget(3.f, true, 1.f / 60.f, 1000);
    for (const SpringRun& run : {normal, slow, fast}) {
        // Exact equality requires the spring to land on its target, not merely come close.
        EXPECT_EQ(run.Position, Vector3(100.f, -50.f, 0.f));
        EXPECT_EQ(run.Finished, 1);
    }
    EXPECT_EQ(slow.Frames, normal.Frames);
    EXPECT_EQ(fast.Frames, normal.Frames);
}

TEST(SpringPositionTest, FollowsScaledTimeUnlessTold) {
    const SpringRun normal = SpringToTarget(1.f, false, 1.f / 60.f, 1000);
    const SpringRun slow = SpringToTarget(0.5f, false, 1.f / 60.f, 1000);
    EXPECT_EQ(slow.Position, Vector3(100.f, -50.f, 0.f));
    // Half the time per frame needs twice the frames: 100 at normal speed would become 200, give
    // or take 2.
    EXPECT_NEAR(static_cast<float>(slow.Frames), 2.f * static_cast<float>(normal.Frames), 2.f);
    const SpringRun frozen = SpringToTarget(0.f, false, 1.f / 60.f, 200);
    EXPECT_EQ(frozen.Position, Vector3::Zero());
    EXPECT_EQ(frozen.Finished, 0);
}

TEST(SpringPositionTest, TakesTheSameTimeAtAnyFrameRate) {
    const SpringRun at60 = SpringToTarget(1.f, true, 1.f / 60.f, 1000);
    const SpringRun at20 = SpringToTarget(1.f, true, 1.f / 20.f, 1000);
    EXPECT_EQ(at20.Position, Vector3(100.f, -50.f, 0.f));
    // Frames divided by rate gives seconds, so 90 frames at 60 and 30 at 20 both mean 1.5. The
    // tolerance is just over one frame of 0.05 s.
    EXPECT_NEAR(static_cast<float>(at20.Frames) / 20.f, static_cast<float>(at60.Frames) / 60.f, 0.06f);
}

TEST(AlphaTweenTest, FadesAWidgetLinearlyAndStops) {
    engine::Engine engine;
    engine::SceneObject& object = engine::SceneObject::Create("Faded");
    Widget& widget = object.AddComponent<Widget>();
    AlphaTween& tween = AlphaTween::Begin(object, 0.5f, 0.f);
    int finished = 0;
    tween.OnFinished.Add([&finished] { ++finished; });
    // 15 frames are 0.25 s, half the fade. The 20 below bring the total to about 0.58 s, past its
    // end.
    engine.RunFrames(15, 1.f / 60.f);
    EXPECT_NEAR(widget.Alpha(), 0.5f, 0.04f);
    engine.RunFrames(20, 1.f / 60.f);
    EXPECT_EQ(widget.Alpha(), 0.f);
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_EQ(finished, 1);
}

} // namespace
} // namespace widgets
