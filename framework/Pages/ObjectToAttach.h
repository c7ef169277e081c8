#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
template <class T>
class RecordBuilder;
}

namespace BrightloomLib {

// One receiver of an image that a page's resource settings load.
struct ObjectToAttach {
    engine::Ref<engine::Component> Component;
    // The receiving field of Component, for components reached by field name.
    std::string FieldName;
    // For a list or array field: the positions that receive the image.
    std::vector<bool> PositionsInCollection;
    std::string SpriteName;
    // A material whose main texture receives the image.
    engine::AssetRef<engine::Material> Material;

    static void Reflect(engine::RecordBuilder<ObjectToAttach>& type);
};

} // namespace BrightloomLib
