#pragma once

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

#include <string>

namespace engine {

class SceneObject;
class Transform;
template <class T>
class TypeBuilder;

// Behaviour attached to a scene object. The engine calls the hooks below with the usual semantics: Awake once
// when the object is first active in the hierarchy (even while the component is disabled), OnEnable/OnDisable on
// every change of "enabled and active in the hierarchy", Start once before the first FixedUpdate or Update, and
// OnDestroy when a component that was awoken is destroyed. Inactive objects and disabled components get no calls.
// An exception thrown from a hook is caught by the engine, logged with the object's path, and the frame goes on.
// Components are owned by their scene object; refer to them across frames through Ref<T>. Main thread only.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_owner; }
    // False only for a component that was made but never added to an object.
    bool HasSceneObject() const { return _owner != nullptr; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a frame-stepped routine owned by this component; it runs at once up to its first wait. Routines stop
    // when the object is deactivated or destroyed (disabling the component alone does not stop them). Starting
    // on an inactive object logs an error and does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The registered type name (as scene files write it), or the C++ class name for unregistered types.
    virtual std::string TypeName() const;

    static void Reflect(TypeBuilder<Component>& type);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnFrameRendered() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class SceneObject;
    friend class Lifecycle;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;
    bool _destroying = false;
};

} // namespace engine
