/*
 * Makes textures by decoding image bytes kept as text assets, and cuts their sprites using the
 * import descriptions stored beside them; other asset types go straight to the store. Load decodes
 * a texture and gives it to the store, and ExtractSprites then cuts the sprites and puts texture
 * and sprites into one process-wide cache. From then on both methods answer from that cache for
 * the same path. Unload drops the entry before releasing the asset, which also ends the sprites
 * handed out for it.
 */
#include "framework/ResourcesLoader/ResourcesLoaderBytes.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TextAsset.h"
#include "framework/ResourcesHelpers/YAMLParser.h"
#include "framework/ResourcesLoader/ResourcePath.h"

#include <algorithm>
#include <stdexcept>

namespace BrightloomLib {
namespace {

constexpr float DefaultPixelsPerUnit = 100.f;
constexpr std::string_view MetaExtension = ".meta";

// The text asset `fileName` of the built-in store, quietly null when there is none.
engine::TextAsset* FindText(std::string_view fileName) {
    engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
    if (store == nullptr || !store->Contains(fileName, engine::TextAsset::AssetTypeName))
        return nullptr;
    return store->Load<engine::TextAsset>(fileName);
}

std::string Concat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string text(a);
    text += b;
    text += c;
    return text;
}

} // namespace

ResourcesLoaderBytes::Cache& ResourcesLoaderBytes::TexturesFromBytes() {
    // Never destroyed: the sprites it holds must not outlive the engine's object table at exit.
    static Cache* cache = new Cache();
    return *cache;
}

// A texture without image bytes throws from LoadTexture, while a missing store for another type is
// logged and gives null.
engine::Object* ResourcesLoaderBytes::Load(std::string_view path, std::string_view typeName) {
    if (typeName != AssetKind<engine::Texture>()) {
        engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
        if (store == nullptr) {
            engine::Log::Error("ResourcesLoaderBytes: no resource store to load '" + std::string(path) + "' from");
            return nullptr;
        }
        return store->Load(path, typeName);
    }
    // The cache is filled by ExtractSprites, not here, so loading a path again before its sprites
    // were cut decodes the image again.
    if (CachedImage* cached = FindCached(path))
        return cached->Texture.Get();
    return LoadTexture(path);
}

engine::Texture* ResourcesLoaderBytes::LoadTexture(std::string_view path) {
    engine::TextAsset* bytes = nullptr;
    // The extensions are tried in their listed order and the first asset found wins.
    for (const std::string_view extension : ImageExtensions)
        if ((bytes = FindText(Concat(path, extension))) != nullptr)
            break;
    if (bytes == nullptr)
        throw std::invalid_argument("Incorrect asset name:" + std::string(path));

    auto texture = std::make_unique<engine::Texture>(2, 2, engine::PixelFormat::ARGB32);
    texture->SetFilter(engine::FilterMode::Bilinear);
    texture->SetWrapMode(ReadWrapModeFromMeta(Concat(path, ImageExtensions.front(), MetaExtension)));
    texture->SetName(std::string(ResourcePath::FileNameWithoutExtension(path)));
    // On failure the unique_ptr frees the texture, and nothing has reached the store yet.
    if (!texture->LoadImage(bytes->Bytes()))
        return nullptr;
    // The pointer is taken before the move, which leaves `texture` empty. The store owns the image
    // afterwards, which is what lets DestroyOrUnload unload it there.
    engine::Texture* loaded = texture.get();
    engine::ResourceStore::Current().Adopt(std::move(texture));
    return loaded;
}

void ResourcesLoaderBytes::Unload(engine::Object* asset) {
    Cache& cache = TexturesFromBytes();
    const auto found = std::find_if(cache.begin(), cache.end(), [asset](const auto& entry) {
        // The null test keeps a null asset from matching an entry whose texture is already gone.
        return asset != nullptr && entry.second.Texture.Get() == asset;
    });
    // The entry must go first: its AssetRef holds the texture, and DestroyOrUnload leaves a held
    // asset alone. Erasing it also destroys the cut sprites, so pointers from ExtractSprites are
    // invalid from here on, even if another holder keeps the texture.
    if (found != cache.end())
        cache.erase(found);
    DestroyOrUnload(asset);
}

