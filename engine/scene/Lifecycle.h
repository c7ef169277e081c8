#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/BusyObjects.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace engine {

class Object;
class SceneObject;

// Destroys a scene object (with its subtree) or a component at the end of the current frame; outside a running
// frame loop it happens at the end of the next frame. The target stays alive and in place until then; its refs
// read null afterwards. Destroying something twice, or null, has no further effect.
void Destroy(Object* target);
// Destroys now: OnDisable and OnDestroy run before this returns, and refs read null at once. Two exceptions keep
// running code safe: while a hook or routine of the target (or of anything below it) runs, the destroy happens as
// soon as that code returns; and when AddComponent or Instantiate is what woke the target, at the end of the frame,
// so the reference they return stays valid until then. An asset goes to the resource store's Unload; anything else
// (an object the engine does not own) is refused with an error and left alone.
void DestroyImmediate(Object* target);

// The engine's calls into code it does not own. Every call (hooks, routine bodies and conditions, phase subscribers,
// messages to components) goes through Invoke, which catches and logs what it throws, so that one faulty component
// cannot stop the frame, and marks the component busy meanwhile (see BusyObjects).
class Lifecycle {
public:
    // Brings the activation state of `root` and its subtree in line with their active flags, calling Awake,
    // OnEnable and OnDisable as needed. Safe against hooks that change the tree while it runs.
    static void RefreshActivation(SceneObject& root);
    // Called when a component is attached or its enabled flag changes.
    static void RefreshComponent(Component& component);
    static void RunStart(Component& component);
    static void DestroyNow(SceneObject& object);
    static void DestroyNow(Component& component);

    // Returns whether the component is still alive once the call and the destroys it asked for are done; when it
    // is not, the caller must not touch it again.
    template <class F>
    static bool Invoke(Component& component, std::string_view hook, F&& call) {
        const Ref<Component> ref(&component);
        {
            const BusyObjects::Scope running(component);
            try {
                call();
            } catch (...) {
                ReportException(component, hook);
            }
        }
        return static_cast<bool>(ref);
    }
    // The same boundary for code that no component owns (a callable subscriber of a frame phase).
    template <class F>
    static void InvokeUnowned(std::string_view what, F&& call) {
        try {
            call();
        } catch (...) {
            ReportException(what);
        }
    }

    // Hook dispatch used by the frame loop; each checks that the component may still be called.
    static void CallFixedUpdate(Component& component);
    static void CallUpdate(Component& component);
    static void CallLateUpdate(Component& component);
    static void CallFrameRendered(Component& component);
    static void CallApplicationFocus(Component& component, bool hasFocus);
    static void CallApplicationPause(Component& component, bool paused);
    static bool IsStarted(const Component& component);
    static bool IsCallable(const Component& component);
    static bool IsCallableBeforeStart(const Component& component);

private:
    static void ReportException(Component& component, std::string_view hook);
    static void ReportException(std::string_view what);
    static void Enable(Component& component);
    static bool Disable(Component& component);
    static void MarkDestroying(SceneObject& object);
    static void RunDestroyHooks(SceneObject& object);
};

} // namespace engine
