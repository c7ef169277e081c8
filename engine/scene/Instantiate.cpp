/*
 * Copies a subtree in passes inside a staging scene: deferred children are built and component
 * types checked, then all objects and components are made, then settings are copied with their
 * references remapped, and only then does the copy move to its parent or the live scene. The map
 * filled while the tree is made serves the settings pass, since a field may refer to something
 * that comes later in the tree. Both overloads take this path; the component one also looks up its
 * counterpart in the map.
 */
#include "engine/scene/Instantiate.h"

#include "engine/reflection/ReflectionError.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/BusyObjects.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/ObjectProperties.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

// A pair whose settings are still to be copied, along with the type CopyTree found, so the
// settings pass needs no second lookup.
struct ComponentCopy {
    const Component* Original;
    Component* Copy;
    const TypeInfo* Type;
};

// Covers the whole subtree before the first object is made, which is why CopyTree can use each
// type and its factory without testing them.
void CheckCloneable(const TypeRegistry& registry, const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        const TypeInfo* type = registry.TypeOf(component);
        if (!type || type->IsAbstract())
            throw ReflectionError("cannot instantiate '" + object.Path() + "': component " + component.TypeName() +
                                  (type ? " is abstract" : " is not registered"));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CheckCloneable(registry, object.Child(i));
}

// Only the top call has a null copyParent and creates in staging; the recursive calls put each
// child under the copy of its own parent. Every object and component made is entered in the map.
SceneObject& CopyTree(const TypeRegistry& registry, const SceneObject& original, SceneObject* copyParent,
                      Scene& staging, CopyMap& copies, std::vector<ComponentCopy>& components) {
    SceneObject& copy =
        copyParent ? SceneObject::Create(original.Name(), copyParent) : SceneObject::CreateIn(staging, original.Name());
    copies.emplace(&original, &copy);
    for (const ObjectProperty& property : ObjectProperties())
        property.Set(copy, property.Get(original));
    for (std::size_t i = 0; i < original.ComponentCount(); ++i) {
        const Component& component = original.ComponentAt(i);
        const TypeInfo* type = registry.TypeOf(component);
        std::unique_ptr<Component> made = type->Create();
        // Set while the component has no owner, so it changes the flag without reaching Lifecycle.
        made->SetEnabled(component.Enabled());
        Component& added = copy.AddComponent(std::move(made));
        copies.emplace(&component, &added);
        components.push_back({&component, &added, type});
    }
    for (std::size_t i = 0; i < original.ChildCount(); ++i)
        CopyTree(registry, original.Child(i), &copy, staging, copies, components);
    return copy;
}

// An original without an entry is returned as it is, which keeps null references and those that
// point outside the tree.
template <class T>
T* Counterpart(const CopyMap& copies, T* original) {
    const auto found = copies.find(original);
    return found == copies.end() ? original : static_cast<T*>(found->second);
}

// Recurses through lists and records, so a reference nested in either is found; other kinds of
// value stay as they are. If A was copied to A2 and B is outside the tree, a list of A and B
// becomes A2 and B.
void Remap(FieldValue& value, const CopyMap& copies) {
    if (auto* object = value.TryGet<Ref<SceneObject>>())
        *object = Ref<SceneObject>(Counterpart(copies, object->Get()));
    else if (auto* transform = value.TryGet<TransformRef>())
        *transform = TransformRef(Ref<SceneObject>(Counterpart(copies, transform->Object().Get())));
    else if (auto* component = value.TryGet<Ref<Component>>())
        *component = Ref<Component>(Counterpart(copies, component->Get()));
    else if (auto* list = value.TryGet<FieldList>())
        for (FieldValue& item : *list)
            Remap(item, copies);
    else if (auto* record = value.TryGet<FieldRecord>())
        for (FieldValue& item : record->Values)
            Remap(item, copies);
}

// Built in a scene that is never live, so no hook runs before every reference is in place.
SceneObject& CopyInto(const SceneObject& original, Scene& staging, bool worldPositionStays, CopyMap& copies) {
    const TypeRegistry& registry = TypeRegistry::Global();
    // Children still to be built are part of what is copied; building them changes no field the copy reads.
    const_cast<SceneObject&>(original).BuildAllDeferredChildren();
    CheckCloneable(registry, original);
    std::vector<ComponentCopy> components;
    SceneObject& copy = CopyTree(registry, original, nullptr, staging, copies, components);
    // The copy has no parent yet, so the original's world pose can be written as its local one. An
    // original at local x 2 under an unrotated, unscaled parent at x 10 gives a copy at 12, which
    // SetParent is then asked to keep.
    if (worldPositionStays) {
        const Transform& from = original.GetTransform();
        copy.GetTransform().SetLocalPosition(from.Position());
        copy.GetTransform().SetLocalRotation(from.Rotation());
        copy.GetTransform().SetLocalScale(from.LossyScale());
    }
    for (const ComponentCopy& pair : components)
        for (const FieldInfo* field : pair.Type->Settings()) {
            FieldValue value = field->Get(*pair.Original);
            Remap(value, copies);
            if (!field->Set(*pair.Copy, value))
                throw FieldTypeMismatch(pair.Type->Name(), field->Name, field->Type.ToString(), value.ToDebugString());
        }
    return copy;
}

// The copy wakes here. What is handed back stays busy meanwhile, so a hook that destroys it leaves it to the end
// of the frame and the returned reference holds.
void Place(SceneObject& copy, SceneObject* parent, bool worldPositionStays, Object& returned) {
    const BusyObjects::Scope placing(returned, BusyObjects::Release::EndOfFrame);
    if (parent)
        copy.SetParent(parent, worldPositionStays);
    else
        copy.MoveToScene(Engine::Current().LiveScene());
}

} // namespace

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
    CopyMap copies;
    Scene staging("Instantiate", false);
    SceneObject& copy = CopyInto(original, staging, worldPositionStays, copies);
    Place(copy, parent, worldPositionStays, copy);
    return copy;
}

Component& Instantiate(const Component& original, SceneObject* parent, bool worldPositionStays) {
    CopyMap copies;
    Scene staging("Instantiate", false);
    SceneObject& copy = CopyInto(original.GetSceneObject(), staging, worldPositionStays, copies);
    // Found for every component of the object, as CopyTree maps them all.
    auto& component = *static_cast<Component*>(copies.at(&original));
    Place(copy, parent, worldPositionStays, component);
    return component;
}

} // namespace engine
