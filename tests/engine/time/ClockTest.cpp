/*
 * Drives an Engine with chosen frame lengths and checks the resulting fixed steps, scaled time and
 * delta time. The engine is created before the scene objects.
 */
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "tests/engine/support/Recorder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// FixedUpdate counts in the last entry and LateUpdate opens the next, so a finished run leaves one
// extra zero, which the test pops.
struct FixedCounter : Component {
    std::vector<int> PerFrame{0};
    void FixedUpdate() override { ++PerFrame.back(); }
    void LateUpdate() override { PerFrame.push_back(0); }
};

TEST(Clock, FixedStepsPerFrameFollowTheAccumulatedTime) {
    struct Case {
        double FrameSeconds;
        int Frames;
        std::vector<int> Expected;
    };
    // With a step of 0.02, a 0.05 frame runs 2 steps and leaves 0.01; the next has 0.06 and runs
    // 3.
    const Case cases[] = {
        {0.01, 6, {0, 1, 0, 1, 0, 1}},
        {0.02, 4, {1, 1, 1, 1}},
        {0.05, 4, {2, 3, 2, 3}},
        {1.0 / 60, 6, {0, 1, 1, 1, 1, 1}},
        // A stall is clamped to a third of a second before it reaches the accumulator.
        {2.0, 2, {16, 17}},
    };
    for (const Case& c : cases) {
        Engine engine;
        auto& counter = SceneObject::Create().AddComponent<FixedCounter>();
        engine.RunFrames(c.Frames, c.FrameSeconds);
        counter.PerFrame.pop_back();
        EXPECT_EQ(counter.PerFrame, c.Expected) << "frame of " << c.FrameSeconds << " s";
    }
}

TEST(Clock, TimeScaleScalesGameTimeButNotUnscaledTime) {
    Engine engine;
    Time::SetTimeScale(0.5f);
    engine.RunFrames(10, 0.1);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::DeltaTime(), 0.05f, 1e-6f);
    EXPECT_EQ(Time::FrameCount(), 10u);
}

TEST(Clock, InsideAFixedStepDeltaTimeIsTheFixedDelta) {
    struct Probe : Component {
        float Seen = 0;
        void FixedUpdate() override { Seen = Time::DeltaTime(); }
    };
    Engine engine;
    auto& probe = SceneObject::Create().AddComponent<Probe>();
    engine.RunFrames(2, 0.03);
    // Steps see 0.02; after the frame, DeltaTime is 0.03 again.
    EXPECT_FLOAT_EQ(probe.Seen, 0.02f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.03f);
}

} // namespace
} // namespace engine
