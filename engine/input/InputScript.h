#pragma once

#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {

class InputSystem;

// Scripted input for tests and replays: each call queues a change that the next frame's PollInput applies,
// exactly as if the devices had produced it. Positions are screen pixels, origin bottom-left; buttons 0 left,
// 1 right, 2 middle. Keeps a reference to the input system it was made for: use it while that engine lives.
// Main thread only.
class InputScript {
public:
    // For the current engine's input system; throws std::logic_error when no engine exists.
    InputScript();
    explicit InputScript(InputSystem& system) : _system(&system) {}

    InputScript& TouchDown(int fingerId, Vector2 position);
    InputScript& TouchMove(int fingerId, Vector2 position);
    InputScript& TouchUp(int fingerId);
    InputScript& TouchCancel(int fingerId);
    InputScript& MouseMove(Vector2 position);
    // Moves the mouse to `position`, then presses.
    InputScript& MouseDown(int button, Vector2 position);
    InputScript& MouseUp(int button);
    InputScript& Scroll(Vector2 delta);
    InputScript& KeyDown(Key key);
    InputScript& KeyUp(Key key);
    InputScript& Text(std::string text);
    // What losing the window focus does: lifts every finger (Canceled), button and key.
    InputScript& ReleaseAll();

private:
    InputSystem* _system;
};

} // namespace engine
