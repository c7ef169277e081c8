#pragma once

#include "engine/core/Ref.h"
#include "engine/resources/AssetBundle.h"
#include "framework/ResourcesLoader/ResourcesLoaderDefault.h"

#include <string>
#include <vector>

namespace BrightloomLib {

// Keeps bundles that a host hands over, but loads from the built-in store like the default loader; it looks
// nothing up in its bundles. Start-up never selects it.
class ResourcesLoaderFromAssetBundle : public ResourcesLoaderDefault {
public:
    using ResourcesLoaderDefault::ResourcesLoaderDefault;

    // Releases nothing: the bundles' owner decides.
    void Unload(engine::Object*) override {}

    // The caller keeps owning the bundles; this list refers to them weakly.
    void SetAssetBundles(std::vector<engine::Ref<engine::AssetBundle>> assetBundles);
    void SetAppName(std::string appName) { _appName = std::move(appName); }
    const std::string& AppName() const { return _appName; }
    // Closes every bundle with its loaded assets and forgets them.
    void UnloadAllAssetBundles();
    // Whether a bundle's file name (without folder) is exactly `assetBundleName`.
    bool IsAssetBundleLoaded(std::string_view assetBundleName) const;
    // Both accept no name: they throw std::invalid_argument "Incorrect asset name:<lower-cased name>".
    [[noreturn]] engine::Object* FindAssetByFullPath(std::string_view assetName, std::string_view typeName) const;
    [[noreturn]] std::vector<engine::Object*> FindAssetsByFullPath(std::string_view assetName,
                                                                   std::string_view typeName) const;

private:
    std::vector<engine::Ref<engine::AssetBundle>> _assetBundles;
    std::string _appName;
};

} // namespace BrightloomLib
