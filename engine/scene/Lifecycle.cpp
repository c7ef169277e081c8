/*
 * Runs component hooks and carries out destruction, guided by flags kept in SceneObject and
 * Component. RefreshActivation updates the active state of a subtree and hands components to
 * RefreshComponent, which wakes, enables or disables them; Enable queues Start, and the per-frame
 * calls wait until RunStart has run it. Destroying an object marks its subtree, refreshes
 * activation, runs the destroy hooks and frees it last. Hooks may change the very tree being
 * walked, so the walks hold refs and read the flags again as they go.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <exception>
#include <string>
#include <vector>

namespace engine {
namespace {

// Appends an object before its children, so a walk over the result wakes parents first.
void CollectSubtree(SceneObject& object, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectSubtree(object.Child(i), out);
}

// A snapshot, so hooks may add or remove components during the walk; those added meanwhile are not
// visited by it.
std::vector<Ref<Component>> ComponentsOf(const SceneObject& object) {
    std::vector<Ref<Component>> components;
    components.reserve(object.ComponentCount());
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        components.emplace_back(&object.ComponentAt(i));
    return components;
}

// Uses TryCurrent so that components can also be torn down when there is no engine.
void StopRoutinesOf(Component& component) {
    if (Engine* engine = Engine::TryCurrent())
        engine->Routines().StopAll(component);
}

} // namespace

// Only schedules. An object whose destruction has begun is ignored; a component is passed on
// without such a test.
void Destroy(Object* target) {
    if (!target)
        return;
    if (auto* object = dynamic_cast<SceneObject*>(target); object && object->IsBeingDestroyed())
        return;
    Engine::Current().ScheduleDestroy(*target);
}

void DestroyImmediate(Object* target) {
    if (!target)
        return;
    if (auto* object = dynamic_cast<SceneObject*>(target))
        Lifecycle::DestroyNow(*object);
    else if (auto* component = dynamic_cast<Component*>(target))
        Lifecycle::DestroyNow(*component);
    else if (ResourceStore* store = ResourceStore::TryCurrent())
        store->Unload(target); // refuses, with an error, what the store does not own
    else
        Log::Error("DestroyImmediate: a " + TypeRegistry::ClassNameOf(typeid(*target)) +
                   " is neither a scene object, a component nor an asset of a resource store; left alone");
}

// Pre-order over a snapshot of refs: a hook that destroys, moves or re-activates objects of the subtree is
// seen by the checks below instead of invalidating the walk.
void Lifecycle::RefreshActivation(SceneObject& root) {
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(root, subtree);
    for (std::size_t index = 0; index < subtree.size(); ++index) {
        // A copy, not a reference: the insert below may reallocate the vector while this ref is
        // still needed.
        const Ref<SceneObject> ref = subtree[index];
        SceneObject* object = ref.Get();
        if (!object)
            continue;
        const bool active = object->ComputeActiveInHierarchy();
        // Skips this object alone; its descendants have their own entries and are compared in
        // turn.
        if (active == object->_activeInHierarchy)
            continue;
        // Children still to be built are made while their parent is inactive, so nothing of them wakes before
        // it; they are the parent's first children and wake right after it, before the children it had.
        if (active && object->HasDeferredChildren()) {
            // With 2 children before and 3 built, the count is 5 and the loop below takes indices
            // 0 to 2, the new ones, as the builder puts them first.
            const std::size_t before = object->ChildCount();
            object->BuildDeferredChildren();
            object = ref.Get();
            if (!object)
                continue;
            std::vector<Ref<SceneObject>> built;
            for (std::size_t i = 0; i + before < object->ChildCount(); ++i)
                CollectSubtree(object->Child(i), built);
            subtree.insert(subtree.begin() + static_cast<std::ptrdiff_t>(index) + 1, built.begin(), built.end());
            if (object->ComputeActiveInHierarchy() != active)
                continue;
        }
        // Set before the hooks run, because RefreshComponent and StartRoutine both test it: Awake
        // can start a routine, OnDisable cannot.
        object->_activeInHierarchy = active;
        for (const Ref<Component>& componentRef : ComponentsOf(*object)) {
            // A hook may have destroyed the object, or just this component.
            object = ref.Get();
            Component* component = componentRef.Get();
            if (!object)
                break;
            if (!component)
                continue;
            if (active) {
                // A hook of an earlier component may have switched the object off again; the rest
                // are then not woken.
                if (!object->_activeInHierarchy)
                    break;
                RefreshComponent(*component);
            } else if (!component->_enableCalled || Disable(*component)) {
                // Also reached by a component that was already disabled: no OnDisable is due, but
                // its routines may still be running.
                StopRoutinesOf(*component);
            }
        }
    }
}

// Brings one component in line with its flags, for RefreshActivation and SetEnabled alike. _awoken
// and _enableCalled record what was already called, so a repeated refresh with nothing changed
// calls no hook.
void Lifecycle::RefreshComponent(Component& component) {
    SceneObject& object = *component._owner;
    if (!object._activeInHierarchy || component._destroying)
        return;
    if (!component._awoken) {
        // Set before the call, so a refresh from inside Awake does not run it again. An Awake that
        // calls SetEnabled(false) leaves _enabled and _enableCalled both false, and no OnEnable
        // follows.
        component._awoken = true;
        if (!Invoke(component, "Awake", [&] { component.Awake(); }))
            return;
    }
    if (!object._activeInHierarchy || component._destroying)
        return;
    if (component._enabled && !component._enableCalled)
        Enable(component);
    else if (!component._enabled && component._enableCalled)
        Disable(component);
}

void Lifecycle::Enable(Component& component) {
    // Set before the hook, so SetEnabled(false) inside OnEnable finds something to undo and calls
    // OnDisable at once. Start may still be queued after that; RunStart checks again.
    component._enableCalled = true;
    if (Invoke(component, "OnEnable", [&] { component.OnEnable(); }) && !component._started)
        Engine::Current().QueueStart(component);
}

bool Lifecycle::Disable(Component& component) {
    component._enableCalled = false;
    return Invoke(component, "OnDisable", [&] { component.OnDisable(); });
}

// The state is tested when the turn comes, not when queued: a component disabled since then is
// passed over and queued afresh by its next Enable, and one queued twice starts once.
void Lifecycle::RunStart(Component& component) {
    if (component._started || !IsCallableBeforeStart(component))
        return;
    component._started = true;
    Invoke(component, "Start", [&] { component.Start(); });
}

// Reads _enableCalled rather than _enabled, so it follows the hooks actually called and not the
// wish.
bool Lifecycle::IsCallableBeforeStart(const Component& component) {
    return component._enableCalled && !component._destroying && component._owner->_activeInHierarchy;
}

// The Call functions below all ask this, so focus and pause changes do not reach a component that
// has not started either.
bool Lifecycle::IsCallable(const Component& component) {
    return component._started && IsCallableBeforeStart(component);
}

bool Lifecycle::IsStarted(const Component& component) {
    return component._started;
}

void Lifecycle::CallFixedUpdate(Component& component) {
    if (IsCallable(component))
        Invoke(component, "FixedUpdate", [&] { component.FixedUpdate(); });
}

void Lifecycle::CallUpdate(Component& component) {
    if (IsCallable(component))
        Invoke(component, "Update", [&] { component.Update(); });
}

void Lifecycle::CallLateUpdate(Component& component) {
    if (IsCallable(component))
        Invoke(component, "LateUpdate", [&] { component.LateUpdate(); });
}

void Lifecycle::CallFrameRendered(Component& component) {
    if (IsCallable(component))
        Invoke(component, "OnFrameRendered", [&] { component.OnFrameRendered(); });
}

void Lifecycle::CallApplicationFocus(Component& component, bool hasFocus) {
    if (IsCallable(component))
        Invoke(component, "OnApplicationFocus", [&] { component.OnApplicationFocus(hasFocus); });
}

void Lifecycle::CallApplicationPause(Component& component, bool paused) {
    if (IsCallable(component))
        Invoke(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); });
}

// Call only while an exception is being handled: the bare throw raises it again to learn its type,
// and with none in flight it would terminate the program.
void Lifecycle::ReportException(Component& component, std::string_view hook) {
    std::string reason;
    try {
        throw;
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "unknown exception";
    }
    Log::Error("Exception in " + std::string(hook) + " of " + component.TypeName() + " on '" +
               component.GetSceneObject().Path() + "': " + reason);
}

// For failures that belong to no component; it needs an exception in flight just the same.
void Lifecycle::ReportException(std::string_view what) {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("Exception in " + std::string(what) + ": " + error.what());
    } catch (...) {
        Log::Error("Exception in " + std::string(what) + ": unknown exception");
    }
}

// Marks the whole subtree before any destroy hook runs, so a hook that destroys an object in it
// again is ignored.
void Lifecycle::MarkDestroying(SceneObject& object) {
    object._destroying = true;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        MarkDestroying(object.Child(i));
}

// Children before parents, so a parent's OnDestroy still finds nothing half-gone above it. A component whose
// OnDisable is still due (its object left the hierarchy while one of its hooks was running) gets it first.
void Lifecycle::RunDestroyHooks(SceneObject& object) {
    std::vector<Ref<SceneObject>> children;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        children.emplace_back(&object.Child(i));
    for (const Ref<SceneObject>& child : children)
        if (SceneObject* alive = child.Get())
            RunDestroyHooks(*alive);
    for (const Ref<Component>& ref : ComponentsOf(object)) {
        Component* component = ref.Get();
        // A component already marked gets its hooks from the call that marked it, which may be
        // further up the stack.
        if (!component || component->_destroying)
            continue;
        // From here RefreshComponent turns the component away, so enabling it in one of its last
        // hooks brings no new OnEnable.
        component->_destroying = true;
        if (component->_enableCalled && !Disable(*component))
            continue;
        StopRoutinesOf(*component);
        if (component->_awoken)
            Invoke(*component, "OnDestroy", [&] { component->OnDestroy(); });
    }
}

// The object stays busy through its hooks, so a hook that destroys an ancestor waits until this destroy is done;
// it is freed only after, once the ancestor may have taken it along.
void Lifecycle::DestroyNow(SceneObject& object) {
    // A postponed object is not marked yet, so the later call passes the _destroying test.
    if (object._destroying || BusyObjects::Postpone(object))
        return;
    Ref<SceneObject> ref(&object);
    {
        const BusyObjects::Scope destroying(object);
        MarkDestroying(object);
        RefreshActivation(object);
        RunDestroyHooks(object);
    }
    if (SceneObject* alive = ref.Get())
        alive->DetachSelf().reset();
}

void Lifecycle::DestroyNow(Component& component) {
    if (component._destroying || BusyObjects::Postpone(component))
        return;
    Ref<Component> ref(&component);
    {
        const BusyObjects::Scope destroying(component);
        component._destroying = true;
        if (component._enableCalled)
            Disable(component);
        StopRoutinesOf(component);
        if (component._awoken)
            Invoke(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    // Ending the scope may already have freed the component. If its OnDestroy destroys its own
    // object, that waits for the scope, then takes the component along, and the ref is null here.
    if (Component* alive = ref.Get())
        alive->_owner->RemoveComponent(*alive);
}

} // namespace engine
