#pragma once

#include <string_view>

namespace engine {

class Component;
class Object;
class SceneObject;

// Destroys a scene object (with its subtree) or a component at the end of the current frame; outside a running
// frame loop it happens at the end of the next frame. The target stays alive and in place until then; its refs
// read null afterwards. Destroying something twice, or null, has no further effect.
void Destroy(Object* target);
// Destroys now: OnDisable and OnDestroy run before this returns, and refs read null at once.
void DestroyImmediate(Object* target);

// The engine's calls into components. Every hook is called through Invoke, which catches and logs what a hook
// throws, so that one faulty component cannot stop the frame.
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

    template <class F>
    static void Invoke(Component& component, std::string_view hook, F&& call) {
        try {
            call();
        } catch (...) {
            ReportException(component, hook);
        }
    }
    static void ReportException(Component& component, std::string_view hook);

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
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void MarkDestroying(SceneObject& object);
    static void RunDestroyHooks(SceneObject& object);
};

} // namespace engine
