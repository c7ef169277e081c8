/*
 * Maps type names to accepted extensions and loader functions, in a registry that starts out with
 * the text type. A caller gets an entry from Find, uses its Accepts and Rank to choose a file, and
 * then runs its Load on the bytes. A separate flag, set by a scoped guard around that call, tells
 * the loader whether its bytes were checked.
 */
#include "engine/resources/AssetTypes.h"

#include "engine/resources/TextAsset.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {
namespace {

bool SameWithoutCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "Sounds/click" gives "click"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

AssetType TextAssetType() {
    return AssetType{
        .Name = std::string(TextAsset::AssetTypeName),
        .Extensions = {".txt", ".bytes", ".json", ".xml", ".csv", ".yaml", ".html", ".htm", ".fnt"},
        .AnyExtension = true,
        .Load = [](std::vector<std::uint8_t> bytes, const std::string& path) -> std::unique_ptr<Object> {
            return std::make_unique<TextAsset>(LastPart(path), std::move(bytes));
        },
    };
}

// Node-based, so a pointer handed out by Find stays valid while other types come and go.
std::map<std::string, AssetType, std::less<>>& Registry() {
    // Built on first use, so types can be registered even during static initialisation.
    static std::map<std::string, AssetType, std::less<>> registry{
        {std::string(TextAsset::AssetTypeName), TextAssetType()}};
    return registry;
}

bool CheckedBytesNow = false;

} // namespace

bool AssetTypes::LoaderBytesChecked() {
    return CheckedBytesNow;
}

// Remembering the old value lets a loader load another asset: when the inner guard ends, the outer
// loader sees its own setting again.
AssetTypes::CheckedBytes::CheckedBytes(bool checked) : _previous(CheckedBytesNow) {
    CheckedBytesNow = checked;
}

AssetTypes::CheckedBytes::~CheckedBytes() {
    CheckedBytesNow = _previous;
}

bool AssetType::Accepts(std::string_view extension) const {
    return AnyExtension || Rank(extension) < Extensions.size();
}

std::size_t AssetType::Rank(std::string_view extension) const {
    const auto found = std::ranges::find_if(Extensions, [&](const auto& e) { return SameWithoutCase(e, extension); });
    // An unlisted extension gets Extensions.size(), which Accepts relies on. For TextAsset ".JSON"
    // ranks 2 and ".dat" ranks 9, behind all the listed ones.
    return static_cast<std::size_t>(found - Extensions.begin());
}

bool AssetTypes::Register(AssetType type) {
    if (type.Name.empty() || !type.Load) {
        Log::Error("AssetTypes: cannot register '" + type.Name + "': a type needs a name and a loader");
        return false;
    }
    auto& registry = Registry();
    if (registry.contains(type.Name)) {
        Log::Error("AssetTypes: cannot register '" + type.Name + "': a type of that name is already registered");
        return false;
    }
    // Copied, not moved, so the stored entry keeps its own Name.
    std::string name = type.Name;
    registry.emplace(std::move(name), std::move(type));
    return true;
}

void AssetTypes::Unregister(std::string_view name) {
    auto& registry = Registry();
    if (const auto found = registry.find(name); found != registry.end())
        registry.erase(found);
}

const AssetType* AssetTypes::Find(std::string_view name) {
    auto& registry = Registry();
    const auto found = registry.find(name);
    return found == registry.end() ? nullptr : &found->second;
}

} // namespace engine
