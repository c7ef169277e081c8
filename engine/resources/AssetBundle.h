#pragma once

#include "engine/core/Object.h"
#include "engine/resources/AssetLibrary.h"
#include "engine/resources/AssetTypes.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A bundle of assets in its own zip archive in the streaming-assets folder, with a ".manifest" text file beside
// it. Assets are found by name as AssetLibrary describes, kept once per name and type, and owned by the bundle
// until it is unloaded. The same file can be loaded once at a time. Main thread only.
class AssetBundle : public Object {
public:
    // A relative `file` is taken inside DataPaths::StreamingAssetsPath(). Null (and logged) when the file is
    // missing, is not a sound archive, or is already loaded as a bundle. The caller owns the bundle.
    static std::unique_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
    // The bytes of the manifest beside the bundle `file` (or of `file` itself when it ends in ".manifest"), read
    // from the same place as LoadFromFile; empty (and logged) when unreadable.
    static std::optional<std::string> ReadManifest(const std::filesystem::path& file);

    // Destroying a bundle that was not unloaded is Unload(false).
    ~AssetBundle() override;

    // The asset, or null with a message when missing, invalid, or the bundle is unloaded. The pointer is valid until
    // the asset is unloaded: keep a Ref or an AssetRef.
    Object* LoadAsset(std::string_view name, std::string_view typeName);
    template <NamedAssetType T>
    T* LoadAsset(std::string_view name) {
        return AssetAs<T>(LoadAsset(name, T::AssetTypeName), name);
    }
    // Every file in the bundle with its extension, sorted; empty once unloaded.
    std::vector<std::string> GetAllAssetNames() const;

    // Closes the bundle file. With `unloadAllLoadedObjects` its loaded assets are destroyed now (their refs read
    // null); without, they pass to the current ResourceStore, which releases them in UnloadUnusedAssets once no
    // AssetRef holds them (with no store they stay with this bundle object until it is destroyed). The file can
    // then be loaded again.
    void Unload(bool unloadAllLoadedObjects);
    bool IsLoaded() const { return _library.HasSource(); }
    const std::filesystem::path& File() const { return _file; }

private:
    AssetBundle(std::filesystem::path file, std::unique_ptr<ResourceSource> source);

    std::filesystem::path _file;
    AssetLibrary _library;
};

} // namespace engine
