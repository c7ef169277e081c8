#include "engine/resources/AssetBundle.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

std::filesystem::path InStreamingAssets(const std::filesystem::path& file) {
    const std::filesystem::path full =
        file.is_absolute() ? file : std::filesystem::path(DataPaths::StreamingAssetsPath()) / file;
    return full.lexically_normal();
}

// The files loaded as bundles now, by normalised path.
std::set<std::filesystem::path>& OpenBundles() {
    static std::set<std::filesystem::path> open;
    return open;
}

} // namespace

AssetBundle::AssetBundle(std::filesystem::path file, std::unique_ptr<ResourceSource> source)
    : _file(std::move(file)), _library("AssetBundle '" + _file.string() + "'") {
    _library.SetSource(std::move(source));
    OpenBundles().insert(_file);
}

AssetBundle::~AssetBundle() {
    Unload(false);
}

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    std::filesystem::path full = InStreamingAssets(file);
    if (OpenBundles().contains(full)) {
        Log::Error("AssetBundle: cannot load '" + full.string() + "': it is already loaded; unload it first");
        return nullptr;
    }
    if (FileSystem::DirectoryExists(full)) {
        Log::Error("AssetBundle: cannot load '" + full.string() + "': it is a folder, not a bundle file");
        return nullptr;
    }
    auto source = ResourceSource::FromArchive(ZipArchive::Open(full));
    if (!source) {
        Log::Error("AssetBundle: cannot load '" + full.string() + "'");
        return nullptr;
    }
    return std::unique_ptr<AssetBundle>(new AssetBundle(std::move(full), std::move(source)));
}

std::optional<std::string> AssetBundle::ReadManifest(const std::filesystem::path& file) {
    std::filesystem::path full = InStreamingAssets(file);
    if (full.extension() != ".manifest")
        full += ".manifest";
    return FileSystem::ReadAllText(full);
}

Object* AssetBundle::LoadAsset(std::string_view name, std::string_view typeName) {
    if (!IsLoaded()) {
        Log::Error("AssetBundle '" + _file.string() + "': cannot load '" + std::string(name) +
                   "': the bundle is unloaded");
        return nullptr;
    }
    return _library.Load(name, typeName);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    return _library.Files();
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (IsLoaded()) {
        _library.SetSource(nullptr);
        OpenBundles().erase(_file);
    }
    if (unloadAllLoadedObjects) {
        _library.UnloadAll();
        return;
    }
    if (ResourceStore* store = ResourceStore::TryCurrent())
        for (auto& asset : _library.TakeAll())
            store->Adopt(std::move(asset));
}

} // namespace engine
