#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetLibrary.h"
#include "engine/resources/AssetTypes.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A bundle of assets in its own zip archive in the streaming-assets folder, with a ".manifest" text file beside
// it. Assets are found by name as AssetLibrary describes, kept once per name and type, and owned by the bundle
// until it is unloaded. The same file can be loaded once at a time. Main thread only.
//
// Names: GetAllAssetNames gives every file as its full path in lower case with its extension
// ("assets/resources/graphics/star.png"), and LoadAsset takes those names as well as the files' own spelling.
// A bundle whose file names differ only in case is refused, since such names could not be told apart.
class AssetBundle : public Object {
public:
    // What LoadFromFileAsync returns: the bundle is opened before the call returns, so the request is done at
    // once; a failed open leaves Bundle null (and logged).
    struct CreateRequest {
        std::unique_ptr<AssetBundle> Bundle;
        bool IsDone() const { return true; }
        float Progress() const { return 1; }
    };

    // A relative `file` is taken inside DataPaths::StreamingAssetsPath(). Null (and logged) when the file is
    // missing, is not a sound archive, or is already loaded as a bundle. The caller owns the bundle.
    static std::unique_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
    static CreateRequest LoadFromFileAsync(const std::filesystem::path& file);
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
    // An image as a "Texture" followed by the sprites cut from it: one per rectangle of the image's description
    // file (the image's name + ".meta", sprite-sheet layout), or one covering the whole image, named as the file
    // without its extension, when there is no description or it lists none. The sprites are made once and owned
    // by the bundle like its other assets. Empty (and logged) when the image cannot be loaded or a rectangle does
    // not fit it; then no sprite of it is kept.
    std::vector<Object*> LoadAssetWithSubAssets(std::string_view name);
    // Every file in the bundle as its full path in lower case with its extension, sorted; empty once unloaded.
    std::vector<std::string> GetAllAssetNames() const;

    // Closes the bundle file. With `unloadAllLoadedObjects` its loaded assets are destroyed now (their refs read
    // null); without, they pass to the current ResourceStore, which releases them in UnloadUnusedAssets once no
    // AssetRef holds them (with no store they stay with this bundle object until it is destroyed). The file can
    // then be loaded again.
    void Unload(bool unloadAllLoadedObjects);
    bool IsLoaded() const { return _library.HasSource(); }
    const std::filesystem::path& File() const { return _file; }

private:
    AssetBundle(std::filesystem::path file, std::unique_ptr<ResourceSource> source,
                std::unordered_map<std::string, std::string> byLowerName);
    // The file's own spelling of `name` (exact, or in lower case, with or without the extension).
    std::string ActualName(std::string_view name) const;

    std::filesystem::path _file;
    AssetLibrary _library;
    // Lower-case full name, and lower-case name without the extension -> the file's own spelling of it.
    std::unordered_map<std::string, std::string> _byLowerName;
    // Image file -> its texture and sprites, as LoadAssetWithSubAssets returned them.
    std::map<std::string, std::vector<Ref<Object>>> _subAssets;
};

} // namespace engine
