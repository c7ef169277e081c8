#pragma once

#include "engine/core/Object.h"
#include "engine/resources/AssetTypes.h"
#include "engine/resources/ResourceSource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Finds, loads and keeps the assets of one source; the resource store and each bundle have one.
//
// A path names a file either exactly ("Graphics/Big/bg.png", "Graphics/Big/bg.png.meta") or without its last
// extension ("Sounds/click" for "Sounds/click.wav"); the exact file wins, then the type's extension order, then
// name order for types that take any extension. ".meta" files are only ever named exactly, so "bg.png" is the
// image's bytes, never its description. Names and paths are compared with case, extensions without.
//
// A loaded asset is kept under its path and type, so loading it again gives the same object until it is unloaded;
// assets already loaded stay when the source is replaced. The library owns its assets. Main thread only.
class AssetLibrary {
public:
    explicit AssetLibrary(std::string owner);
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    void SetSource(std::unique_ptr<ResourceSource> source);
    bool HasSource() const { return _source != nullptr; }
    // Every file of the source, sorted; empty without a source.
    const std::vector<std::string>& Files() const;

    // The file `path` names for `type`, or null; quiet.
    const std::string* Resolve(std::string_view path, const AssetType& type) const;
    // The loaded asset, or null with a message naming the path, the type and the reason. The pointer is valid until
    // the asset is unloaded.
    Object* Load(std::string_view path, std::string_view typeName);
    // The bytes of the file `path` names for `typeName`, without making an asset; nullopt when there is none.
    std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view path, std::string_view typeName) const;
    // The path `asset` was loaded by; empty for an adopted asset or one this library does not own.
    std::string PathOf(const Object& asset) const;

    bool Owns(const Object* asset) const;
    // Destroys one asset this library owns; false when it owns no such asset.
    bool Unload(const Object* asset);
    // Destroys every asset no AssetRef holds; returns how many.
    std::size_t UnloadUnused();
    void UnloadAll();

    // Keeps an asset that no path finds any more (a bundle's, after the bundle was unloaded).
    void Adopt(std::unique_ptr<Object> asset);
    // Hands over every asset, found by path or adopted.
    std::vector<std::unique_ptr<Object>> TakeAll();
    std::size_t LoadedCount() const { return _loaded.size() + _adopted.size(); }

private:
    using Key = std::pair<std::string, std::string>;

    std::string _owner;
    std::unique_ptr<ResourceSource> _source;
    // Path without its last extension -> indexes into the source's files.
    std::unordered_map<std::string, std::vector<std::size_t>> _byStem;
    std::map<Key, std::unique_ptr<Object>> _loaded;
    std::vector<std::unique_ptr<Object>> _adopted;
};

} // namespace engine
