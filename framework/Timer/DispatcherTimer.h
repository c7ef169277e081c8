#pragma once

#include "engine/core/EventArgs.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Raises Tick once, or repeatedly, after an interval. It counts in the engine's fixed step, so its resolution is
// the fixed delta (0.02 s), and it pauses while its object is inactive.
class DispatcherTimer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DispatcherTimer>& type);

    // Used only when Interval is zero or negative at Begin().
    int IntervalMilliseconds = 0;
    engine::TimeSpan Interval;
    bool IsEnabled = false;
    bool IsLooped = false;
    bool StopOnDisable = true;
    bool DestroyOnDisable = false;
    engine::EventHandler Tick;

    void Begin();
    void Stop();

protected:
    virtual void OnTick();
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void RequestWake();

    // Seconds left until the next tick.
    float _currectTimerState = 0;
    // Unscaled engine time of the frame last asked for.
    double _wakeRequestedFor = -1;
};

} // namespace BrightloomLib
