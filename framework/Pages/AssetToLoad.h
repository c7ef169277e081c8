#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pages/ObjectToAttach.h"

#include <string>
#include <vector>

namespace engine {
template <class T>
class RecordBuilder;
}

namespace BrightloomLib {

// One image that a page's resource settings load while the page is shown, and where it goes.
struct AssetToLoad {
    std::vector<ObjectToAttach> ObjectsToLoading;
    std::vector<engine::Ref<engine::SceneObject>> AdditionalSceneObjects;
    // Resource path of the image, with extension.
    std::string Path;
    // Held while loaded, so unloading unused assets keeps it while the page is shown; run-time state, neither
    // copied nor written to scene files.
    engine::AssetRef<engine::Texture> LoadedTexture;
    // Editor display state only.
    bool IsExpandedInInspector = false;

    // The directory of Path, "/", the file name without extension; every directory separator becomes "/", so the
    // result is a resource path whatever the platform wrote.
    std::string PathWithoutExtension() const;

    static void Reflect(engine::RecordBuilder<AssetToLoad>& type);
};

} // namespace BrightloomLib
