#include "framework/Timer/DispatcherTimer.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Lifecycle.h"
#include "engine/time/Time.h"

namespace BrightloomLib {

void DispatcherTimer::Begin() {
    IsEnabled = true;
    if (Interval <= engine::TimeSpan::Zero() && IntervalMilliseconds >= 1)
        Interval = engine::TimeSpan::FromMilliseconds(IntervalMilliseconds);
    _currectTimerState = static_cast<float>(Interval.TotalSeconds());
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
    if (_currectTimerState >= 0)
        return;
    // The full interval is reloaded: surplus time is not carried over to the next tick.
    _currectTimerState = static_cast<float>(Interval.TotalSeconds());
    OnTick();
    // A one-shot timer ends here even when a Tick handler called Begin() again.
    if (!IsLooped)
        IsEnabled = false;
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
        .NotReflected("Tick");
}

} // namespace BrightloomLib
