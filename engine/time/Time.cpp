/*
 * Forwards each call to the clock of the current engine, narrowing times and scale from double to
 * float. The engine is looked up anew on every call, so no clock is held here and the results
 * follow whichever engine is current.
 */
#include "engine/time/Time.h"

#include "engine/runtime/Engine.h"

namespace engine {

namespace {
Clock& TheClock() {
    return Engine::Current().GetClock();
}
} // namespace

float Time::DeltaTime() {
    return static_cast<float>(TheClock().DeltaTime());
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(TheClock().UnscaledDeltaTime());
}
float Time::TimeSinceStart() {
    return static_cast<float>(TheClock().TimeSinceStart());
}
float Time::UnscaledTime() {
    return static_cast<float>(TheClock().UnscaledTime());
}
float Time::FixedDeltaTime() {
    return static_cast<float>(TheClock().FixedDeltaTime());
}
void Time::SetFixedDeltaTime(float seconds) {
    TheClock().SetFixedDeltaTime(seconds);
}
float Time::TimeScale() {
    return static_cast<float>(TheClock().TimeScale());
}
void Time::SetTimeScale(float scale) {
    TheClock().SetTimeScale(scale);
}
std::uint64_t Time::FrameCount() {
    return TheClock().FrameCount();
}

} // namespace engine
