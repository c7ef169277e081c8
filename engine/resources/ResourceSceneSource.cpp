/*
 * Feeds scene and prefab text to the scene loader from a resource store, looking up each path by
 * the prefab type's rules, scenes included.
 */
#include "engine/resources/ResourceSceneSource.h"

#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"

namespace engine {

std::optional<std::string> ResourceSceneSource::Read(std::string_view path) {
    const auto bytes = _store.ReadFile(path, Prefab::AssetTypeName);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string ResourceSceneSource::DisplayName(std::string_view path) const {
    return "resource " + std::string(path);
}

} // namespace engine
