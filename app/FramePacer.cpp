/*
 * Times frames from two stored points: the last frame's start, which gives the elapsed time, and
 * the next deadline, which ends the sleep. Each loop calls BeginFrame, then one of the two waits,
 * and both waits set the deadline for the following frame.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace gridgami::app {

FramePacer::FramePacer(double framesPerSecond, InputWaitFunction waitForInput)
    : FramePacer(
          framesPerSecond, [] { return Clock::now(); },
          [](Clock::time_point until) { std::this_thread::sleep_until(until); }, std::move(waitForInput)) {}

FramePacer::FramePacer(double framesPerSecond, NowFunction now, SleepFunction sleepUntil,
                       InputWaitFunction waitForInput)
    : _now(std::move(now)), _sleepUntil(std::move(sleepUntil)), _waitForInput(std::move(waitForInput)),
      _periodSeconds(1.0 / 60.0) {
    SetTargetFrameRate(framesPerSecond);
}

void FramePacer::SetTargetFrameRate(double framesPerSecond) {
    // NaN fails the first test; infinity would make the period zero.
    if (framesPerSecond > 0 && std::isfinite(framesPerSecond))
        _periodSeconds = 1.0 / framesPerSecond;
}

FramePacer::Clock::duration FramePacer::Period() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_periodSeconds));
}

double FramePacer::BeginFrame() {
    const Clock::time_point now = _now();
    if (!_started) {
        _started = true;
        _frameStart = now;
        _nextDeadline = now + Period();
        return _periodSeconds;
    }
    const double elapsed = std::chrono::duration<double>(now - _frameStart).count();
    _frameStart = now;
    return elapsed;
}

void FramePacer::WaitForNextFrame() {
    const Clock::time_point now = _now();
    if (now < _nextDeadline) {
        _sleepUntil(_nextDeadline);
        // Counts from the deadline, not the wake-up: at 50 frames a second, waking at 20.3 ms
        // still gives 40 ms next.
        _nextDeadline += Period();
    } else {
        _nextDeadline = now + Period();
    }
}

bool FramePacer::WaitIdle(double seconds) {
    const Clock::time_point earliest = _frameStart + Period();
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires:
    // at 2 frames a second the period, 0.5, exceeds 0.25.
    const double wait = std::clamp(seconds, _periodSeconds, std::max(_periodSeconds, MaximumIdleSeconds));
    const Clock::time_point latest =
        _frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
    const bool input = _now() < latest && _waitForInput(latest);
    // Input answered early still waits out the frame it would have started inside.
    if (input && _now() < earliest)
        _sleepUntil(earliest);
    _nextDeadline = _now() + Period();
    return input;
}

// BeginFrame then resets both time points, so the pause is not counted as elapsed time.
void FramePacer::Restart() {
    _started = false;
}

} // namespace gridgami::app
