/*
 * Ties coroutine suspension to the scheduler: each timed or frame wait parks the routine's shared
 * RoutineState, whose Leaf is resumed later. Awaiting a nested Routine runs it at once on its
 * parent's state, and its end passes control straight back to that parent. The waits need a
 * current Engine and a state set by RoutineScheduler::Start.
 */
#include "engine/routines/Routine.h"

#include "engine/routines/RoutineScheduler.h"
#include "engine/runtime/Engine.h"

#include <stdexcept>

namespace engine {
namespace {

RoutineState& StateOf(Routine::Handle waiting) {
    RoutineState* state = waiting.promise().State;
    if (!state)
        throw std::logic_error("A routine waited without being started by a component");
    // The innermost waiting frame becomes the Leaf, so the next resume enters it rather than Root.
    state->Leaf = waiting;
    return *state;
}

} // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    if (std::coroutine_handle<> parent = finished.promise().Continuation)
        return parent;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle)
        _handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // Must be set before the child runs, since its own waits find the state through its promise.
    _handle.promise().State = parent.promise().State;
    _handle.promise().Continuation = parent;
    return _handle;
}

void Routine::await_resume() const {
    // An empty Routine skips suspension but still gets here, hence the handle check.
    if (_handle && _handle.promise().Error)
        std::rethrow_exception(_handle.promise().Error);
}

void NextFrame::await_suspend(Routine::Handle waiting) const {
    Engine::Current().Routines().Park(StateOf(waiting), RoutineWait::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle waiting) const {
    Engine::Current().Routines().Park(StateOf(waiting), RoutineWait::EndOfFrame);
}

void Seconds::await_suspend(Routine::Handle waiting) const {
    Engine& engine = Engine::Current();
    // Absolute deadline: Value 0.5 awaited at time 10 gives 10.5.
    engine.Routines().Park(StateOf(waiting), RoutineWait::Seconds, engine.GetClock().TimeSinceStart() + Value);
}

void RealtimeSeconds::await_suspend(Routine::Handle waiting) const {
    Engine& engine = Engine::Current();
    engine.Routines().Park(StateOf(waiting), RoutineWait::RealtimeSeconds, engine.GetClock().UnscaledTime() + Value);
}

void WaitUntil::await_suspend(Routine::Handle waiting) const {
    Engine::Current().Routines().Park(StateOf(waiting), RoutineWait::Until, 0, Condition);
}

} // namespace engine
