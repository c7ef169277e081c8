#include "engine/runtime/Engine.h"

#include "engine/core/Log.h"
#include "engine/runtime/TickRequest.h"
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

// Phase subscribers are user code too: a member handler of a component runs as that component's hook, any other
// handler in the same boundary with no owner to name.
void RaisePhase(Event<>& phase, std::string_view name) {
    phase.RaiseThrough([name](ObjectId target, auto& call) {
        if (auto* component = dynamic_cast<Component*>(ObjectTable::Find(target)))
            Lifecycle::Invoke(*component, name, call);
        else
            Lifecycle::InvokeUnowned(name, call);
    });
}

#ifndef NDEBUG
// Scene objects and components outlive their engine only when something kept them out of every scene it cleared:
// each is a leak worth a line. Assets belong to their stores, which may outlive the engine.
void ReportLiveObjects() {
    for (const Object* object : ObjectTable::LiveObjects()) {
        if (const auto* sceneObject = dynamic_cast<const SceneObject*>(object))
            Log::Warning("Engine shut down with the scene object '" + sceneObject->Path() + "' still alive");
        else if (const auto* component = dynamic_cast<const Component*>(object))
            Log::Warning("Engine shut down with the component " + component->TypeName() +
                         (component->HasSceneObject() ? " on '" + component->GetSceneObject().Path() + "'"
                                                      : std::string(" on no object")) +
                         " still alive");
    }
}
#endif

} // namespace

Engine::Engine()
    : _liveScene(std::make_unique<Scene>("Live", true)), _prefabStore(std::make_unique<Scene>("Prefabs", false)) {}

Engine::~Engine() {
    _routines.StopAll();
    _liveScene->Clear();
    _prefabStore->Clear();
    _routines.StopAll();
#ifndef NDEBUG
    ReportLiveObjects();
#endif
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
    RaisePhase(PollInput, "PollInput");

    const int fixedSteps = _clock.TakeFixedSteps();
    for (int step = 0; step < fixedSteps; ++step) {
        _clock.BeginFixedStep();
        RunPendingStarts();
        ForEachCallable([](Component& component) { Lifecycle::CallFixedUpdate(component); });
        RaisePhase(FixedStep, "FixedStep");
        _clock.EndFixedStep();
    }

    RunPendingStarts();
    ForEachCallable([](Component& component) { Lifecycle::CallUpdate(component); });
    _routines.ResumeFrameWaits(_clock.FrameCount(), _clock.TimeSinceStart(), _clock.UnscaledTime());
    ForEachCallable([](Component& component) { Lifecycle::CallLateUpdate(component); });
    RaisePhase(Render, "Render");
    ForEachCallable([](Component& component) { Lifecycle::CallFrameRendered(component); });
    _routines.ResumeEndOfFrame();
    RunDeferredDestroys();
    RaisePhase(Present, "Present");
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

void Engine::WakeAfter(double seconds) {
    _wakeTimes.push(_clock.UnscaledTime() + std::max(0.0, seconds));
}

double Engine::IdleSeconds() {
    if (TickRequest::ActiveCount() > 0 || !_pendingStart.empty() || !_pendingDestroy.empty())
        return 0;
    const double now = _clock.UnscaledTime();
    while (!_wakeTimes.empty() && _wakeTimes.top() <= now)
        _wakeTimes.pop();
    const double idle = _routines.SecondsUntilDue(_clock.TimeSinceStart(), now, _clock.TimeScale());
    return _wakeTimes.empty() ? idle : std::min(idle, _wakeTimes.top() - now);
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
