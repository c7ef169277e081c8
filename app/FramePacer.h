#pragma once

#include <chrono>
#include <functional>

namespace gridgami::app {

// Keeps the window's frame loop at a target rate by sleeping, never spinning: an idle frame costs its work and
// one sleep. Deadlines advance by whole periods, so rounding in the sleeps does not drift the rate; a frame that
// ran late starts a fresh schedule instead of rushing to catch up. When nothing moves, the loop waits for input
// or the next deadline instead (WaitIdle), never starting frames faster than the rate. Main thread only.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using NowFunction = std::function<Clock::time_point()>;
    using SleepFunction = std::function<void(Clock::time_point)>;
    // Waits until the time or until input arrives, whichever is first; true for input.
    using InputWaitFunction = std::function<bool(Clock::time_point)>;

    // Longest idle wait: frames still come four times a second, so game-time timers and routines keep to their
    // step even when nothing asked for a wake.
    static constexpr double MaximumIdleSeconds = 0.25;

    // The system clock, std::this_thread::sleep_until, and `waitForInput` for idle waits.
    FramePacer(double framesPerSecond, InputWaitFunction waitForInput);
    // Tests drive time themselves.
    FramePacer(double framesPerSecond, NowFunction now, SleepFunction sleepUntil, InputWaitFunction waitForInput);

    double FrameSeconds() const { return _periodSeconds; }
    // A non-positive or non-finite rate keeps the one set before.
    void SetTargetFrameRate(double framesPerSecond);

    // Call at the start of each frame: the seconds since the previous frame began, one period for the first.
    double BeginFrame();
    // Sleeps until the next frame is due.
    void WaitForNextFrame();
    // While nothing moves: waits up to `seconds` (at most MaximumIdleSeconds) or until input arrives, but not past
    // nor before one period after the last frame began, so input is answered in the next frame and a burst of
    // events never runs frames faster than the rate. True when input ended the wait.
    bool WaitIdle(double seconds);
    // After a pause: the next frame counts as one period long and is due at once.
    void Restart();

private:
    Clock::duration Period() const;

    NowFunction _now;
    SleepFunction _sleepUntil;
    InputWaitFunction _waitForInput;
    double _periodSeconds;
    Clock::time_point _frameStart;
    Clock::time_point _nextDeadline;
    bool _started = false;
};

} // namespace gridgami::app
