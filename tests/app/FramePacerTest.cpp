#include "app/FramePacer.h"

#include <gtest/gtest.h>
#include <vector>

namespace gridgami::app {
namespace {

using namespace std::chrono_literals;

// A clock that moves only when the test works or the pacer sleeps.
class FakeTime {
public:
    FramePacer MakePacer(double framesPerSecond) {
        return FramePacer(
            framesPerSecond, [this] { return Now; },
            [this](FramePacer::Clock::time_point until) {
                Sleeps.push_back(until - Now);
                Now = until;
            });
    }

    FramePacer::Clock::time_point Now{1000s};
    std::vector<FramePacer::Clock::duration> Sleeps;
};

TEST(FramePacer, SleepsTheRestOfEachFrameWithoutDrifting) {
    FakeTime time;
    FramePacer pacer = time.MakePacer(50.0);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(), 0.02);
    for (int frame = 0; frame < 5; ++frame) {
        time.Now += 3ms;
        pacer.WaitForNextFrame();
        EXPECT_NEAR(pacer.BeginFrame(), 0.02, 1e-9);
    }
    ASSERT_EQ(time.Sleeps.size(), 5u);
    for (const auto sleep : time.Sleeps)
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(sleep), 17ms);
    EXPECT_EQ(time.Now, FramePacer::Clock::time_point(1000s) + 100ms);
}

TEST(FramePacer, ALateFrameStartsAFreshScheduleInsteadOfRushing) {
    FakeTime time;
    FramePacer pacer = time.MakePacer(50.0);
    pacer.BeginFrame();
    time.Now += 45ms;
    pacer.WaitForNextFrame();
    EXPECT_TRUE(time.Sleeps.empty());
    EXPECT_NEAR(pacer.BeginFrame(), 0.045, 1e-9);
    time.Now += 5ms;
    pacer.WaitForNextFrame();
    ASSERT_EQ(time.Sleeps.size(), 1u);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(time.Sleeps[0]), 15ms);
}

TEST(FramePacer, RestartCountsTheFirstFrameAfterAPauseAsOnePeriod) {
    FakeTime time;
    FramePacer pacer = time.MakePacer(60.0);
    pacer.BeginFrame();
    pacer.WaitForNextFrame();
    time.Now += 30s;
    pacer.Restart();
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(), 1.0 / 60.0);
    pacer.SetTargetFrameRate(0.0);
    pacer.SetTargetFrameRate(-5.0);
    EXPECT_DOUBLE_EQ(pacer.FrameSeconds(), 1.0 / 60.0);
    pacer.SetTargetFrameRate(30.0);
    EXPECT_DOUBLE_EQ(pacer.FrameSeconds(), 1.0 / 30.0);
}

} // namespace
} // namespace gridgami::app
