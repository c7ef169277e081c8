/*
 * Forwards static calls to the input system of the current engine, mostly to its InputState. The
 * system is looked up anew on every call, so nothing is cached here and the answers follow
 * whichever engine is current. The first call for an engine also creates its input system, because
 * InputSystem::Current does that on demand.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

InputState& TheState() {
    return InputSystem::Current().State();
}

} // namespace

int Input::TouchCount() {
    return static_cast<int>(TheState().Touches().size());
}

// Returns a copy, which stays usable after the next frame has changed the list.
Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = TheState().Touches();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size())
        throw std::out_of_range("touch index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(static_cast<int>(touches.size()) - 1));
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    return TheState().Touches();
}

bool Input::TouchSupported() {
    return InputSystem::Current().TouchSupported();
}

bool Input::MultiTouchEnabled() {
    return TheState().MultiTouchEnabled();
}

void Input::SetMultiTouchEnabled(bool enabled) {
    TheState().SetMultiTouchEnabled(enabled);
}

bool Input::GetMouseButton(int button) {
    return TheState().MouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    return TheState().MouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    return TheState().MouseButtonUp(button);
}

Vector3 Input::MousePosition() {
    return Vector3(TheState().MousePosition());
}

Vector2 Input::MouseScrollDelta() {
    return TheState().ScrollDelta();
}

bool Input::GetKey(Key key) {
    return TheState().KeyHeld(key);
}

bool Input::GetKeyDown(Key key) {
    return TheState().KeyDown(key);
}

bool Input::GetKeyUp(Key key) {
    return TheState().KeyUp(key);
}

const std::string& Input::TextInput() {
    return TheState().Text();
}

} // namespace engine
