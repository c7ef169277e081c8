/*
 * Keeps a weak list of bundles that can be replaced, queried by file name or closed, while loading
 * and sprite extraction stay those of the default loader. The two lookups by full path never
 * consult the list and always throw.
 */
#include "framework/ResourcesLoader/ResourcesLoaderFromAssetBundle.h"

#include "framework/ResourcesLoader/ResourcePath.h"

#include <stdexcept>

namespace BrightloomLib {

// Replaces the list without closing the bundles that were in it.
void ResourcesLoaderFromAssetBundle::SetAssetBundles(std::vector<engine::Ref<engine::AssetBundle>> assetBundles) {
    _assetBundles = std::move(assetBundles);
}

void ResourcesLoaderFromAssetBundle::UnloadAllAssetBundles() {
    // A bundle its owner has already destroyed reads as null and is skipped.
    for (const auto& bundle : _assetBundles)
        if (engine::AssetBundle* open = bundle.Get())
            open->Unload(true);
    _assetBundles.clear();
}

// The extension counts and case matters: a bundle opened from "packs/ui.bundle" answers to
// "ui.bundle", not to "ui" or "UI.bundle".
bool ResourcesLoaderFromAssetBundle::IsAssetBundleLoaded(std::string_view assetBundleName) const {
    for (const auto& bundle : _assetBundles)
        if (const engine::AssetBundle* open = bundle.Get(); open && open->File().filename() == assetBundleName)
            return true;
    return false;
}

engine::Object* ResourcesLoaderFromAssetBundle::FindAssetByFullPath(std::string_view assetName,
                                                                    std::string_view) const {
    throw std::invalid_argument("Incorrect asset name:" + ResourcePath::ToLower(assetName));
}

std::vector<engine::Object*> ResourcesLoaderFromAssetBundle::FindAssetsByFullPath(std::string_view assetName,
                                                                                  std::string_view) const {
    throw std::invalid_argument("Incorrect asset name:" + ResourcePath::ToLower(assetName));
}

} // namespace BrightloomLib
