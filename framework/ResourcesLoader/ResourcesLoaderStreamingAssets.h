#pragma once

#include "engine/resources/AssetBundle.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BrightloomLib {

class StreamingAssetsHelperBase;

// Loads from asset bundles in the streaming-assets folder (engine::DataPaths::StreamingAssetsPath()). Bundles
// name their assets by full path in lower case ("assets/resources/graphics/star.png"); a request matches every
// asset whose name begins with it, in each bundle's name order, bundles in the order they were loaded. The
// loader owns the bundles it opened.
class ResourcesLoaderStreamingAssets : public ResourcesLoaderBase {
public:
    static constexpr std::string_view ResourcesRoot = "Assets/Resources/";

    // Lists the bundles beside their ".manifest" files (but the folder's own "StreamingAssets") and hands itself
    // to the live scene's first active StreamingAssetsHelperBase, warning when there is none.
    ResourcesLoaderStreamingAssets();
    ~ResourcesLoaderStreamingAssets() override;

    using ResourcesLoaderBase::Load;
    // FindAssetByFullPath of ResourcesRoot + path.
    engine::Object* Load(std::string_view path, std::string_view typeName) override;
    // A loaded bundle is closed (its assets pass to the resource store) and forgotten; then, for anything, the
    // resource store releases what no AssetRef holds.
    void Unload(engine::Object* asset) override;
    // FindAssetsByFullPath of sprites under `path` less its extension, without ResourcesRoot: a path relative to
    // the resource root matches only bundle assets whose full names begin with it.
    std::vector<engine::Sprite*> ExtractSprites(std::string_view path, engine::Texture* texture) override;
    void SetNavigationController(NavigationControllerBase* navigationController) override;

    // Opens each named bundle (relative to the streaming-assets folder) that is not open yet; one that cannot be
    // opened is logged and left out. The asynchronous open completes before the call returns.
    void LoadBundles(const std::vector<std::string>& loadPaths, bool isLoadAsync);
    // Closes the bundle loaded under `name`, with its loaded assets when `isUnloadAllLoadedObjects`; nothing when
    // there is none.
    void UnloadBundle(std::string_view name, bool isUnloadAllLoadedObjects);
    // The loader's own list, in load order.
    const std::vector<std::unique_ptr<engine::AssetBundle>>& GetLoadedAssetBundles() const {
        return _loadedAssetBundles;
    }
    const std::vector<std::string>& AllAssetBundlesFileNames() const { return _allAssetBundlesFileNames; }

    // The first asset of the type that a name beginning with `assetName` (lower-cased) yields. Throws
    // std::invalid_argument "Incorrect asset name:<lower-cased name>" when none does.
    engine::Object* FindAssetByFullPath(std::string_view assetName, std::string_view typeName);
    template <class T>
    T* FindAssetByFullPath(std::string_view assetName) {
        return dynamic_cast<T*>(FindAssetByFullPath(assetName, AssetKind<T>()));
    }
    // The T among the texture and sprites of the first matching image that has any; empty when none has.
    template <class T>
    std::vector<T*> FindAssetsByFullPath(std::string_view assetName) {
        std::vector<T*> found;
        ForEachImageWithSubAssets(assetName, [&found](const std::vector<engine::Object*>& assets) {
            for (engine::Object* asset : assets)
                if (T* typed = dynamic_cast<T*>(asset))
                    found.push_back(typed);
            return !found.empty();
        });
        return found;
    }

private:
    // Calls `take` with the assets of each image matching `assetName` until it returns true.
    void ForEachImageWithSubAssets(std::string_view assetName,
                                   const std::function<bool(const std::vector<engine::Object*>&)>& take);
    void ForgetBundle(std::size_t index, bool unloadAllLoadedObjects);

    std::vector<std::unique_ptr<engine::AssetBundle>> _loadedAssetBundles;
    std::vector<std::string> _loadedAssetBundlesFileNames;
    std::vector<std::string> _allAssetBundlesFileNames;
    engine::Ref<StreamingAssetsHelperBase> _helper;
};

} // namespace BrightloomLib
