/*
 * Opens archives as asset bundles and loads assets from them by name, in upper or lower case and
 * with or without the extension. LoadFromFile refuses a path that is already in the shared set of
 * open bundles; the constructor adds the path and Unload removes it. Loading turns the given name
 * into the file's own spelling before it asks the library. An image can also be cut into sprites,
 * as listed in a .meta file beside it, and the result is cached per image. Unload either unloads
 * the assets or hands them to the current resource store.
 */
#include "engine/resources/AssetBundle.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TextAsset.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <stdexcept>

namespace engine {
namespace {

// Normalising turns "a/../b" and "b" into one path, so the set of open bundles recognises both as
// the same file. It works on the text of the path alone.
std::filesystem::path InStreamingAssets(const std::filesystem::path& file) {
    const std::filesystem::path full =
        file.is_absolute() ? file : std::filesystem::path(DataPaths::StreamingAssetsPath()) / file;
    return full.lexically_normal();
}

// The files loaded as bundles now, by normalised path.
std::set<std::filesystem::path>& OpenBundles() {
    static std::set<std::filesystem::path> open;
    return open;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 become where char is signed.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The name without its last extension; a leading dot starts a name, not an extension.
std::string_view Stem(std::string_view file) {
    // The dot must lie after the first character of the last path part. "ui/icon.big.png" gives
    // "ui/icon.big", while "ui/.hidden" and "my.dir/file" stay whole.
    const std::size_t slash = file.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = file.rfind('.');
    return dot == std::string_view::npos || dot <= start ? file : file.substr(0, dot);
}

// Lower-case names (full and without extension) -> the files' spelling, or the first pair of names that
// differ only in case.
std::unordered_map<std::string, std::string> LowerNames(const std::vector<std::string>& files, std::string& clash) {
    std::unordered_map<std::string, std::string> names;
    for (const std::string& file : files)
        for (const std::string_view spelling : {std::string_view(file), Stem(file)}) {
            // emplace keeps the first spelling. "icon.png" and "icon.txt" share the stem "icon"
            // without a clash, but "Icon.png" and "icon.txt" clash, because "Icon" and "icon" have
            // the same key.
            const auto [entry, added] = names.emplace(Lower(spelling), spelling);
            if (!added && entry->second != spelling && clash.empty())
                clash = "'" + entry->second + "' and '" + std::string(spelling) + "' differ only in case";
        }
    return names;
}

// Rect holds x, y, width and height, in the order of the keys in ParseSheet. PixelsPerUnit stays 0
// when the record gives none, and 100 is then used.
struct SheetSprite {
    std::string Name;
    int Rect[4] = {0, 0, 0, 0};
    float PixelsPerUnit = 0;
};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

template <class T>
T NumberAfter(std::string_view line, std::string_view key) {
    // The caller must already have found key in line, since the result of find is used unchecked.
    const std::string_view text = Trimmed(line.substr(line.find(key) + key.size()));
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the rest of the line, so "12px" is refused instead of being read as 12,
    // and so is "1.5" where an int is wanted.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("'" + std::string(Trimmed(line)) + "' does not hold a number");
    return value;
}

// The sprite rectangles of an image description in the pipeline's sprite-sheet layout: after a "sprites:" line,
// records of "- name: ", "  x: ", "  y: ", "  width: " and "  height: " lines (a "spritePixelsToUnits: " line
// inside a record sets its size). "sprites: []", or no such line, lists none.
std::vector<SheetSprite> ParseSheet(std::string_view text, float& pixelsPerUnit) {
    std::vector<SheetSprite> sprites;
    SheetSprite record;
    bool inSprites = false;
    for (std::size_t start = 0; start < text.size();) {
        // Either character ends a line, so "\r\n" yields an extra empty line that matches no key.
        // The min covers a last line without a line end.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.find("spritePixelsToUnits: ") != std::string_view::npos) {
            (inSprites ? record.PixelsPerUnit : pixelsPerUnit) = NumberAfter<float>(line, "spritePixelsToUnits: ");
        } else if (line.find("sprites:") != std::string_view::npos) {
            if (line.find("[]") != std::string_view::npos)
                return {};
            inSprites = true;
        } else if (!inSprites) {
            continue;
        } else if (const std::size_t name = line.find("- name: "); name != std::string_view::npos) {
            record.Name = std::string(Trimmed(line.substr(name + 8)));
        } else {
            const std::string_view keys[] = {"  x: ", "  y: ", "  width: ", "  height: "};
            for (int i = 0; i < 4; ++i)
                if (line.find(keys[i]) != std::string_view::npos) {
                    record.Rect[i] = NumberAfter<int>(line, keys[i]);
                    // The height line closes a record and starts a fresh one, so a sprite's name,
                    // position, width and scale count for it only when they come before its
                    // height.
                    if (i == 3)
                        sprites.push_back(std::exchange(record, SheetSprite()));
                    break;
                }
        }
    }
    return sprites;
}

} // namespace

// The library's name is built from _file, so _file must be declared before _library in the class.
AssetBundle::AssetBundle(std::filesystem::path file, std::unique_ptr<ResourceSource> source,
                         std::unordered_map<std::string, std::string> byLowerName)
    : _file(std::move(file)), _library("AssetBundle '" + _file.string() + "'"), _byLowerName(std::move(byLowerName)) {
    _library.SetSource(std::move(source));
    OpenBundles().insert(_file);
}

// Passing false lets loaded assets outlive the bundle when there is a current resource store to
// take them.
AssetBundle::~AssetBundle() {
    Unload(false);
}

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    std::filesystem::path full = InStreamingAssets(file);
    if (OpenBundles().contains(full)) {
        Log::Error("AssetBundle: cannot load '" + full.string() + "': it is already loaded; unload it first");
        return nullptr;
    }
    if (FileSystem::DirectoryExists(full)) {
        Log::Error("AssetBundle: cannot load '" + full.string() + "': it is a folder, not a bundle file");
        return nullptr;
    }
    auto source = ResourceSource::FromArchive(ZipArchive::Open(full));
    if (!source) {
        Log::Error("AssetBundle: cannot load '" + full.string() + "'");
        return nullptr;
    }
    std::string clash;
    // An ambiguous archive is refused as a whole, because a lower-case name could otherwise stand
    // for two different files.
    auto byLowerName = LowerNames(source->Files(), clash);
    if (!clash.empty()) {
        Log::Error("AssetBundle: cannot load '" + full.string() + "': its file names " + clash);
        return nullptr;
    }
    return std::unique_ptr<AssetBundle>(new AssetBundle(std::move(full), std::move(source), std::move(byLowerName)));
}

