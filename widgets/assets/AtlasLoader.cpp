/*
 * Turns atlas description bytes into an Atlas through loaders handed to the engine's asset type
 * table. RegisterAssetTypes has to run before an atlas can be loaded by type name. LoadAtlas then
 * has Parse check the JSON's shape, asks the resource store for the texture beside the
 * description, and passes both to the Atlas constructor, which checks that the sprites fit. Bad
 * input surfaces as an exception whose text says where the problem is.
 */
#include "widgets/assets/AtlasLoader.h"

#include "engine/render/Texture.h"
#include "engine/resources/AssetTypes.h"
#include "engine/resources/ResourceStore.h"
#include "engine/serialization/BoundedJson.h"
#include "widgets/assets/Atlas.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace widgets {
namespace {

using Json = nlohmann::json;

// Returns a reference into the object, so the result is usable only while the parsed document
// lives.
const Json& Member(const Json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end())
        throw std::runtime_error(where + "." + key + " is missing");
    return *found;
}

// The fallback covers only a missing key. A key that is present with another kind of value, null
// included, still throws.
float Number(const Json& object, const char* key, const std::string& where, std::optional<float> fallback = {}) {
    const auto found = object.find(key);
    if (found == object.end()) {
        if (fallback)
            return *fallback;
        throw std::runtime_error(where + "." + key + " is missing");
    }
    if (!found->is_number())
        throw std::runtime_error(where + "." + key + " is not a number");
    return found->get<float>();
}

// Position and size are required; pivot, scale and border are optional. Only the kinds of the
// values are checked here: a negative width passes and is refused later by the Atlas constructor.
AtlasSprite ParseSprite(const Json& entry, const std::string& where) {
    if (!entry.is_object())
        throw std::runtime_error(where + " is not an object");
    const Json& name = Member(entry, "name", where);
    if (!name.is_string())
        throw std::runtime_error(where + ".name is not a string");
    AtlasSprite sprite;
    sprite.Name = name.get<std::string>();
    sprite.Rect = {Number(entry, "x", where), Number(entry, "y", where), Number(entry, "width", where),
                   Number(entry, "height", where)};
    sprite.Pivot = {Number(entry, "pivotX", where, 0.5f), Number(entry, "pivotY", where, 0.5f)};
    sprite.PixelsPerUnit = Number(entry, "pixelsPerUnit", where, 100.f);
    if (const auto border = entry.find("border"); border != entry.end()) {
        if (!border->is_array() || border->size() != 4 ||
            !std::all_of(border->begin(), border->end(), [](const Json& v) { return v.is_number(); }))
            throw std::runtime_error(where + ".border is not four numbers");
        // The array order left, bottom, right, top lands in x, y, z, w, the order the Atlas
        // constructor relies on when it adds x to z and y to w.
        sprite.Border = {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                         (*border)[3].get<float>()};
    }
    return sprite;
}

// Keeps the trailing slash so a file name can be appended directly: "ui/icons" gives "ui/", and a
// path without a slash gives an empty string.
std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot counts only in the last path segment: "icons.png" becomes "icons", while "v1.2/icons" is
// left as it is.
std::string WithoutExtension(const std::string& file) {
    const std::size_t dot = file.rfind('.');
    return dot == std::string::npos || file.find('/', dot) != std::string::npos ? file : file.substr(0, dot);
}

// The 1 x 1 size is only a starting point for LoadImage to decode into. Undecodable bytes are
// reported by returning null, unlike LoadAtlas, which throws.
std::unique_ptr<engine::Object> LoadTexture(std::vector<std::uint8_t> bytes, const std::string& path) {
    auto texture = std::make_unique<engine::Texture>(1, 1);
    texture->SetName(path);
    if (!texture->LoadImage(bytes))
        return nullptr;
    return texture;
}

std::unique_ptr<engine::Object> LoadAtlas(std::vector<std::uint8_t> bytes, const std::string& path) {
    AtlasDescription description =
        AtlasLoader::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The store path carries no extension, so the one in the description is dropped. For the atlas
    // "ui/icons" naming "sheet.png" this gives "ui/sheet".
    const std::string texturePath = Folder(path) + WithoutExtension(description.TextureFile);
    engine::Object* texture = engine::ResourceStore::Current().Load(texturePath, "Texture");
    // The cast yields null both for a failed load and for an object of another type, so one test
    // covers both.
    auto* typed = dynamic_cast<engine::Texture*>(texture);
    if (!typed)
        throw std::runtime_error("its texture '" + texturePath + "' cannot be loaded");
    return std::make_unique<Atlas>(typed, std::move(description.Sprites), path);
}

} // namespace

AtlasDescription AtlasLoader::Parse(std::string_view json) {
    Json root;
    try {
        // Both parser failures are turned into std::runtime_error, the one kind the function
        // promises its callers.
        root = engine::ParseBoundedJson(json);
    } catch (const engine::JsonTooDeep& error) {
        throw std::runtime_error(error.Dotted() + " is " + error.what());
    } catch (const Json::exception&) {
        throw std::runtime_error("the description is not valid JSON");
    }
    if (!root.is_object())
        throw std::runtime_error("$ is not an object");
    AtlasDescription description;
    const Json& texture = Member(root, "texture", "$");
    if (!texture.is_string() || texture.get<std::string>().empty())
        throw std::runtime_error("$.texture is not a file name");
    description.TextureFile = texture.get<std::string>();
    const Json& sprites = Member(root, "sprites", "$");
    if (!sprites.is_array())
        throw std::runtime_error("$.sprites is not an array");
    // The index goes into the path, so an error reads like "$.sprites[3].width is missing".
    for (std::size_t i = 0; i < sprites.size(); ++i)
        description.Sprites.push_back(ParseSprite(sprites[i], "$.sprites[" + std::to_string(i) + "]"));
    return description;
}

void AtlasLoader::RegisterAssetTypes() {
    // Looking first makes repeated calls harmless and leaves a texture loader registered earlier
    // in place.
    if (!engine::AssetTypes::Find("Texture"))
        engine::AssetTypes::Register({.Name = "Texture", .Extensions = {".png", ".jpg", ".jpeg"}, .Load = LoadTexture});
    if (!engine::AssetTypes::Find(Atlas::AssetTypeName))
        engine::AssetTypes::Register(
            {.Name = std::string(Atlas::AssetTypeName), .Extensions = {".atlas"}, .Load = LoadAtlas});
}

} // namespace widgets
