/*
 * Gathers SDL events and scripted actions in one pending list and applies them to the input state
 * once per PollInput. The system is created at first use, and the handler it subscribes then owns
 * it and runs Apply each time the phase fires.
 */
#include "engine/input/InputSystem.h"

#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Held weakly: the strong owner is the engine's PollInput handler, so the system dies with its engine.
std::weak_ptr<InputSystem> TheCurrent;

} // namespace

InputSystem& InputSystem::Current() {
    Engine& engine = Engine::Current();
    // When the engine that owned the last system is gone, the lock fails and a new system is made.
    if (std::shared_ptr<InputSystem> current = TheCurrent.lock())
        return *current;
    std::shared_ptr<InputSystem> created(new InputSystem(engine));
    engine.PollInput.Add([created] { created->Apply(); });
    TheCurrent = created;
    return *created;
}

void InputSystem::HandleEvent(const SDL_Event& event) {
    _translator.Translate(event, _pending);
}

void InputSystem::Queue(InputAction action) {
    _pending.push_back(std::move(action));
}

bool InputSystem::TouchSupported() const {
    return _state.SawTouch() || SDL_GetNumTouchDevices() > 0;
}

void InputSystem::Apply() {
    // Has to come before the batch: it clears the last frame's flags and replays waiting actions
    // ahead of newer ones.
    _state.BeginFrame(_engine->GetClock().UnscaledTime());
    std::vector<InputAction> batch;
    batch.swap(_pending);
    for (const InputAction& action : batch)
        _state.Apply(action);
    _translator.ReleaseLiftedFingers();
    _ticking.Set(_state.NeedsFrames());
}

} // namespace engine