AssetBundle::CreateRequest AssetBundle::LoadFromFileAsync(const std::filesystem::path& file) {
    // The load runs to its end here, so the request is built from a finished result.
    return CreateRequest{LoadFromFile(file)};
}

std::optional<std::string> AssetBundle::ReadManifest(const std::filesystem::path& file) {
    std::filesystem::path full = InStreamingAssets(file);
    // The extension is appended, not replaced: "ui.bundle" reads "ui.bundle.manifest", while
    // "ui.manifest" is used as it is.
    if (full.extension() != ".manifest")
        full += ".manifest";
    return FileSystem::ReadAllText(full);
}

Object* AssetBundle::LoadAsset(std::string_view name, std::string_view typeName) {
    if (!IsLoaded()) {
        Log::Error("AssetBundle '" + _file.string() + "': cannot load '" + std::string(name) +
                   "': the bundle is unloaded");
        return nullptr;
    }
    // Every spelling that finds a file loads it under the file's own name, so each file is one asset.
    std::string actual = ActualName(name);
    // When the type is unknown or no file resolves, the name stays as it is and Load decides the
    // outcome.
    if (const AssetType* type = AssetTypes::Find(typeName))
        if (const std::string* file = _library.Resolve(actual, *type))
            actual = *file;
    return _library.Load(actual, typeName);
}

std::string AssetBundle::ActualName(std::string_view name) const {
    const auto& files = _library.Files();
    // An exact match wins over the lower-case table. The binary search relies on the library's
    // file list being sorted.
    if (std::ranges::binary_search(files, name))
        return std::string(name);
    const auto found = _byLowerName.find(Lower(name));
    // An unknown name is passed on unchanged.
    return found == _byLowerName.end() ? std::string(name) : found->second;
}

