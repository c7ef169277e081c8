/*
 * Turns each call into queued InputActions and returns the script itself, so calls can be chained.
 * Nothing changes at once: the actions keep their order until the system's next PollInput. A
 * TouchDown and TouchUp in one chain therefore both arrive in the same frame, and InputState shows
 * the lift one frame later.
 */
#include "engine/input/InputScript.h"

#include "engine/input/InputSystem.h"

#include <utility>

namespace engine {
// The lookup creates the system if the engine has none yet. The script stays with that system even
// if another engine becomes current later.
InputScript::InputScript() : _system(&InputSystem::Current()) {}

InputScript& InputScript::TouchDown(int fingerId, Vector2 position) {
    _system->Queue(InputAction::Make(InputAction::Kind::TouchDown, fingerId, position));
    return *this;
}

InputScript& InputScript::TouchMove(int fingerId, Vector2 position) {
    _system->Queue(InputAction::Make(InputAction::Kind::TouchMove, fingerId, position));
    return *this;
}

InputScript& InputScript::TouchUp(int fingerId) {
    _system->Queue(InputAction::Make(InputAction::Kind::TouchUp, fingerId));
    return *this;
}

InputScript& InputScript::TouchCancel(int fingerId) {
    _system->Queue(InputAction::Make(InputAction::Kind::TouchCancel, fingerId));
    return *this;
}

InputScript& InputScript::MouseMove(Vector2 position) {
    _system->Queue(InputAction::Make(InputAction::Kind::MouseMove, 0, position));
    return *this;
}

// InputState takes the mouse position from move actions only and reads none from a press, so a
// separate move has to carry it.
InputScript& InputScript::MouseDown(int button, Vector2 position) {
    MouseMove(position);
    _system->Queue(InputAction::Make(InputAction::Kind::MouseDown, button));
    return *this;
}

InputScript& InputScript::MouseUp(int button) {
    _system->Queue(InputAction::Make(InputAction::Kind::MouseUp, button));
    return *this;
}

InputScript& InputScript::Scroll(Vector2 delta) {
    _system->Queue(InputAction::Make(InputAction::Kind::Scroll, 0, delta));
    return *this;
}

InputScript& InputScript::KeyDown(Key key) {
    _system->Queue(InputAction::ForKey(InputAction::Kind::KeyDown, key));
    return *this;
}

InputScript& InputScript::KeyUp(Key key) {
    _system->Queue(InputAction::ForKey(InputAction::Kind::KeyUp, key));
    return *this;
}

InputScript& InputScript::Text(std::string text) {
    InputAction action = InputAction::Make(InputAction::Kind::Text);
    action.Text = std::move(text);
    _system->Queue(std::move(action));
    return *this;
}

InputScript& InputScript::ReleaseAll() {
    _system->Queue(InputAction::Make(InputAction::Kind::ReleaseAll));
    return *this;
}

} // namespace engine
