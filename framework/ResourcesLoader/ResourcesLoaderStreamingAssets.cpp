/*
 * Finds assets by name prefix in the asset bundles this loader has opened. The constructor only
 * lists the bundle names on disk and introduces the loader to the scene's helper; lookups find
 * nothing until LoadBundles has opened something. Open bundles and their names sit in two lists
 * that share one index, so both must grow and shrink together: LoadBundles appends to both and
 * ForgetBundle removes from both.
 */
#include "framework/ResourcesLoader/ResourcesLoaderStreamingAssets.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetTypes.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/FileSystem.h"
#include "framework/ResourcesLoader/ResourcePath.h"
#include "framework/ResourcesLoader/StreamingAssetsHelperBase.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace BrightloomLib {
namespace {

constexpr std::string_view FolderManifest = "StreamingAssets";

// Searches the live scene's roots in order and takes the first helper found; null when no engine
// is running or no root has one.
StreamingAssetsHelperBase* FindHelper() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr)
        return nullptr;
    engine::Scene& scene = engine->LiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        if (auto* helper = scene.Root(i).GetComponentInChildren<StreamingAssetsHelperBase>())
            return helper;
    return nullptr;
}

// Whether a bundle file of this name can be loaded as `type`, so that a prefix match on "star" does not try
// "star.png.meta" as a texture.
bool Accepts(const engine::AssetType* type, std::string_view name) {
    // An unknown type accepts no name, so asking for one ends in the exception of
    // FindAssetByFullPath.
    if (type == nullptr)
        return false;
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    // A dot counts only after the last slash: "assets/v1.2/star" has no extension, and is accepted
    // only by a type that takes any extension.
    const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    return hasExtension ? type->Accepts(name.substr(dot)) : type->AnyExtension;
}

// The match is a plain prefix test, so "assets/resources/star" finds
// "assets/resources/starfish.png" as well as "assets/resources/star.png". The bundle's own order
// is kept, and it decides which match is tried first. Names must come in lower case, as the
// bundles store them.
std::vector<std::string> MatchingNames(const engine::AssetBundle& bundle, std::string_view lowerName,
                                       const engine::AssetType* type) {
    std::vector<std::string> names;
    for (std::string& name : bundle.GetAllAssetNames())
        if (name.starts_with(lowerName) && Accepts(type, name))
            names.push_back(std::move(name));
    return names;
}

} // namespace

ResourcesLoaderStreamingAssets::ResourcesLoaderStreamingAssets() {
    const std::filesystem::path folder = engine::DataPaths::StreamingAssetsPath() + "/";
    for (const std::string& file : engine::FileSystem::ListFiles(folder, "*.manifest")) {
        // Only the last extension goes: "ui.bundle.manifest" lists the bundle "ui.bundle".
        const std::string name = std::filesystem::path(file).stem().string();
        if (name != FolderManifest)
            _allAssetBundlesFileNames.push_back(name);
    }
    if (StreamingAssetsHelperBase* helper = FindHelper()) {
        // The reference is set and the name list filled before Init runs, so a helper that calls
        // back into the loader finds both ready.
        _helper = helper;
        helper->Init(*this);
    } else {
        engine::Log::Warning("Can't find StreamingAssetsHelper.");
    }
}

ResourcesLoaderStreamingAssets::~ResourcesLoaderStreamingAssets() = default;

// "Graphics/star" is looked up as "Assets/Resources/Graphics/star", which the lookup then
// lower-cases.
engine::Object* ResourcesLoaderStreamingAssets::Load(std::string_view path, std::string_view typeName) {
    return FindAssetByFullPath(std::string(ResourcesRoot) + std::string(path), typeName);
}

void ResourcesLoaderStreamingAssets::Unload(engine::Object* asset) {
    const auto found = std::find_if(_loadedAssetBundles.begin(), _loadedAssetBundles.end(),
                                    [asset](const auto& bundle) { return asset != nullptr && bundle.get() == asset; });
    // Passing false leaves the assets already loaded from the bundle alive, so the sweep below can
    // spare those still held.
    if (found != _loadedAssetBundles.end())
        ForgetBundle(static_cast<std::size_t>(found - _loadedAssetBundles.begin()), false);
    if (engine::ResourceStore* store = engine::ResourceStore::TryCurrent())
        store->UnloadUnusedAssets();
}

