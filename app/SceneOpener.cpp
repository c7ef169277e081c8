#include "app/SceneOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/ResourceAssetResolver.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FolderSceneSource.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/storage/FileSystem.h"

#include <optional>
#include <vector>

namespace gridgami::app {
namespace {

// Far beyond any scene the game ships; the bound only stops a device or a mistake being read whole.
constexpr std::size_t MaximumFileSize = engine::FileSystem::DefaultReadLimit;

std::filesystem::path AssetRootOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    const std::string name = folder.filename().string();
    if (name == "scenes" || name == "prefabs")
        return folder.parent_path();
    return folder;
}

} // namespace

std::string SceneOpener::Open(const std::filesystem::path& file, engine::Scene& scene) {
    std::string reason;
    const std::optional<std::string> text = engine::FileSystem::ReadText(file, MaximumFileSize, reason);
    if (!text) {
        const std::string message = "Cannot read the scene file " + file.string() + ": " + reason;
        engine::Log::Error(message);
        return message;
    }
    std::vector<engine::Ref<engine::SceneObject>> previous;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        previous.emplace_back(&scene.Root(i));

    engine::FolderSceneSource source(AssetRootOf(file));
    std::optional<engine::ResourceAssetResolver> assets;
    if (engine::ResourceStore* store = engine::ResourceStore::TryCurrent())
        assets.emplace(*store);
    engine::SceneLoader loader(source, assets ? &*assets : nullptr);
    const engine::SceneLoadResult loaded = loader.LoadText(file.string(), *text, scene);
    if (!loaded.Ok())
        return loaded.Error;
    for (const engine::Ref<engine::SceneObject>& root : previous)
        engine::DestroyImmediate(root.Get());
    return {};
}

} // namespace gridgami::app
