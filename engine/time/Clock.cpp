/*
 * Turns real frame durations into scaled time and whole fixed steps. BeginFrame adds the scaled
 * delta to an accumulator and TakeFixedSteps drains it; between BeginFixedStep and EndFixedStep,
 * DeltaTime and TimeSinceStart give the fixed values.
 */
#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

namespace {
// Absorbs the rounding of repeated additions, so that 50 frames of 0.02 s give exactly 50 fixed steps.
constexpr double FixedStepSlack = 1e-9;
} // namespace

double Clock::BeginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    ++_frameCount;
    _unscaledDeltaTime = realSeconds;
    _unscaledTime += realSeconds;
    // With the limit at 1/3 s and a scale of 0.5, a 2 s stall gives about 0.167 s, while
    // _unscaledTime gains the full 2 s.
    _deltaTime = std::min(realSeconds, _maximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    _accumulator += _deltaTime;
    return _deltaTime;
}

int Clock::TakeFixedSteps() {
    if (_fixedDeltaTime <= 0)
        return 0;
    int steps = 0;
    // At 0.02 s per step, 0.05 s gives 2 steps and leaves 0.01 s for later frames.
    while (_accumulator + FixedStepSlack >= _fixedDeltaTime) {
        _accumulator -= _fixedDeltaTime;
        ++steps;
    }
    return steps;
}

void Clock::BeginFixedStep() {
    _inFixedStep = true;
    _fixedTime += _fixedDeltaTime;
}

void Clock::SetFixedDeltaTime(double seconds) {
    _fixedDeltaTime = std::max(0.0001, seconds);
}

void Clock::SetTimeScale(double scale) {
    _timeScale = std::max(0.0, scale);
}

void Clock::SetMaximumDeltaTime(double seconds) {
    _maximumDeltaTime = std::max(0.0001, seconds);
}

} // namespace engine