std::vector<engine::Sprite*> ResourcesLoaderStreamingAssets::ExtractSprites(std::string_view path, engine::Texture*) {
    return FindAssetsByFullPath<engine::Sprite>(ResourcePath::WithoutExtension(path));
}

void ResourcesLoaderStreamingAssets::SetNavigationController(NavigationControllerBase* navigationController) {
    if (StreamingAssetsHelperBase* helper = _helper.Get())
        helper->InitNavigationControllerActions(navigationController);
}

// Names are compared exactly as given, and the list grows inside the loop, so a name repeated
// within one call is opened once. A bundle that fails to open is not recorded, and a later call
// tries it again.
void ResourcesLoaderStreamingAssets::LoadBundles(const std::vector<std::string>& loadPaths, bool isLoadAsync) {
    for (const std::string& name : loadPaths) {
        if (std::ranges::find(_loadedAssetBundlesFileNames, name) != _loadedAssetBundlesFileNames.end())
            continue;
        const std::filesystem::path file = std::filesystem::path(engine::DataPaths::StreamingAssetsPath()) / name;
        std::unique_ptr<engine::AssetBundle> bundle =
            isLoadAsync ? engine::AssetBundle::LoadFromFileAsync(file).Bundle : engine::AssetBundle::LoadFromFile(file);
        if (!bundle)
            continue;
        _loadedAssetBundlesFileNames.push_back(name);
        _loadedAssetBundles.push_back(std::move(bundle));
    }
}

void ResourcesLoaderStreamingAssets::UnloadBundle(std::string_view name, bool isUnloadAllLoadedObjects) {
    const auto found = std::ranges::find(_loadedAssetBundlesFileNames, name);
    if (found == _loadedAssetBundlesFileNames.end())
        return;
    engine::Log::Info("Unloading Bundle " + std::string(name));
    ForgetBundle(static_cast<std::size_t>(found - _loadedAssetBundlesFileNames.begin()), isUnloadAllLoadedObjects);
}

// The index must be valid in both lists. The bundle is moved out and both entries are erased
// before it is unloaded, so the lists never show a closed bundle; the object itself is destroyed
// on return.
void ResourcesLoaderStreamingAssets::ForgetBundle(std::size_t index, bool unloadAllLoadedObjects) {
    std::unique_ptr<engine::AssetBundle> bundle = std::move(_loadedAssetBundles[index]);
    _loadedAssetBundles.erase(_loadedAssetBundles.begin() + static_cast<std::ptrdiff_t>(index));
    _loadedAssetBundlesFileNames.erase(_loadedAssetBundlesFileNames.begin() + static_cast<std::ptrdiff_t>(index));
    bundle->Unload(unloadAllLoadedObjects);
}

// A matching name that yields no asset does not end the search: the next name is tried, then the
// next bundle. When several bundles contain a match, the one loaded earliest wins.
engine::Object* ResourcesLoaderStreamingAssets::FindAssetByFullPath(std::string_view assetName,
                                                                    std::string_view typeName) {
    const std::string lowerName = ResourcePath::ToLower(assetName);
    const engine::AssetType* type = engine::AssetTypes::Find(typeName);
    for (const auto& bundle : _loadedAssetBundles)
        for (const std::string& name : MatchingNames(*bundle, lowerName, type))
            if (engine::Object* asset = bundle->LoadAsset(name, typeName))
                return asset;
    throw std::invalid_argument("Incorrect asset name:" + lowerName);
}

// Names are filtered as textures whatever the caller is after, because sprites are reached as
// sub-assets of their image. Returning true from take ends the search over all bundles, not just
// the current one; finding no image is not an error here.
void ResourcesLoaderStreamingAssets::ForEachImageWithSubAssets(
    std::string_view assetName, const std::function<bool(const std::vector<engine::Object*>&)>& take) {
    const std::string lowerName = ResourcePath::ToLower(assetName);
    const engine::AssetType* images = engine::AssetTypes::Find(AssetKind<engine::Texture>());
    for (const auto& bundle : _loadedAssetBundles)
        for (const std::string& name : MatchingNames(*bundle, lowerName, images))
            if (take(bundle->LoadAssetWithSubAssets(name)))
                return;
}

} // namespace BrightloomLib
