#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <exception>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root)
        return {};
    auto state = std::make_unique<RoutineState>();
    state->Id = _nextId++;
    state->Owner = Ref<Component>(&owner);
    state->Root = root;
    state->Leaf = root;
    root.promise().State = state.get();
    RoutineState& started = *state;
    _routines.push_back(std::move(state));
    const RoutineHandle handle{started.Id};
    Resume(started);
    return handle;
}

void RoutineScheduler::Park(RoutineState& state, RoutineWait wait, double wakeTime, std::function<bool()> until) {
    state.Wait = wait;
    state.WakeTime = wakeTime;
    state.Until = std::move(until);
    state.ParkedAt = wait == RoutineWait::EndOfFrame ? _endOfFramePhase : Engine::Current().GetClock().FrameCount();
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.Stopped || state.Running)
        return;
    ++_depth;
    state.Running = true;
    state.Wait = RoutineWait::None;
    state.Leaf.resume();
    state.Running = false;
    --_depth;
    if (state.Root.done()) {
        if (std::exception_ptr error = state.Root.promise().Error) {
            try {
                std::rethrow_exception(error);
            } catch (...) {
                if (Component* owner = state.Owner.Get())
                    Lifecycle::ReportException(*owner, "a routine");
                else
                    Log::Error("Exception in a routine whose owner is gone");
            }
        }
        Kill(state);
    } else if (state.Stopped || state.Wait == RoutineWait::None) {
        // Stopped from inside itself, or suspended on something that is not one of our waits.
        Kill(state);
    }
    Sweep();
}

void RoutineScheduler::Kill(RoutineState& state) {
    state.Stopped = true;
    if (state.Running)
        return; // destroyed by Resume once it has suspended
    if (state.Root) {
        state.Root.destroy();
        state.Root = {};
    }
}

void RoutineScheduler::Sweep() {
    if (_depth > 0)
        return;
    std::erase_if(_routines, [](const auto& state) { return state->Stopped && !state->Root; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (const auto& state : _routines)
        if (state->Id == handle.Id)
            Kill(*state);
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (const auto& state : _routines)
        if (state->Owner.Get() == &owner || !state->Owner)
            Kill(*state);
    Sweep();
}

void RoutineScheduler::StopAll() {
    for (const auto& state : _routines)
        Kill(*state);
    Sweep();
}

bool RoutineScheduler::IsDue(const RoutineState& state, std::uint64_t frame, double time, double unscaledTime) const {
    if (state.Stopped || state.Running || state.ParkedAt >= frame)
        return false;
    switch (state.Wait) {
    case RoutineWait::NextFrame:
        return true;
    case RoutineWait::Seconds:
        return time >= state.WakeTime;
    case RoutineWait::RealtimeSeconds:
        return unscaledTime >= state.WakeTime;
    case RoutineWait::Until:
        return !state.Until || state.Until();
    case RoutineWait::None:
    case RoutineWait::EndOfFrame:
        return false;
    }
    return false;
}

// Collects the due routines first: a routine resumed here may start or stop others, and those wait for the
// next phase.
template <class Predicate>
void RoutineScheduler::ResumeWhere(Predicate isDue) {
    _due.clear();
    for (const auto& state : _routines)
        if (isDue(*state))
            _due.push_back(state.get());
    std::vector<RoutineState*> due;
    due.swap(_due);
    ++_depth;
    for (RoutineState* state : due)
        Resume(*state);
    --_depth;
    due.swap(_due);
    Sweep();
}

void RoutineScheduler::ResumeFrameWaits(std::uint64_t frame, double time, double unscaledTime) {
    ResumeWhere([&](const RoutineState& state) { return IsDue(state, frame, time, unscaledTime); });
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::uint64_t phase = _endOfFramePhase++;
    ResumeWhere([phase](const RoutineState& state) {
        return state.Wait == RoutineWait::EndOfFrame && !state.Stopped && state.ParkedAt <= phase;
    });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& state) { return !state->Stopped; }));
}

} // namespace engine
