#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace engine {

class Component;

// One running engine: the live scene, the prefab store, the clock, the routines and the frame loop. Exactly one
// exists at a time and is reachable as Engine::Current(); tests make one per test. Main thread only.
//
// One frame (Step): poll input -> fixed steps (FixedUpdate, then the FixedStep subscribers: timers, physics) ->
// Update -> routines waiting for frames, seconds or conditions -> LateUpdate -> Render subscribers ->
// OnFrameRendered -> routines waiting for the end of the frame -> deferred destroys -> Present subscribers.
// Phase subscribers run inside the same exception boundary as hooks. Debug builds log, at shutdown, every scene
// object and component still alive once the engine has cleared its scenes.
class Engine : public SingleInstance<Engine, "Engine"> {
public:
    Engine();
    ~Engine();

    Scene& LiveScene() { return *_liveScene; }
    Scene& PrefabStore() { return *_prefabStore; }
    Clock& GetClock() { return _clock; }
    RoutineScheduler& Routines() { return _routines; }

    // Runs one frame that took `realSeconds`.
    void Step(double realSeconds);
    // The headless driver: runs `frames` frames on a virtual clock, each `secondsPerFrame` long.
    void RunFrames(int frames, double secondsPerFrame = 1.0 / 60.0);
    bool InFrame() const { return _inFrame; }

    // Subscribers of the frame phases that are not component hooks.
    Event<> PollInput;
    Event<> FixedStep;
    Event<> Render;
    Event<> Present;

    // Asks for a frame `seconds` of real time from now: a timer's next tick, a delayed sound. However idle the game
    // is, the frame loop wakes for it. A request that is no longer wanted costs one frame.
    void WakeAfter(double seconds);
    // How long, in real seconds, the frame loop may wait before a frame has anything to do: 0 while a TickRequest
    // is active, a start or destroy is pending, or a routine waits for a frame, the end of one or a condition;
    // else until the earliest routine or WakeAfter deadline; infinity when nothing is scheduled. Input is not
    // counted: the host wakes on it.
    double IdleSeconds();

    void ScheduleDestroy(Object& target);
    void QueueStart(Component& component);

    // Application focus and pause reach every active, enabled component.
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);

    // Whether the game is running (as opposed to a tool that edits scenes); helpers that destroy at once
    // outside play mode ask this.
    bool IsPlaying() const { return _playing; }
    void SetPlaying(bool playing) { _playing = playing; }

    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    template <class Call>
    void ForEachCallable(Call call);
    void RunPendingStarts();
    void RunDeferredDestroys();

    std::unique_ptr<Scene> _liveScene;
    std::unique_ptr<Scene> _prefabStore;
    Clock _clock;
    RoutineScheduler _routines;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<ObjectId> _pendingDestroy;
    std::priority_queue<double, std::vector<double>, std::greater<>> _wakeTimes;
    std::vector<Ref<Component>> _snapshot;
    bool _inFrame = false;
    bool _playing = true;
    bool _quitRequested = false;
};

} // namespace engine
