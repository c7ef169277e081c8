#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <concepts>

namespace engine {

// Deep-copies `original` and its subtree through the type registry (TypeRegistry::Global): each component is
// made by its type's factory and gets the original's settings; references into the original's tree (objects,
// transforms, components, and such elements of lists) are remapped to the copy's counterparts, references
// outside it are kept. Names, layers, active and enabled flags and local transforms are copied; private state
// starts as constructed. The copy goes under `parent`, or to the root of the live scene when it is null; with
// `worldPositionStays` it keeps the original's world pose, otherwise its local one. An active copy in the live
// scene gets Awake/OnEnable before this returns; when those destroy it, it goes at the end of the frame, so the
// returned reference is valid until then. The copy is owned by its parent (or scene). Throws
// ReflectionError, creating nothing, when a component's type is unregistered or abstract. Main thread only.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool worldPositionStays = false);
// Copies the component's object as above and returns the copy's component at the same place.
Component& Instantiate(const Component& original, SceneObject* parent = nullptr, bool worldPositionStays = false);

template <class T>
requires(std::derived_from<T, Component> &&
         !std::same_as<T, Component>) T& Instantiate(const T& original, SceneObject* parent = nullptr,
                                                     bool worldPositionStays = false) {
    return static_cast<T&>(Instantiate(static_cast<const Component&>(original), parent, worldPositionStays));
}

} // namespace engine
