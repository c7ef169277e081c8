#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pages/ObjectToAttach.h"

#include <string>
#include <vector>

namespace BrightloomLib {

// One image that a page's resource settings load while the page is shown, and where it goes.
struct AssetToLoad {
    std::vector<ObjectToAttach> ObjectsToLoading;
    std::vector<engine::Ref<engine::SceneObject>> AdditionalSceneObjects;
    // Resource path of the image, with extension.
    std::string Path;
    engine::Ref<engine::Texture> LoadedTexture;
    // Editor display state only.
    bool IsExpandedInInspector = false;

    // The directory of Path, "/", the file name without extension; every directory separator becomes "/", so the
    // result is a resource path whatever the platform wrote.
    std::string PathWithoutExtension() const;
};

} // namespace BrightloomLib
