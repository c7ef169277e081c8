/*
 * Builds and rearranges the tree of scene objects, in which a parent's child list or a scene's
 * root list owns each node. Creating, reparenting and moving between scenes share one order: put
 * the owning pointer in its new list, set the parent and scene pointers, then let
 * Lifecycle::RefreshActivation run hooks on a tree that is already consistent. Moves also mark the
 * transform changed before that refresh, so hooks read current world values. Lookups walk the same
 * parent and child links.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Divides per axis and gives 0 where the divisor is 0, so a flattened parent axis yields no
// infinity: (4, 6, 2) by (2, 0, 1) gives (2, 0, 2).
Vector3 SafeDivide(Vector3 value, Vector3 by) {
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {divide(value.x, by.x), divide(value.y, by.y), divide(value.z, by.z)};
}

} // namespace

SceneObject::SceneObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene), _transform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    if (!parent)
        return CreateIn(Engine::Current().LiveScene(), std::move(name));
    std::unique_ptr<SceneObject> created(new SceneObject(std::move(name), parent->_scene));
    SceneObject& object = *created;
    object._parent = parent;
    parent->_children.PushBack(std::move(created));
    // Comes after linking because activation depends on the parent pointer, and hooks that run
    // here may look the object up in the tree.
    Lifecycle::RefreshActivation(object);
    return object;
}

SceneObject& SceneObject::CreateIn(Scene& scene, std::string name) {
    std::unique_ptr<SceneObject> created(new SceneObject(std::move(name), &scene));
    SceneObject& object = *created;
    scene._roots.PushBack(std::move(created));
    Lifecycle::RefreshActivation(object);
    return object;
}

// Reads the parent's cached flag instead of walking up, so a parent's flag must be brought up to
// date before its children's.
bool SceneObject::ComputeActiveInHierarchy() const {
    if (!_activeSelf || _destroying || !_scene || !_scene->IsLive())
        return false;
    return !_parent || _parent->_activeInHierarchy;
}

void SceneObject::SetActive(bool active) {
    if (active == _activeSelf)
        return;
    _activeSelf = active;
    Lifecycle::RefreshActivation(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot make '" + Path() + "' a child of its own descendant '" + parent->Path() + "'");
        return;
    }
    if (_destroying || (parent && parent->_destroying))
        return;

    // Read before detaching, since these values come from the current parent chain and would be
    // lost once `_parent` changes.
    const Vector3 worldPosition = _transform.Position();
    const Quaternion worldRotation = _transform.Rotation();
    const Vector3 worldScale = _transform.LossyScale();

    std::unique_ptr<SceneObject> self = DetachSelf();
    _parent = parent;
    if (parent) {
        parent->_children.PushBack(std::move(self));
        SetSceneRecursive(parent->_scene);
    } else {
        _scene->_roots.PushBack(std::move(self));
    }

    // Solves for the local values that give the same world values under the new parent. With an
    // unrotated parent at x = 10 and scale 2, world x = 14 and scale 1 become local x = 2 and
    // scale 0.5. The fields are written directly so that the subtree is marked once, below.
    if (worldPositionStays) {
        if (parent) {
            const Transform& parentTransform = parent->_transform;
            _transform._localPosition = parentTransform.InverseTransformPoint(worldPosition);
            _transform._localRotation = Quaternion::Inverse(parentTransform.Rotation()) * worldRotation;
            _transform._localScale = SafeDivide(worldScale, parentTransform.LossyScale());
        } else {
            _transform._localPosition = worldPosition;
            _transform._localRotation = worldRotation;
            _transform._localScale = worldScale;
        }
    }
    // Needed even when the local values are kept, because the chain above has changed and cached
    // matrices in the subtree are stale.
    _transform.MarkChanged();
    Lifecycle::RefreshActivation(*this);
}

void SceneObject::MoveToScene(Scene& scene) {
    if (_destroying || (!_parent && _scene == &scene))
        return;
    // Becoming a root of the old scene first turns the world values into local ones, which then
    // hold in any scene.
    if (_parent)
        SetParent(nullptr, true);
    // DetachSelf picks the root list through `_scene`, so the scene pointer may change only after
    // this.
    std::unique_ptr<SceneObject> self = DetachSelf();
    scene._roots.PushBack(std::move(self));
    SetSceneRecursive(&scene);
    _transform.MarkChanged();
    Lifecycle::RefreshActivation(*this);
}

// The walk starts at the object itself, so an object counts as its own child here.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = this; object; object = object->_parent)
        if (object == &ancestor)
            return true;
    return false;
}

std::size_t SceneObject::SiblingIndex() const {
    return (_parent ? _parent->_children : _scene->_roots).IndexOf(*this);
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    (_parent ? _parent->_children : _scene->_roots).Move(*this, index);
    // Sibling order alters no matrix, but this raises HasChanged across the subtree for code that
    // polls it.
    _transform.MarkChanged();
}

void SceneObject::BuildDeferredChildren() {
    // Taken out first: the build may activate or copy objects, which must not start it again.
    if (std::unique_ptr<DeferredChildren> builder = std::move(_deferredChildren))
        builder->Build(*this);
}

void SceneObject::BuildAllDeferredChildren() {
    BuildDeferredChildren();
    // Weak references are copied first because building one child may add or destroy siblings;
    // destroyed ones read null and are skipped.
    std::vector<Ref<SceneObject>> children;
    for (const auto& child : _children)
        children.emplace_back(child.get());
    for (const Ref<SceneObject>& child : children)
        if (SceneObject* alive = child.Get())
            alive->BuildAllDeferredChildren();
}

// An empty path returns this object. The first child with a matching name is taken without
// backtracking: if two children are named "A", "A/B" searches only the first.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children)
            if (child->_name == name) {
                next = child.get();
                break;
            }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* object = _parent; object; object = object->_parent)
        path = object->_name + "/" + path;
    return path;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added._owner = this;
    _components.push_back(std::move(component));
    // Holds back a destroy requested by the component's own hooks until the end of the frame, so
    // `added` is still valid at the return.
    const BusyObjects::Scope adding(added, BusyObjects::Release::EndOfFrame);
    Lifecycle::RefreshComponent(added);
    return added;
}

// Erasing the owning pointer deletes the component, so the reference passed in dangles afterwards.
// No hooks are called here.
void SceneObject::RemoveComponent(Component& component) {
    std::erase_if(_components, [&component](const auto& owned) { return owned.get() == &component; });
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (const auto& child : _children)
        child->SetSceneRecursive(scene);
}

// Hands ownership to the caller, who must store it, as dropping the result deletes the object.
// `_parent` and `_scene` keep their old values until the caller updates them.
std::unique_ptr<SceneObject> SceneObject::DetachSelf() {
    return (_parent ? _parent->_children : _scene->_roots).Take(*this);
}

} // namespace engine
