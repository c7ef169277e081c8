/*
 * Clones a hint template together with the node it moves and returns the hint found inside the
 * copy. CreateHint chooses the template by its exact type and leaves the copying to
 * CloneMovedNode.
 */
#include "framework/HandHint/HandHintFactory.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace BrightloomLib {

void HandHintFactory::Reflect(engine::TypeBuilder<HandHintFactory>& type) {
    type.Field("HintsTemplates", &HandHintFactory::HintsTemplates);
}

HandHintBase* HandHintFactory::CloneMovedNode(const HandHintBase& hint, const std::type_info& type) {
    // The parent is what a hint moves, so a copy of the hint's object alone would move this
    // factory's node instead.
    const engine::SceneObject* moved = hint.GetSceneObject().Parent();
    const engine::SceneObject& original = moved ? *moved : hint.GetSceneObject();
    engine::SceneObject& copy = engine::Instantiate(original, &GetSceneObject(), false);
    copy.GetTransform().SetLocalScale(engine::Vector3::One());
    copy.GetTransform().SetLocalPosition(engine::Vector3::Zero());
    // Templates are kept switched off; their copies are meant to run.
    copy.SetActive(true);
    // The copied node may hold several hints; the first of exactly the requested type is returned.
    for (HandHintBase* candidate : copy.GetComponentsInChildren<HandHintBase>(true)) {
        if (typeid(*candidate) == type)
            return candidate;
    }
    return nullptr;
}

} // namespace BrightloomLib
