#pragma once

#include <chrono>
#include <functional>

namespace gridgami::app {

// Keeps the window's frame loop at a target rate by sleeping, never spinning: an idle frame costs its work and
// one sleep. Deadlines advance by whole periods, so rounding in the sleeps does not drift the rate; a frame that
// ran late starts a fresh schedule instead of rushing to catch up. Main thread only.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using NowFunction = std::function<Clock::time_point()>;
    using SleepFunction = std::function<void(Clock::time_point)>;

    // The system clock and std::this_thread::sleep_until.
    explicit FramePacer(double framesPerSecond = 60.0);
    // Tests drive time themselves.
    FramePacer(double framesPerSecond, NowFunction now, SleepFunction sleepUntil);

    double FrameSeconds() const { return _periodSeconds; }
    // A non-positive or non-finite rate keeps the one set before.
    void SetTargetFrameRate(double framesPerSecond);

    // Call at the start of each frame: the seconds since the previous frame began, one period for the first.
    double BeginFrame();
    // Sleeps until the next frame is due.
    void WaitForNextFrame();
    // After a pause: the next frame counts as one period long and is due at once.
    void Restart();

private:
    Clock::duration Period() const;

    NowFunction _now;
    SleepFunction _sleepUntil;
    double _periodSeconds;
    Clock::time_point _frameStart;
    Clock::time_point _nextDeadline;
    bool _started = false;
};

} // namespace gridgami::app
