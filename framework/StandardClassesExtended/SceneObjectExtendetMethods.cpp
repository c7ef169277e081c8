/*
 * Clones scene objects into a parent and takes them out again. Both ways of adding a child share
 * one placement step, and both ways of removing go through one Destroy, which picks immediate or
 * deferred destruction by play mode.
 */
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Lifecycle.h"

namespace BrightloomLib {
namespace {

// Without a parent the clone keeps the transform and layer it was instantiated with.
void PlaceUnder(engine::SceneObject& clone, engine::SceneObject* parent, bool worldPositionStays) {
    if (!parent)
        return;
    clone.SetParent(parent, worldPositionStays);
    engine::Transform& transform = clone.GetTransform();
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale(engine::Vector3::One());
    clone.SetLayer(parent->Layer());
}

} // namespace

engine::SceneObject* SceneObjectExtendetMethods::AddChild(engine::SceneObject* parent,
                                                          const engine::SceneObject* templateObject,
                                                          bool worldPositionStays) {
    if (!templateObject)
        return nullptr;
    engine::SceneObject& clone = engine::Instantiate(*templateObject);
    PlaceUnder(clone, parent, worldPositionStays);
    return &clone;
}

engine::Component* SceneObjectExtendetMethods::AddChildByComponent(engine::SceneObject* parent,
                                                                   const engine::Component* templateComponent,
                                                                   bool worldPositionStays) {
    if (!templateComponent)
        return nullptr;
    engine::Component& clone = engine::Instantiate(*templateComponent);
    // Places the object that carries the cloned component, since the parent, transform and layer
    // belong to the object.
    PlaceUnder(clone.GetSceneObject(), parent, worldPositionStays);
    return &clone;
}

void SceneObjectExtendetMethods::Destroy(engine::Object* object) {
    if (!object)
        return;
    if (!engine::Engine::Current().IsPlaying()) {
        engine::DestroyImmediate(object);
        return;
    }
    // Only a scene object is detached; a component goes straight to the deferred destroy below.
    // RemoveAllChild counts on the detaching to see its child count fall.
    if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(object))
        sceneObject->SetParent(nullptr);
    engine::Destroy(object);
}

void SceneObjectExtendetMethods::Remove(engine::SceneObject* root, engine::SceneObject* child) {
    if (!root || !child)
        return;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (&root->Child(i) == child) {
            Destroy(child);
            // Stops here because the destroy has just changed the child list that the loop
            // indexes.
            return;
        }
}

void SceneObjectExtendetMethods::RemoveAllChild(engine::SceneObject* object) {
    if (!object)
        return;
    while (object->ChildCount() > 0) {
        // Kept to check that the call shortened the list; a child that stays attached would
        // otherwise keep this loop running forever.
        const std::size_t before = object->ChildCount();
        Destroy(&object->Child(0));
        // A child already being destroyed can be neither detached nor destroyed again; it leaves by itself.
        if (object->ChildCount() >= before)
            return;
    }
}

} // namespace BrightloomLib
