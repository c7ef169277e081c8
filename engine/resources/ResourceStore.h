#pragma once

#include "engine/core/SingleInstance.h"
#include "engine/resources/AssetLibrary.h"
#include "engine/resources/AssetTypes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's built-in assets: one resource pack (a zip archive) or, in development, a folder with the same layout,
// looked up by resource path as AssetLibrary describes. Exactly one exists at a time, reachable as
// ResourceStore::Current() and through the Resources facade; it owns every asset it loaded or adopted, and
// destroys them when it goes. Main thread only.
class ResourceStore : public SingleInstance<ResourceStore, "ResourceStore"> {
public:
    ResourceStore();
    ~ResourceStore();

    // Mounts a pack file or a folder in place of what was mounted. On failure (logged) the store stays as it was.
    bool Mount(const std::filesystem::path& packOrFolder);
    bool IsMounted() const { return _library.HasSource(); }
    // Every file in the mounted pack or folder, with extensions, sorted.
    const std::vector<std::string>& Files() const { return _library.Files(); }
    // Whether Load would find a file for it; quiet, for optional assets.
    bool Contains(std::string_view path, std::string_view typeName) const;

    // The asset, loaded at most once per path and type; null with a message when missing or invalid. The pointer
    // is valid until the asset is unloaded: keep a Ref or an AssetRef.
    Object* Load(std::string_view path, std::string_view typeName);
    template <NamedAssetType T>
    T* Load(std::string_view path) {
        return AssetAs<T>(Load(path, T::AssetTypeName), path);
    }
    // The bytes of the file Load would read for this path and type, without loading it; nullopt when missing.
    std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view path, std::string_view typeName) const {
        return _library.ReadFile(path, typeName);
    }
    // The resource path an asset of this store was loaded by; empty for any other object.
    std::string PathOf(const Object& asset) const { return _library.PathOf(asset); }

    // Destroys one asset of this store at once, held or not (its refs read null). Anything else is refused with an
    // error and left alone.
    void Unload(Object* asset);
    // Destroys every asset of this store that no AssetRef holds; returns how many.
    std::size_t UnloadUnusedAssets();
    // Takes an asset to keep until it is unused (what an unloaded bundle leaves behind).
    void Adopt(std::unique_ptr<Object> asset);
    std::size_t LoadedCount() const { return _library.LoadedCount(); }

private:
    AssetLibrary _library{"Resources"};
};

// The current store's calls, as game code expects them.
struct Resources {
    static Object* Load(std::string_view path, std::string_view typeName) {
        return ResourceStore::Current().Load(path, typeName);
    }
    template <NamedAssetType T>
    static T* Load(std::string_view path) {
        return ResourceStore::Current().Load<T>(path);
    }
    static void UnloadAsset(Object* asset) { ResourceStore::Current().Unload(asset); }
    static std::size_t UnloadUnusedAssets() { return ResourceStore::Current().UnloadUnusedAssets(); }
};

} // namespace engine
