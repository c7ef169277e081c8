/*
 * Turns an image's file path into a resource path and registers the fields of the record.
 */
#include "framework/Pages/AssetToLoad.h"

#include "engine/reflection/TypeBuilder.h"

#include <algorithm>

namespace BrightloomLib {

std::string AssetToLoad::PathWithoutExtension() const {
    std::string path = Path;
    // Comes first, so the search below finds the last separator of either kind.
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched in the name only, so a dot in a directory is kept: "a.b\c.png" gives "a.b/c".
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    return directory + "/" + name;
}

void AssetToLoad::Reflect(engine::RecordBuilder<AssetToLoad>& type) {
    type.Field("ObjectsToLoading", &AssetToLoad::ObjectsToLoading)
        .Field("AdditionalSceneObjects", &AssetToLoad::AdditionalSceneObjects)
        .Field("Path", &AssetToLoad::Path)
        .Field("IsExpandedInInspector", &AssetToLoad::IsExpandedInInspector);
}

} // namespace BrightloomLib
