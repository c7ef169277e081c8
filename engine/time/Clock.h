#pragma once

#include <cstdint>

namespace engine {

// The engine's time for one run: advanced once per frame by the frame loop and once per fixed step. Times are
// kept in double so that hours of play do not drift; the Time facade hands out floats.
class Clock {
public:
    // Starts a new frame that took `realSeconds` of real (or virtual) time. Returns the scaled frame delta.
    double BeginFrame(double realSeconds);
    // Number of fixed steps due now; consumes them from the accumulator.
    int TakeFixedSteps();
    void BeginFixedStep();
    void EndFixedStep() { _inFixedStep = false; }

    double DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double TimeSinceStart() const { return _inFixedStep ? _fixedTime : _time; }
    double UnscaledTime() const { return _unscaledTime; }
    double FixedTime() const { return _fixedTime; }
    double FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(double seconds);
    double TimeScale() const { return _timeScale; }
    void SetTimeScale(double scale);
    // Frame deltas are clamped to this before scaling, so a stall does not run a burst of fixed steps.
    double MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(double seconds);
    std::uint64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

private:
    double _time = 0;
    double _unscaledTime = 0;
    double _deltaTime = 0;
    double _unscaledDeltaTime = 0;
    double _fixedTime = 0;
    double _fixedDeltaTime = 0.02;
    double _accumulator = 0;
    double _timeScale = 1;
    double _maximumDeltaTime = 1.0 / 3.0;
    std::uint64_t _frameCount = 0;
    bool _inFixedStep = false;
};

} // namespace engine
