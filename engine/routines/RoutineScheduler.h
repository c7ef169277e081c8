#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Scene;

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, RealtimeSeconds, Until };

// One started routine: its owner, the outermost coroutine frame (owned) and the innermost one to resume.
struct RoutineState {
    std::uint64_t Id = 0;
    Ref<Component> Owner;
    Routine::Handle Root;
    std::coroutine_handle<> Leaf;
    RoutineWait Wait = RoutineWait::None;
    double WakeTime = 0;
    std::uint64_t ParkedAt = 0;
    std::function<bool()> Until;
    bool Running = false;
    bool Stopped = false;
};

// Runs the frame-stepped routines of the engine. Frames are destroyed when a routine ends, throws, or is
// stopped; a routine that stops itself is destroyed when it next suspends. Main thread only.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void StopAll();

    // Frame phases: waits on frames, seconds and conditions resume after Update; end-of-frame waits after
    // rendering. Each phase resumes only routines that were waiting before it began.
    void ResumeFrameWaits(std::uint64_t frame, double time, double unscaledTime);
    void ResumeEndOfFrame();

    std::size_t Count() const;
    // Real seconds until a routine is due at the latest: 0 for one that waits for a frame, the end of one or a
    // condition (checked every frame), infinity when none waits. Seconds count at `timeScale` (0 never ends them).
    double SecondsUntilDue(double time, double unscaledTime, double timeScale) const;

    // Called by the awaitables of a running routine.
    void Park(RoutineState& state, RoutineWait wait, double wakeTime = 0, std::function<bool()> until = {});

private:
    void Resume(RoutineState& state);
    void Kill(RoutineState& state);
    void Sweep();
    template <class Predicate>
    void ResumeWhere(Predicate isDue);
    bool IsDue(RoutineState& state, std::uint64_t frame, double time, double unscaledTime);
    bool ConditionHolds(RoutineState& state);

    std::vector<std::unique_ptr<RoutineState>> _routines;
    std::vector<RoutineState*> _due;
    std::uint64_t _nextId = 1;
    std::uint64_t _endOfFramePhase = 0;
    int _depth = 0;
};

} // namespace engine
