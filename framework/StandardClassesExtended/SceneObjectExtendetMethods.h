#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <concepts>

namespace BrightloomLib {

// Helpers the framework and the game use to add and remove scene objects. All accept null and then do nothing
// (returning null). Main thread only.
class SceneObjectExtendetMethods {
public:
    // Clones `templateObject` (at the root of the live scene, where an active clone wakes); when the clone and
    // `parent` both exist, moves it under `parent` (keeping its world position with `worldPositionStays`), then
    // resets its local position to zero, rotation to identity and scale to one and gives it the parent's layer.
    // Returns the clone, owned by the scene tree.
    static engine::SceneObject* AddChild(engine::SceneObject* parent, const engine::SceneObject* templateObject,
                                         bool worldPositionStays = false);

    // AddChild for a template given by one of its components; returns the clone's component at the same place.
    static engine::Component* AddChildByComponent(engine::SceneObject* parent,
                                                  const engine::Component* templateComponent,
                                                  bool worldPositionStays = false);
    template <class T>
    requires std::derived_from<T, engine::Component>
    static T* AddChildByComponent(engine::SceneObject* parent, const T* templateComponent,
                                  bool worldPositionStays = false) {
        return static_cast<T*>(
            AddChildByComponent(parent, static_cast<const engine::Component*>(templateComponent), worldPositionStays));
    }

    // Outside play mode (Engine::IsPlaying false) destroys at once; in play mode a scene object is first detached
    // from its parent (so its old parent no longer counts it) and destroyed at the end of the frame.
    static void Destroy(engine::Object* object);
    // Destroys the first direct child of `root` that is `child`.
    static void Remove(engine::SceneObject* root, engine::SceneObject* child);
    // Destroys the children of `object` until it has none. Terminates in play mode too: Destroy detaches each
    // child at once, so the next first child is a new one.
    static void RemoveAllChild(engine::SceneObject* object);
};

} // namespace BrightloomLib
