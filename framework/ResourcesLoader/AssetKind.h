#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetTypes.h"
#include "engine/scene/SceneObject.h"

#include <string_view>

namespace BrightloomLib {

// The registered asset type name that loads a T: the class's own AssetTypeName, or the engine's names for the
// classes that have none. Template objects are prefabs.
template <class T>
constexpr std::string_view AssetKind() {
    if constexpr (engine::NamedAssetType<T>)
        return T::AssetTypeName;
    else if constexpr (std::is_same_v<T, engine::Texture>)
        return "Texture";
    else if constexpr (std::is_same_v<T, engine::AudioClip>)
        return "AudioClip";
    else {
        static_assert(std::is_same_v<T, engine::SceneObject>, "no asset type loads this class");
        return "Prefab";
    }
}

} // namespace BrightloomLib