std::vector<engine::Sprite*> ResourcesLoaderBytes::ExtractSprites(std::string_view path, engine::Texture* texture) {
    // For a cached path `texture` is ignored, and the sprites are the same objects as before.
    if (CachedImage* cached = FindCached(path))
        return View(*cached);
    if (texture == nullptr) {
        engine::Log::Error("ResourcesLoaderBytes: no texture to cut the sprites of '" + std::string(path) + "' from");
        return {};
    }
    // Cutting comes before the insertion, so if it throws, no half-made entry stays in the cache.
    // The AssetRef keeps the texture held as long as the entry exists.
    CachedImage image{engine::AssetRef<engine::Texture>(texture), CutSprites(path, *texture)};
    return View(TexturesFromBytes().insert_or_assign(std::string(path), std::move(image)).first->second);
}

std::vector<std::unique_ptr<engine::Sprite>> ResourcesLoaderBytes::CutSprites(std::string_view path,
                                                                              engine::Texture& texture) {
    std::optional<std::vector<SpriteInfo>> infos;
    // The search ends at the first description that gives a list, even an empty one, which then
    // yields no sprites. A missing description and one with "sprites: []" both give nullopt, and
    // the next extension is tried; if none gives a list, the whole image becomes one sprite.
    for (const std::string_view extension : ImageExtensions)
        if ((infos = ReadMeta(Concat(path, extension, MetaExtension))))
            break;

    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    const auto add = [&](const engine::Rect& rect, float pixelsPerUnit, std::string name) {
        try {
            // A record without its own size line arrives with 0 and is cut at 100 pixels per unit.
            // The pivot is the centre of the rectangle.
            sprites.push_back(engine::Sprite::Create(engine::Ref<engine::Texture>(&texture), rect, {0.5f, 0.5f},
                                                     pixelsPerUnit > 0 ? pixelsPerUnit : DefaultPixelsPerUnit));
        } catch (const std::invalid_argument& error) {
            // Rethrown with the sprite and image named, since one bad rectangle stops the whole
            // sheet. The name is moved only after Create has succeeded, so it is still intact
            // here.
            throw std::invalid_argument("ResourcesLoaderBytes: sprite '" + name + "' of '" + std::string(path) +
                                        "': " + error.what());
        }
        sprites.back()->SetName(std::move(name));
    };
    if (infos) {
        for (const SpriteInfo& info : *infos)
            add(info.Rect, info.Size, info.Name);
    } else {
        add(engine::Rect(0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())),
            ReadSpriteSizeFromMeta(Concat(path, MetaExtension)),
            std::string(ResourcePath::FileNameWithoutExtension(path)));
    }
    return sprites;
}

ResourcesLoaderBytes::CachedImage* ResourcesLoaderBytes::FindCached(std::string_view path) {
    Cache& cache = TexturesFromBytes();
    const auto found = cache.find(path);
    if (found == cache.end())
        return nullptr;
    // The texture can be destroyed elsewhere while its entry remains. The dead entry is dropped
    // with its sprites, and the caller goes on as if the path had never been cached.
    if (!found->second.Texture) {
        cache.erase(found);
        return nullptr;
    }
    return &found->second;
}

// The pointers are borrowed, in the order the sprites were cut; the cache entry stays their owner.
std::vector<engine::Sprite*> ResourcesLoaderBytes::View(const CachedImage& image) {
    std::vector<engine::Sprite*> sprites;
    for (const auto& sprite : image.Sprites)
        sprites.push_back(sprite.get());
    return sprites;
}

std::optional<std::vector<SpriteInfo>> ResourcesLoaderBytes::ReadMeta(std::string_view fileName) {
    const engine::TextAsset* text = FindText(fileName);
    return text ? YAMLParser::ParseSpritesRect(text->Text()) : std::nullopt;
}

engine::TextureWrapMode ResourcesLoaderBytes::ReadWrapModeFromMeta(std::string_view fileName) {
    const engine::TextAsset* text = FindText(fileName);
    // No description means Clamp, but a description without a wrap mode line means Repeat, as
    // ParseWrapMode decides.
    return text ? YAMLParser::ParseWrapMode(text->Text()) : engine::TextureWrapMode::Clamp;
}

float ResourcesLoaderBytes::ReadSpriteSizeFromMeta(std::string_view fileName) {
    const engine::TextAsset* text = FindText(fileName);
    // The default covers a missing description only. One that exists but has no readable size
    // throws YAMLFormatError, which passes up through CutSprites and ExtractSprites.
    return text ? YAMLParser::ParseSpriteSize(text->Text()) : DefaultPixelsPerUnit;
}

} // namespace BrightloomLib
