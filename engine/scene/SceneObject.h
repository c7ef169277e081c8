#pragma once

#include "engine/core/Object.h"
#include "engine/scene/ChildList.h"
#include "engine/scene/Component.h"
#include "engine/scene/DeferredChildren.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// A node of the scene tree: a name, a layer, an active flag, one Transform and a list of components. It owns its
// children and its components. Create objects with SceneObject::Create; remove them with Destroy or
// DestroyImmediate (engine/scene/Lifecycle.h). Main thread only.
class SceneObject final : public Object {
public:
    // Creates an object under `parent`, or as a root of the current engine's live scene when `parent` is null.
    // The returned reference is owned by the tree; keep a Ref<SceneObject> across frames.
    static SceneObject& Create(std::string name = "SceneObject", SceneObject* parent = nullptr);
    // Creates a root object of the given scene (the live scene or a prefab store).
    static SceneObject& CreateIn(Scene& scene, std::string name = "SceneObject");

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    // True when this object and all its ancestors are active and the object is in a live scene.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }

    SceneObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.Size(); }
    SceneObject& Child(std::size_t index) const { return _children.At(index); }
    // Moves this object under `parent` (null: a root of its scene) as the last child. With `worldPositionStays`
    // the world position, rotation and scale are kept, otherwise the local ones. Refuses (with an error log) to
    // make an object its own ancestor.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // Makes this object a root of `scene` (the live scene, the prefab store or a staging scene), keeping its world
    // position, rotation and scale; moving into or out of the live scene runs the activation hooks.
    void MoveToScene(Scene& scene);
    bool IsChildOf(const SceneObject& ancestor) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    // Leaves this object's children to `builder`, which makes them before the object is first active in the
    // hierarchy or copied (Instantiate), or at BuildDeferredChildren. Until then ChildCount, Find and the
    // GetComponent*InChildren calls do not see them.
    void DeferChildren(std::unique_ptr<DeferredChildren> builder) { _deferredChildren = std::move(builder); }
    bool HasDeferredChildren() const { return _deferredChildren != nullptr; }
    // Builds the children left to a builder now, once; nothing when there are none.
    void BuildDeferredChildren();
    // The same for this object and every descendant, those just built included.
    void BuildAllDeferredChildren();

    // Finds a descendant by a relative path of names separated by '/', inactive ones included.
    SceneObject* Find(std::string_view path) const;
    // Names from the scene root down to this object, separated by '/'; used in logs.
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AddComponent(std::move(component));
        return added;
    }
    // Takes ownership of a component (the reflection factory uses this), wakes it when the object is active. The
    // reference returned is valid until the end of the frame even when the component's Awake or OnEnable destroyed
    // it (or its object); keep a Ref<T> to know.
    Component& AddComponent(std::unique_ptr<Component> component);

    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                found.push_back(match);
        return found;
    }
    // This object first, then its descendants depth first; inactive objects only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (auto* found = GetComponent<T>())
            return found;
        for (const auto& child : _children)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->_parent)
            if (auto* found = object->GetComponent<T>())
                return found;
        return nullptr;
    }

    bool IsBeingDestroyed() const { return _destroying; }

private:
    friend class ChildList;
    friend class Scene;
    friend class Lifecycle;
    friend class Transform;

    SceneObject(std::string name, Scene* scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy)
            return;
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                found.push_back(match);
        for (const auto& child : _children)
            child->CollectInChildren(found, includeInactive);
    }

    bool ComputeActiveInHierarchy() const;
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<SceneObject> DetachSelf();
    void RemoveComponent(Component& component);

    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    Transform _transform;
    ChildList _children;
    // Where this object sits in its parent's children or its scene's roots.
    std::size_t _slot = 0;
    std::vector<std::unique_ptr<Component>> _components;
    std::unique_ptr<DeferredChildren> _deferredChildren;
};

} // namespace engine
