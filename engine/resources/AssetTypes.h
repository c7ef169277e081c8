#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How one kind of asset is found and made from a file's bytes. `path` is the resource path the asset was asked
// for (what it is named and reported by); decoders tell formats apart by their signatures, not by extension.
// A loader gives null, or throws std::exception, when the bytes are not that kind of asset.
struct AssetType {
    using Loader = std::function<std::unique_ptr<Object>(std::vector<std::uint8_t> bytes, const std::string& path)>;

    std::string Name;
    // Extensions (with the dot) this type is made from, most preferred first, compared without case. When a
    // path has files with several of them, the first in this list wins.
    std::vector<std::string> Extensions;
    // Also accepts files with any other extension (or none), after the listed ones, in name order.
    bool AnyExtension = false;
    Loader Load;

    bool Accepts(std::string_view extension) const;
    // Lower is preferred; only meaningful for accepted extensions.
    std::size_t Rank(std::string_view extension) const;
};

// The registry of asset types by name. "TextAsset" is always there; the layers above register textures, audio
// clips, atlases and prefabs at start-up. Main thread only.
class AssetTypes {
public:
    // False (and logged) when the name is empty or taken, or the type has no loader.
    static bool Register(AssetType type);
    static void Unregister(std::string_view name);
    // Valid until that type is unregistered.
    static const AssetType* Find(std::string_view name);

    // While a loader runs: whether its bytes were checked on their way in (a zip entry's CRC-32), so that a
    // decoder may skip a checksum of its own. False outside a loader.
    static bool LoaderBytesChecked();
    // Says, for the loaders called while it lives, whether their bytes were checked; what whoever calls a loader
    // sets around the call. Nests.
    class CheckedBytes {
    public:
        explicit CheckedBytes(bool checked);
        ~CheckedBytes();
        CheckedBytes(const CheckedBytes&) = delete;
        CheckedBytes& operator=(const CheckedBytes&) = delete;

    private:
        bool _previous;
    };
};

// An asset class that names its registered type, so Load<T>(path) needs no type string.
template <class T>
concept NamedAssetType = std::derived_from<T, Object> && requires {
    { T::AssetTypeName } -> std::convertible_to<std::string_view>;
};

// `asset` as a T, or null with an error when the registered loader made something else.
template <NamedAssetType T>
T* AssetAs(Object* asset, std::string_view path) {
    if (asset == nullptr)
        return nullptr;
    if (T* typed = dynamic_cast<T*>(asset))
        return typed;
    Log::Error("Resources: '" + std::string(path) + "' loaded as " + std::string(T::AssetTypeName) +
               " is not of that class; its registered loader makes another");
    return nullptr;
}

} // namespace engine
