/*
 * Replaces the contents of a live scene with a scene from disk or from the mounted pack. Both ways
 * in choose a source for the scene's data and pass LoadReplacing a callback that runs the right
 * loader method; the swap of old roots for new ones is written once, there.
 */
#include "app/SceneOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/ResourceAssetResolver.h"
#include "engine/resources/ResourceSceneSource.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FolderSceneSource.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/storage/FileSystem.h"

#include <functional>
#include <optional>
#include <vector>

namespace gridgami::app {
namespace {

// Far beyond any scene the game ships; the bound only stops a device or a mistake being read whole.
constexpr std::size_t MaximumFileSize = engine::FileSystem::DefaultReadLimit;

// "data/scenes/first" gives "data", while "data/extra/first" gives "data/extra". Only the name of
// the nearest folder counts.
std::filesystem::path AssetRootOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    const std::string name = folder.filename().string();
    if (name == "scenes" || name == "prefabs")
        return folder.parent_path();
    return folder;
}

// The roots are remembered before the load and destroyed only after it succeeded, so a scene that fails to load
// leaves the running one untouched.
std::string LoadReplacing(engine::SceneSource& source, engine::Scene& scene,
                          const std::function<engine::SceneLoadResult(engine::SceneLoader&)>& load) {
    // Taken before the load because the new roots join the same scene; listed afterwards, old and
    // new could not be told apart.
    std::vector<engine::Ref<engine::SceneObject>> previous;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        previous.emplace_back(&scene.Root(i));

    // Declared outside the `if` because the loader gets its address and must not outlive it.
    // Without a store it stays empty and the loader gets a null pointer.
    std::optional<engine::ResourceAssetResolver> assets;
    if (engine::ResourceStore* store = engine::ResourceStore::TryCurrent())
        assets.emplace(*store);
    engine::SceneLoader loader(source, assets ? &*assets : nullptr);
    const engine::SceneLoadResult loaded = load(loader);
    if (!loaded.Ok())
        return loaded.Error;
    // Until this loop is done the scene holds the old roots beside the new ones.
    for (const engine::Ref<engine::SceneObject>& root : previous)
        engine::DestroyImmediate(root.Get());
    return {};
}

} // namespace

std::string SceneOpener::Open(const std::filesystem::path& file, engine::Scene& scene) {
    std::string reason;
    // Read before anything else happens, so an unreadable file returns with the scene untouched.
    const std::optional<std::string> text = engine::FileSystem::ReadText(file, MaximumFileSize, reason);
    if (!text) {
        const std::string message = "Cannot read the scene file " + file.string() + ": " + reason;
        engine::Log::Error(message);
        return message;
    }
    engine::FolderSceneSource source(AssetRootOf(file));
    // The callback runs inside LoadReplacing, so `text`, `file` and `source` are all still alive
    // when it uses them.
    return LoadReplacing(source, scene,
                         [&](engine::SceneLoader& loader) { return loader.LoadText(file.string(), *text, scene); });
}

std::string SceneOpener::OpenResource(std::string_view path, engine::Scene& scene) {
    // Here the store holds the scene itself, so its absence is an error at once, while Open can go
    // on without one.
    engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
    if (!store) {
        const std::string error = "Cannot open the scene " + std::string(path) + ": no resource pack is mounted";
        engine::Log::Error(error);
        return error;
    }
    engine::ResourceSceneSource source(*store);
    return LoadReplacing(source, scene, [&](engine::SceneLoader& loader) { return loader.LoadInto(path, scene); });
}

} // namespace gridgami::app
