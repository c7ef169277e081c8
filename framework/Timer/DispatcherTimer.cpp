#include "framework/Timer/DispatcherTimer.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace BrightloomLib {

void DispatcherTimer::Begin() {
    IsEnabled = true;
    if (Interval <= engine::TimeSpan::Zero() && IntervalMilliseconds >= 1)
        Interval = engine::TimeSpan::FromMilliseconds(IntervalMilliseconds);
    _currectTimerState = static_cast<float>(Interval.TotalSeconds());
    RequestWake();
}

void DispatcherTimer::Stop() {
    IsEnabled = false;
}

void DispatcherTimer::OnTick() {
    Tick.Raise(this, engine::EventArgs::Empty);
}

void DispatcherTimer::FixedUpdate() {
    if (!IsEnabled)
        return;
    _currectTimerState -= engine::Time::DeltaTime();
    if (_currectTimerState >= 0) {
        RequestWake();
        return;
    }
    // The full interval is reloaded: surplus time is not carried over to the next tick.
    _currectTimerState = static_cast<float>(Interval.TotalSeconds());
    OnTick();
    // A one-shot timer ends here even when a Tick handler called Begin() again.
    if (!IsLooped)
        IsEnabled = false;
    else
        RequestWake();
}

// The frame loop sleeps while nothing moves; the tick is due in the fixed step after the time left runs out.
// Asked for once per deadline, not once per step: while counting down, the deadline stays where it is.
void DispatcherTimer::RequestWake() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine)
        return;
    const double now = engine->GetClock().UnscaledTime();
    const double step = engine->GetClock().FixedDeltaTime();
    const double scale = engine->GetClock().TimeScale();
    if (scale <= 0)
        return;
    const double due = now + (std::max(0.0f, _currectTimerState) + step) / scale;
    if (std::abs(due - _wakeRequestedFor) < step / 2)
        return;
    engine->WakeAfter(due - now);
    _wakeRequestedFor = due;
}

void DispatcherTimer::OnDisable() {
    if (StopOnDisable)
        Stop();
    if (DestroyOnDisable)
        engine::Destroy(this);
}

void DispatcherTimer::Reflect(engine::TypeBuilder<DispatcherTimer>& type) {
    type.Field("IntervalMilliseconds", &DispatcherTimer::IntervalMilliseconds)
        .Field("Interval", &DispatcherTimer::Interval)
        .Field("IsEnabled", &DispatcherTimer::IsEnabled)
        .Field("IsLooped", &DispatcherTimer::IsLooped)
        .Field("StopOnDisable", &DispatcherTimer::StopOnDisable)
        .Field("DestroyOnDisable", &DispatcherTimer::DestroyOnDisable)
        .Lookup("_currectTimerState", &DispatcherTimer::_currectTimerState)
        .NotReflected("_wakeRequestedFor")
        .NotReflected("Tick");
}

} // namespace BrightloomLib
