#pragma once

#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

#include <string>
#include <utility>

namespace engine {

// One raw change of the input devices, already in screen pixels with the origin at the bottom left. Both the
// SDL event translation and InputScript produce these; InputState applies them. Plain value.
struct InputAction {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Scroll,
        KeyDown,
        KeyUp,
        Text,
        ReleaseAll
    };

    Kind Type = Kind::MouseMove;
    // The finger of touch actions, the button of mouse button actions (0 left, 1 right, 2 middle).
    int Id = 0;
    // Where the finger or the mouse is, or the scroll amount (y up) for Scroll.
    Vector2 Position;
    Key KeyCode = Key::None;
    std::string Text;

    static InputAction Make(Kind kind, int id = 0, Vector2 position = {}) {
        InputAction action;
        action.Type = kind;
        action.Id = id;
        action.Position = position;
        return action;
    }
    static InputAction ForKey(Kind kind, Key key) {
        InputAction action = Make(kind);
        action.KeyCode = key;
        return action;
    }
    static InputAction ForText(std::string text) {
        InputAction action = Make(Kind::Text);
        action.Text = std::move(text);
        return action;
    }
};

} // namespace engine
