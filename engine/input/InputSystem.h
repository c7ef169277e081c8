#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputState.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/TickRequest.h"

#include <SDL.h>
#include <memory>
#include <vector>

namespace engine {

class Engine;

// The input of one engine. Events and scripted actions are collected between frames and applied together in
// the engine's PollInput phase, so everything handed over before a frame's PollInput is seen in that frame, and
// the state then holds still until the next one. Main thread only.
class InputSystem {
public:
    // The current engine's input system, created at first use and owned by that engine: it lives exactly as long
    // as the engine's PollInput subscription. Throws std::logic_error when no engine exists.
    static InputSystem& Current();

    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Collects an SDL event for the next PollInput phase. The host calls this for every event it polls; a
    // handler of PollInput that runs after this system's gives its events to the following frame.
    void HandleEvent(const SDL_Event& event);
    // Collects an action in screen pixels (InputScript's path), likewise.
    void Queue(InputAction action);

    const InputState& State() const { return _state; }
    InputState& State() { return _state; }

    // The window size for events that name no window SDL knows, as in tests.
    void SetScreenSize(Vector2 size) { _translator.SetFallbackWindowSize(size); }
    // True when SDL reports a touch device or a touch has arrived.
    bool TouchSupported() const;

private:
    explicit InputSystem(Engine& engine) : _engine(&engine) {}
    void Apply();

    Engine* _engine;
    SdlInputTranslator _translator;
    TickRequest _ticking;
    InputState _state;
    std::vector<InputAction> _pending;
};

} // namespace engine
