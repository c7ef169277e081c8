#pragma once

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {

// Read access to the current engine's input as game code expects it, updated once per frame in the PollInput
// phase. Positions are screen pixels with the origin at the bottom left. Mouse buttons: 0 left, 1 right,
// 2 middle. Touch and mouse are independent: touches never show up as mouse buttons, nor the mouse as a
// touch. Throws std::logic_error when no engine exists. Main thread only.
struct Input {
    static int TouchCount();
    // Throws std::out_of_range for an index outside 0..TouchCount() - 1.
    static Touch GetTouch(int index);
    // The frame's touches in the order their fingers went down; valid until the next frame.
    static const std::vector<Touch>& Touches();
    static bool TouchSupported();
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();
    // Wheel movement of this frame, y positive away from the user.
    static Vector2 MouseScrollDelta();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // UTF-8 text typed in this frame (SDL text input must be started for any to arrive).
    static const std::string& TextInput();
};

} // namespace engine
