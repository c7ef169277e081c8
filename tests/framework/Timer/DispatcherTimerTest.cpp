/*
 * Measures DispatcherTimer in whole engine steps. The fixture puts one timer in a live scene, and
 * its Tick handler records the number of the step in which each tick came. A test sets the
 * interval, calls Begin, advances with Step and compares the recorded numbers. A test that starts
 * counting afresh in the same engine has to reset steps itself, and ticks too if it has any.
 */
#include "framework/Timer/DispatcherTimer.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <limits>

namespace BrightloomLib {
namespace {

// One fixed step (0.02 s) per frame, so frame counts are step counts.
constexpr double StepFrame = 0.02;

class DispatcherTimerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so engine has to stay declared above timer: the
    // initializer already creates a scene object.
    DispatcherTimerTest() : timer(engine::SceneObject::Create("Timer").AddComponent<DispatcherTimer>()) {
        timer.Tick.Add([this](engine::Object* sender, const engine::EventArgs&) {
            EXPECT_EQ(sender, &timer);
            ticks.push_back(static_cast<int>(steps));
        });
    }
    // The counter goes up before the engine runs, so a tick raised in the first step is recorded
    // as 1, not 0.
    void Step(int count) {
        for (int i = 0; i < count; ++i) {
            ++steps;
            engine.Step(StepFrame);
        }
    }
    engine::Engine engine;
    DispatcherTimer& timer;
    std::vector<int> ticks;
    std::uint64_t steps = 0;
};

TEST_F(DispatcherTimerTest, TicksOnTheFirstStepWithTimeLeftBelowZero) {
    timer.Interval = engine::TimeSpan::FromMilliseconds(2000);
    timer.Begin();
    // 2000 ms is 100 steps of 20 ms, which only bring the time left down to zero; step 101 takes
    // it below.
    Step(100);
    EXPECT_TRUE(ticks.empty());
    Step(1);
    EXPECT_EQ(ticks, std::vector<int>{101});
    EXPECT_FALSE(timer.IsEnabled);
    Step(200);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(DispatcherTimerTest, ZeroIntervalFallsBackToMillisecondsOrTicksAtOnce) {
    timer.IntervalMilliseconds = 100;
    timer.Begin();
    Step(6);
    EXPECT_EQ(ticks, std::vector<int>{6});
    EXPECT_EQ(timer.Interval, engine::TimeSpan::FromMilliseconds(100));

    ticks.clear();
    steps = 0;
    // The first half left 100 ms in Interval itself, so both values must be zeroed to reach the
    // case with no interval at all.
    timer.Interval = engine::TimeSpan::Zero();
    timer.IntervalMilliseconds = 0;
    timer.Begin();
    Step(1);
    EXPECT_EQ(ticks, std::vector<int>{1});
}

TEST_F(DispatcherTimerTest, ALoopedTimerReloadsTheFullInterval) {
    timer.Interval = engine::TimeSpan::FromMilliseconds(50);
    timer.IsLooped = true;
    timer.Begin();
    // Nine steps are enough to tell the two rules apart: with the surplus carried over, the third
    // period would start from 0.03 s and tick at step 8.
    Step(9);
    // 0.05 s is below zero after 3 steps; the reload does not carry the 0.01 s surplus.
    EXPECT_EQ(ticks, (std::vector<int>{3, 6, 9}));
}

TEST_F(DispatcherTimerTest, AOneShotTimerStopsEvenWhenItsHandlerBeginsAgain) {
    timer.Interval = engine::TimeSpan::FromMilliseconds(20);
    // 20 ms is one step, so the tick falls in step 2. If this Begin held, a second tick would
    // follow in step 4.
    timer.Tick.Add([this](engine::Object*, const engine::EventArgs&) { timer.Begin(); });
    timer.Begin();
    Step(5);
    EXPECT_EQ(ticks, std::vector<int>{2});
}

TEST_F(DispatcherTimerTest, DeactivationStopsOrRemovesTheTimer) {
    timer.Interval = engine::TimeSpan::FromMilliseconds(100);
    timer.Begin();
    timer.GetSceneObject().SetActive(false);
    EXPECT_FALSE(timer.IsEnabled);

    timer.GetSceneObject().SetActive(true);
    timer.DestroyOnDisable = true;
    // The Ref turns false once the component is destroyed. After that step the timer member refers
    // to a dead object and must not be used.
    engine::Ref<DispatcherTimer> ref(&timer);
    timer.GetSceneObject().SetActive(false);
    Step(1);
    EXPECT_FALSE(ref);
}

// An idle frame loop sleeps until the timer's tick is due, one step past its interval, and not past it.
TEST_F(DispatcherTimerTest, AsksTheFrameLoopToWakeForEachTick) {
    constexpr double Never = std::numeric_limits<double>::infinity();
    Step(1);
    steps = 0;
    EXPECT_EQ(engine.IdleSeconds(), Never);
    timer.Interval = engine::TimeSpan::FromMilliseconds(1000);
    timer.IsLooped = true;
    timer.Begin();
    // 1 s is 50 steps and the tick comes in the 51st: 51 x 0.02 = 1.02 s. Ten steps later 0.2 s of
    // that is gone.
    EXPECT_NEAR(engine.IdleSeconds(), 1.02, 1e-6);
    Step(10);
    EXPECT_NEAR(engine.IdleSeconds(), 0.82, 1e-4) << "the deadline stays where it was";
    Step(41);
    ASSERT_EQ(ticks, std::vector<int>{51});
    EXPECT_NEAR(engine.IdleSeconds(), 1.02, 1e-4) << "the next tick";
    // Clearing the flag in mid-period does not cancel the running period; its tick still comes,
    // and it is the last.
    timer.IsLooped = false;
    Step(51);
    ASSERT_EQ(ticks.size(), 2u);
    Step(1);
    EXPECT_EQ(engine.IdleSeconds(), Never);
}

} // namespace
} // namespace BrightloomLib
