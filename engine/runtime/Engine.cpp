#include "engine/runtime/Engine.h"

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {
namespace {

void CollectCallable(SceneObject& object, std::vector<Ref<Component>>& out) {
    if (!object.ActiveInHierarchy())
        return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (Lifecycle::IsCallable(component))
            out.emplace_back(&component);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectCallable(object.Child(i), out);
}

} // namespace

Engine::Engine()
    : _liveScene(std::make_unique<Scene>("Live", true)), _prefabStore(std::make_unique<Scene>("Prefabs", false)) {}

Engine::~Engine() {
    _routines.StopAll();
    _liveScene->Clear();
    _prefabStore->Clear();
    _routines.StopAll();
}

// Hooks are called on a snapshot taken before the phase, so components added during it wait for the next
// phase, and ones destroyed or disabled during it are skipped.
template <class Call>
void Engine::ForEachCallable(Call call) {
    _snapshot.clear();
    for (std::size_t i = 0; i < _liveScene->RootCount(); ++i)
        CollectCallable(_liveScene->Root(i), _snapshot);
    std::vector<Ref<Component>> components;
    components.swap(_snapshot);
    for (const Ref<Component>& ref : components)
        if (Component* component = ref.Get())
            call(*component);
    components.swap(_snapshot);
}

void Engine::Step(double realSeconds) {
    _inFrame = true;
    _clock.BeginFrame(realSeconds);
    PollInput.Raise();

    const int fixedSteps = _clock.TakeFixedSteps();
    for (int step = 0; step < fixedSteps; ++step) {
        _clock.BeginFixedStep();
        RunPendingStarts();
        ForEachCallable([](Component& component) { Lifecycle::CallFixedUpdate(component); });
        FixedStep.Raise();
        _clock.EndFixedStep();
    }

    RunPendingStarts();
    ForEachCallable([](Component& component) { Lifecycle::CallUpdate(component); });
    _routines.ResumeFrameWaits(_clock.FrameCount(), _clock.TimeSinceStart(), _clock.UnscaledTime());
    ForEachCallable([](Component& component) { Lifecycle::CallLateUpdate(component); });
    Render.Raise();
    ForEachCallable([](Component& component) { Lifecycle::CallFrameRendered(component); });
    _routines.ResumeEndOfFrame();
    RunDeferredDestroys();
    Present.Raise();
    _inFrame = false;
}

void Engine::RunFrames(int frames, double secondsPerFrame) {
    for (int frame = 0; frame < frames && !_quitRequested; ++frame)
        Step(secondsPerFrame);
}

void Engine::RunPendingStarts() {
    // Start may add components whose Start is then due too, before this phase's first Update.
    while (!_pendingStart.empty()) {
        std::vector<Ref<Component>> due;
        due.swap(_pendingStart);
        for (const Ref<Component>& ref : due)
            if (Component* component = ref.Get())
                Lifecycle::RunStart(*component);
    }
}

void Engine::RunDeferredDestroys() {
    while (!_pendingDestroy.empty()) {
        std::vector<ObjectId> due;
        due.swap(_pendingDestroy);
        for (ObjectId id : due)
            DestroyImmediate(ObjectTable::Find(id));
    }
}

void Engine::ScheduleDestroy(Object& target) {
    if (std::find(_pendingDestroy.begin(), _pendingDestroy.end(), target.Id()) == _pendingDestroy.end())
        _pendingDestroy.push_back(target.Id());
}

void Engine::QueueStart(Component& component) {
    _pendingStart.emplace_back(&component);
}

void Engine::SetApplicationFocus(bool hasFocus) {
    ForEachCallable([hasFocus](Component& component) { Lifecycle::CallApplicationFocus(component, hasFocus); });
}

void Engine::SetApplicationPause(bool paused) {
    ForEachCallable([paused](Component& component) { Lifecycle::CallApplicationPause(component, paused); });
}

} // namespace engine