// Returns the texture first and then its sprites in sheet order, or an empty list on failure. The
// sprites are cut on the first call and come from the cache after that, as long as all of them are
// alive.
std::vector<Object*> AssetBundle::LoadAssetWithSubAssets(std::string_view name) {
    const std::string actual = ActualName(name);
    auto* texture = dynamic_cast<Texture*>(LoadAsset(actual, "Texture"));
    if (texture == nullptr)
        return {};
    // The image's own file decides the description's name, whichever spelling found it.
    const AssetType* textureType = AssetTypes::Find("Texture");
    const std::string* file = textureType ? _library.Resolve(actual, *textureType) : nullptr;
    const std::string key = file ? *file : actual;
    if (const auto cached = _subAssets.find(key); cached != _subAssets.end()) {
        std::vector<Object*> assets;
        for (const Ref<Object>& asset : cached->second)
            if (Object* alive = asset.Get())
                assets.push_back(alive);
        // One destroyed asset makes the counts differ, say 4 alive of 5 cached, and the whole set
        // is then cut again.
        if (assets.size() == cached->second.size())
            return assets;
    }
    const auto fail = [&](std::string_view reason) {
        Log::Error("AssetBundle '" + _file.string() + "': cannot cut the sprites of '" + key +
                   "': " + std::string(reason));
        return std::vector<Object*>();
    };
    float pixelsPerUnit = 100;
    std::vector<SheetSprite> sheet;
    // The suffix follows the full file name, so "icons.png" is described by "icons.png.meta".
    // Without that file the sheet stays empty, which is not an error.
    const std::string meta = key + ".meta";
    if (std::ranges::binary_search(_library.Files(), meta)) {
        auto* description = dynamic_cast<TextAsset*>(_library.Load(meta, "TextAsset"));
        if (description == nullptr)
            return fail("its description '" + meta + "' cannot be read");
        try {
            sheet = ParseSheet(description->Text(), pixelsPerUnit);
        } catch (const std::invalid_argument& error) {
            return fail(std::string(meta) + ": " + error.what());
        }
    }
    // Every sprite is made before any is kept, so a bad rectangle leaves none behind.
    std::vector<std::unique_ptr<Sprite>> sprites;
    try {
        // With no records the whole picture becomes one sprite, named after the file:
        // "ui/icons.png" gives "icons". Its scale is the one given outside the sprite records, or
        // 100 if that is missing or not positive.
        if (sheet.empty()) {
            sprites.push_back(Sprite::Create(texture, Rect(0, 0, float(texture->Width()), float(texture->Height())),
                                             {0.5f, 0.5f}, pixelsPerUnit > 0 ? pixelsPerUnit : 100));
            sprites.back()->SetName(std::string(std::filesystem::path(key).stem()));
        }
        for (const SheetSprite& entry : sheet) {
            const Rect rect(float(entry.Rect[0]), float(entry.Rect[1]), float(entry.Rect[2]), float(entry.Rect[3]));
            sprites.push_back(
                Sprite::Create(texture, rect, {0.5f, 0.5f}, entry.PixelsPerUnit > 0 ? entry.PixelsPerUnit : 100));
            sprites.back()->SetName(entry.Name);
        }
    } catch (const std::invalid_argument& error) {
        return fail(error.what());
    }
    std::vector<Object*> assets{texture};
    std::vector<Ref<Object>> kept{Ref<Object>(texture)};
    for (auto& sprite : sprites) {
        // The raw pointer and the reference are taken before the move, which leaves sprite null
        // and gives ownership to the library.
        assets.push_back(sprite.get());
        kept.emplace_back(sprite.get());
        _library.Adopt(std::move(sprite));
    }
    // Assignment, unlike emplace, also replaces an older entry that had lost some of its assets.
    _subAssets[key] = std::move(kept);
    return assets;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const std::string& file : _library.Files())
        names.push_back(Lower(file));
    // Lowering can break the order of the file list: "B.png" sorts before "a.png", but "b.png"
    // after it.
    std::ranges::sort(names);
    return names;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // Only the bundle's own state is guarded here. The asset handling below also runs on a bundle
    // already unloaded, so Unload(true) after Unload(false) still reaches assets that stayed in
    // the library.
    if (IsLoaded()) {
        _library.SetSource(nullptr);
        _byLowerName.clear();
        _subAssets.clear();
        OpenBundles().erase(_file);
    }
    if (unloadAllLoadedObjects) {
        _library.UnloadAll();
        return;
    }
    // Without a current store nothing is taken, and the assets remain in the library.
    if (ResourceStore* store = ResourceStore::TryCurrent())
        for (auto& asset : _library.TakeAll())
            store->Adopt(std::move(asset));
}

} // namespace engine
