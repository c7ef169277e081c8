#pragma once

#include <cstdint>

namespace engine {

// Read access to the current engine's clock, as game code expects it. Inside a fixed step, DeltaTime is the
// fixed delta and TimeSinceStart the fixed time. Main thread only.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeSinceStart();
    static float UnscaledTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
};

} // namespace engine
