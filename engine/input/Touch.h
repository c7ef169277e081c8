#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen in the current frame. Positions are screen pixels, origin bottom-left.
// DeltaPosition is the movement since the previous frame (zero in the Began frame); DeltaTime the unscaled
// seconds since the frame of the finger's previous change. Plain value.
struct Touch {
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition;
    float DeltaTime = 0.f;
    TouchPhase Phase = TouchPhase::Began;
    int TapCount = 1;
};

} // namespace engine
