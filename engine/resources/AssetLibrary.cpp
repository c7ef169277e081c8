/*
 * Turns a path and a type name into a live object: Load tries the cache, then looks up the type,
 * lets Resolve pick a file, reads its bytes from the source and runs the type's loader on them.
 * SetSource builds the stem index that Resolve needs for paths without an extension. Cached and
 * adopted assets sit in two containers, and ownership checks and unloading cover both.
 */
#include "engine/resources/AssetLibrary.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetHolds.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <iterator>

namespace engine {
namespace {

constexpr std::string_view MetaExtension = ".meta";

// The last extension of the file name, with its dot; a leading dot starts a name, not an extension.
std::string_view ExtensionOf(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = file.rfind('.');
    // "a/b.png" gives ".png". "a/.txt" gives nothing because its dot is at nameStart, and
    // "v1.2/click" gives nothing because its only dot lies in the folder part.
    return dot == std::string_view::npos || dot <= nameStart ? std::string_view() : file.substr(dot);
}

bool IsMeta(std::string_view extension) {
    return extension.size() == MetaExtension.size() && std::ranges::equal(extension, MetaExtension, [](char a, char b) {
               // The cast matters because tolower is undefined for negative char values. Only `a`
               // is lowered, since MetaExtension is already lower case.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

AssetLibrary::AssetLibrary(std::string owner) : _owner(std::move(owner)) {}

AssetLibrary::~AssetLibrary() {
    UnloadAll();
}

void AssetLibrary::SetSource(std::unique_ptr<ResourceSource> source) {
    _source = std::move(source);
    // The old entries are indexes into the previous source's list and would point at the wrong
    // files, or past the end, in the new one.
    _byStem.clear();
    if (!_source)
        return;
    const auto& files = _source->Files();
    for (std::size_t index = 0; index < files.size(); ++index) {
        const std::string_view extension = ExtensionOf(files[index]);
        // "Sounds/click.wav" is indexed under "Sounds/click"; a file without an extension is
        // indexed under its whole name.
        if (!IsMeta(extension))
            _byStem[files[index].substr(0, files[index].size() - extension.size())].push_back(index);
    }
}

const std::vector<std::string>& AssetLibrary::Files() const {
    static const std::vector<std::string> none;
    return _source ? _source->Files() : none;
}

const std::string* AssetLibrary::Resolve(std::string_view path, const AssetType& type) const {
    if (!_source)
        return nullptr;
    const auto& files = _source->Files();
    // The binary search relies on the source's list being sorted. An exact match whose extension
    // the type refuses is not final: the stem search below may still find "a.png.txt" for "a.png".
    if (const auto exact = std::ranges::lower_bound(files, path);
        exact != files.end() && *exact == path && type.Accepts(ExtensionOf(path)))
        return &*exact;
    const auto stem = _byStem.find(std::string(path));
    if (stem == _byStem.end())
        return nullptr;
    const std::string* best = nullptr;
    std::size_t bestRank = 0;
    // Files are sorted, so among equal ranks the first seen is first by name.
    for (const std::size_t index : stem->second) {
        const std::string_view extension = ExtensionOf(files[index]);
        if (!type.Accepts(extension))
            continue;
        const std::size_t rank = type.Rank(extension);
        // With "a.json" and "a.txt" for TextAsset, "a.json" is seen first with rank 2, then
        // "a.txt" replaces it with rank 0. The strict comparison keeps the earlier file on a tie,
        // as between two unlisted extensions.
        if (best == nullptr || rank < bestRank) {
            best = &files[index];
            bestRank = rank;
        }
    }
    return best;
}

Object* AssetLibrary::Load(std::string_view path, std::string_view typeName) {
    const auto fail = [&](std::string_view reason) -> Object* {
        Log::Error(_owner + ": cannot load '" + std::string(path) + "' as " + std::string(typeName) + ": " +
                   std::string(reason));
        return nullptr;
    };
    // The key holds the path as asked for, not the file it resolves to, so "Sounds/click" and
    // "Sounds/click.wav" are cached as separate objects.
    Key key{std::string(path), std::string(typeName)};
    // The cache comes before the type and source checks, so an asset already loaded is still
    // returned after its type is unregistered or its source removed.
    if (const auto found = _loaded.find(key); found != _loaded.end())
        return found->second.get();
    const AssetType* type = AssetTypes::Find(typeName);
    if (type == nullptr)
        return fail("no such asset type is registered");
    if (!_source)
        return fail("nothing is mounted");
    const std::string* file = Resolve(path, *type);
    if (file == nullptr)
        return fail("no such file in '" + _source->Label() + "'");
    auto bytes = _source->Read(*file);
    if (!bytes)
        return fail("'" + *file + "' cannot be read");
    std::unique_ptr<Object> asset;
    try {
        // Declared inside the try block so that the previous flag is restored when the loader
        // returns and also when it throws.
        const AssetTypes::CheckedBytes checked(_source->ChecksReads());
        asset = type->Load(std::move(*bytes), key.first);
    } catch (const std::exception& error) {
        return fail("'" + *file + "': " + error.what());
    }
    if (!asset)
        return fail("'" + *file + "' is not a valid " + std::string(typeName));
    // The key is moved only now because the loader was given key.first by reference. Failures
    // return earlier, so they are not cached and the next call tries again.
    return _loaded.emplace(std::move(key), std::move(asset)).first->second.get();
}

std::optional<std::vector<std::uint8_t>> AssetLibrary::ReadFile(std::string_view path,
                                                                std::string_view typeName) const {
    const AssetType* type = AssetTypes::Find(typeName);
    const std::string* file = type && _source ? Resolve(path, *type) : nullptr;
    if (file == nullptr)
        return std::nullopt;
    // Goes to the source on each call, leaving the cache untouched.
    return _source->Read(*file);
}

std::string AssetLibrary::PathOf(const Object& asset) const {
    // The map is ordered by path and type, so finding an asset by address means walking all of it.
    const auto found = std::ranges::find_if(_loaded, [&](const auto& entry) { return entry.second.get() == &asset; });
    return found == _loaded.end() ? std::string() : found->first.first;
}

bool AssetLibrary::Owns(const Object* asset) const {
    return asset != nullptr &&
           (std::ranges::any_of(_loaded, [&](const auto& entry) { return entry.second.get() == asset; }) ||
            std::ranges::any_of(_adopted, [&](const auto& owned) { return owned.get() == asset; }));
}

bool AssetLibrary::Unload(const Object* asset) {
    if (asset == nullptr)
        return false;
    if (const auto found =
            std::ranges::find_if(_loaded, [&](const auto& entry) { return entry.second.get() == asset; });
        found != _loaded.end()) {
        _loaded.erase(found);
        return true;
    }
    if (const auto found = std::ranges::find_if(_adopted, [&](const auto& owned) { return owned.get() == asset; });
        found != _adopted.end()) {
        _adopted.erase(found);
        return true;
    }
    return false;
}

std::size_t AssetLibrary::UnloadUnused() {
    const auto unused = [](const std::unique_ptr<Object>& asset) { return !AssetHolds::IsHeld(asset->Id()); };
    const std::size_t before = LoadedCount();
    // An asset may hold others (an atlas its texture) and lets go of them only when it is destroyed, so repeat
    // until a pass frees nothing.
    for (std::size_t count = before + 1; count != LoadedCount();) {
        count = LoadedCount();
        std::erase_if(_loaded, [&](const auto& entry) { return unused(entry.second); });
        std::erase_if(_adopted, unused);
    }
    return before - LoadedCount();
}

void AssetLibrary::UnloadAll() {
    // Holds are not consulted here, so assets that an AssetRef still points to are destroyed as
    // well.
    _loaded.clear();
    _adopted.clear();
}

void AssetLibrary::Adopt(std::unique_ptr<Object> asset) {
    // Null is dropped because UnloadUnused dereferences every stored pointer.
    if (asset)
        _adopted.push_back(std::move(asset));
}

std::vector<std::unique_ptr<Object>> AssetLibrary::TakeAll() {
    std::vector<std::unique_ptr<Object>> all = std::move(_adopted);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    _adopted.clear();
    for (auto& entry : _loaded)
        all.push_back(std::move(entry.second));
    // The entries now hold null pointers, which Load would return as cached assets if they stayed.
    _loaded.clear();
    return all;
}

} // namespace engine
