#include "engine/routines/RoutineScheduler.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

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

// The body runs inside its owner's hook boundary, which also reports what the routine threw while the owner is
// still there to name.
void RoutineScheduler::Resume(RoutineState& state) {
    if (state.Stopped || state.Running)
        return;
    Component* owner = state.Owner.Get();
    if (!owner) {
        Kill(state);
        Sweep();
        return;
    }
    ++_depth;
    state.Running = true;
    state.Wait = RoutineWait::None;
    Lifecycle::Invoke(*owner, "a routine", [&state] {
        state.Leaf.resume();
        if (state.Root.done())
            if (std::exception_ptr error = std::exchange(state.Root.promise().Error, nullptr))
                std::rethrow_exception(error);
    });
    state.Running = false;
    --_depth;
    // Ended, stopped from inside itself (or by destroying its owner), or suspended on something that is not one of
    // our waits.
    if (state.Root.done() || state.Stopped || state.Wait == RoutineWait::None)
        Kill(state);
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

bool RoutineScheduler::IsDue(RoutineState& state, std::uint64_t frame, double time, double unscaledTime) {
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
        return ConditionHolds(state);
    case RoutineWait::None:
    case RoutineWait::EndOfFrame:
        return false;
    }
    return false;
}

// A condition is part of its routine: it runs inside the owner's boundary, and one that throws ends the routine as
// a throwing body would.
bool RoutineScheduler::ConditionHolds(RoutineState& state) {
    if (!state.Until)
        return true;
    Component* owner = state.Owner.Get();
    if (!owner) {
        Kill(state);
        return false;
    }
    bool holds = false;
    bool answered = false;
    Lifecycle::Invoke(*owner, "a routine's WaitUntil condition", [&] {
        holds = state.Until();
        answered = true;
    });
    if (!answered)
        Kill(state);
    return answered && holds && !state.Stopped;
}

// Collects the due routines first: a routine resumed here may start or stop others, and those wait for the
// next phase. Conditions run while collecting and may start routines too, so the walk is by index over the
// routines there were when it began, and nothing is erased until it is over.
template <class Predicate>
void RoutineScheduler::ResumeWhere(Predicate isDue) {
    ++_depth;
    _due.clear();
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i)
        if (RoutineState& state = *_routines[i]; isDue(state))
            _due.push_back(&state);
    std::vector<RoutineState*> due;
    due.swap(_due);
    for (RoutineState* state : due)
        Resume(*state);
    --_depth;
    due.swap(_due);
    Sweep();
}

void RoutineScheduler::ResumeFrameWaits(std::uint64_t frame, double time, double unscaledTime) {
    ResumeWhere([&](RoutineState& state) { return IsDue(state, frame, time, unscaledTime); });
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::uint64_t phase = _endOfFramePhase++;
    ResumeWhere([phase](const RoutineState& state) {
        return state.Wait == RoutineWait::EndOfFrame && !state.Stopped && state.ParkedAt <= phase;
    });
}

double RoutineScheduler::SecondsUntilDue(double time, double unscaledTime, double timeScale) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& state : _routines) {
        if (state->Stopped)
            continue;
        switch (state->Wait) {
        case RoutineWait::Seconds:
            if (timeScale > 0)
                soonest = std::min(soonest, std::max(0.0, (state->WakeTime - time) / timeScale));
            break;
        case RoutineWait::RealtimeSeconds:
            soonest = std::min(soonest, std::max(0.0, state->WakeTime - unscaledTime));
            break;
        case RoutineWait::NextFrame:
        case RoutineWait::EndOfFrame:
        case RoutineWait::Until:
        case RoutineWait::None:
            return 0;
        }
    }
    return soonest;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& state) { return !state->Stopped; }));
}

} // namespace engine
