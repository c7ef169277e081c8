/*
 * Checks how FramePacer spaces frames, without any real waiting. FakeTime hands the pacer a clock,
 * a sleep and an input wait that all act on one Now, so time passes only by what a test adds or
 * the pacer waits. The tests follow the order of a game loop: BeginFrame gives the seconds since
 * the previous frame, work moves the clock, then WaitForNextFrame or WaitIdle ends the frame.
 */
#include "app/FramePacer.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace gridgami::app {
namespace {

using namespace std::chrono_literals;

// A clock that moves only when the test works or the pacer sleeps; input arrives at InputAt, if set.
class FakeTime {
public:
    // The callbacks capture this, so a FakeTime must outlive its pacer and stay where it is.
    FramePacer MakePacer(double framesPerSecond) {
        return FramePacer(
            framesPerSecond, [this] { return Now; },
            [this](FramePacer::Clock::time_point until) {
                Sleeps.push_back(until - Now);
                Now = until;
            },
            [this](FramePacer::Clock::time_point until) {
                InputWaits.push_back(until - Now);
                const bool input = InputAt && *InputAt < until;
                // Input that came before the wait began ends it at once; max keeps the clock from
                // going back.
                Now = input ? std::max(Now, *InputAt) : until;
                return input;
            });
    }

    FramePacer::Clock::time_point Now{1000s};
    std::optional<FramePacer::Clock::time_point> InputAt;
    std::vector<FramePacer::Clock::duration> Sleeps;
    std::vector<FramePacer::Clock::duration> InputWaits;
};

std::chrono::microseconds Micros(FramePacer::Clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::microseconds>(duration);
}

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
    // Five frames of 3 ms work and 17 ms sleep end exactly 100 ms after the start; any drift would
    // add up here.
    EXPECT_EQ(time.Now, FramePacer::Clock::time_point(1000s) + 100ms);
}

// The second frame is due at 20 ms but the work ends at 45 ms, so there is no sleep and the next
// deadline becomes 45 + 20 = 65 ms. After 5 ms more work the clock is at 50, which leaves 15 ms.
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
    // Rates of zero or below are ignored, so the period stays 1/60 s.
    pacer.SetTargetFrameRate(0.0);
    pacer.SetTargetFrameRate(-5.0);
    EXPECT_DOUBLE_EQ(pacer.FrameSeconds(), 1.0 / 60.0);
    pacer.SetTargetFrameRate(30.0);
    EXPECT_DOUBLE_EQ(pacer.FrameSeconds(), 1.0 / 30.0);
}

// While nothing moves the loop waits for input or its deadline, measured from the frame's start, at most a quarter
// second, and input never starts frames faster than the rate.
TEST(FramePacer, AnIdleWaitEndsAtInputOrTheDeadlineAndKeepsToTheRate) {
    struct Case {
        const char* Name;
        double Seconds;
        // Counted from the frame's start, not from the call to WaitIdle.
        std::optional<std::chrono::milliseconds> InputAfter;
        bool WokenByInput;
        std::chrono::milliseconds NextFrameAfter;
    };
    const Case cases[] = {
        {"no input, until the deadline", 0.1, std::nullopt, false, 100ms},
        {"no input, capped", 10.0, std::nullopt, false, 250ms},
        {"a wait shorter than a frame is a frame", 0.005, std::nullopt, false, 20ms},
        {"input answered at once", 0.2, 60ms, true, 60ms},
        {"input early in the frame waits the frame out", 0.2, 5ms, true, 20ms},
        {"input after the deadline is for the next wait", 0.1, 150ms, false, 100ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeTime time;
        FramePacer pacer = time.MakePacer(50.0);
        const FramePacer::Clock::time_point start = time.Now;
        pacer.BeginFrame();
        time.Now += 2ms;
        if (c.InputAfter)
            time.InputAt = start + *c.InputAfter;
        EXPECT_EQ(pacer.WaitIdle(c.Seconds), c.WokenByInput);
        // The 2 ms of work are part of the wait: a 0.1 s deadline ends at 100 ms, not 102.
        EXPECT_EQ(Micros(time.Now - start), c.NextFrameAfter);
        EXPECT_NEAR(pacer.BeginFrame(), std::chrono::duration<double>(c.NextFrameAfter).count(), 1e-9);
    }
}

TEST(FramePacer, AfterAnIdleWaitFramesArePacedFromTheFrameThatFollows) {
    FakeTime time;
    FramePacer pacer = time.MakePacer(50.0);
    pacer.BeginFrame();
    pacer.WaitIdle(0.1);
    pacer.BeginFrame();
    // Drops whatever the idle wait may have slept, so only the paced frame's sleep is counted.
    time.Sleeps.clear();
    time.Now += 4ms;
    pacer.WaitForNextFrame();
    ASSERT_EQ(time.Sleeps.size(), 1u);
    // The idle time doesn't count as lateness: 20 - 4 = 16 ms are left.
    EXPECT_EQ(Micros(time.Sleeps[0]), 16ms);
}

} // namespace
} // namespace gridgami::app
