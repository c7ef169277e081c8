#pragma once

#include "engine/resources/AssetRef.h"
#include "framework/ResourcesHelpers/SpriteInfo.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace BrightloomLib {

// Decodes textures at run time from raw image bytes in the built-in store ("Graphics/Big/bg" is kept as the
// text asset "Graphics/Big/bg.png"), with sprites cut by the image's description file (Graphics/Big/bg.png.meta,
// see YAMLParser). Other asset kinds come from the built-in store as they are. An image whose sprites were cut
// is decoded and cut once for the whole process: the cache, shared by every instance, keeps it until its
// texture is unloaded through a byte loader.
class ResourcesLoaderBytes : public ResourcesLoaderBase {
public:
    // Tried in this order.
    static constexpr std::array<std::string_view, 7> ImageExtensions{".png", ".jpg", ".jpeg", ".bmp",
                                                                     ".tif", ".tga", ".psd"};

    using ResourcesLoaderBase::Load;
    // A texture: the cached one when its sprites were cut, otherwise a new texture decoded from the first of
    // path + ImageExtensions in the store, named as the file, bilinear, its wrap mode from path + ".png.meta"
    // whatever extension was found. The resource store owns it (hold an AssetRef). Throws std::invalid_argument
    // "Incorrect asset name:<path>" when no such image exists; null (logged) when its bytes do not decode.
    engine::Object* Load(std::string_view path, std::string_view typeName) override;
    // A cached texture leaves the cache with its sprites and is destroyed; anything else is released as the
    // default loader does.
    void Unload(engine::Object* asset) override;
    // The cached sprites of `path` (then `texture` is not used), or sprites cut from `texture` by the first
    // description path + image extension + ".meta" that lists sprites (an empty list counts), or else one sprite
    // of the whole texture with the pixels per unit of path + ".meta"; the result is cached with `texture`.
    // A record without a size of its own gets 100 pixels per unit. Throws std::invalid_argument naming the
    // sprite when a rectangle does not fit the texture, and YAMLFormatError for a bad description; the cache is
    // then unchanged.
    std::vector<engine::Sprite*> ExtractSprites(std::string_view path, engine::Texture* texture) override;
    void SetNavigationController(NavigationControllerBase*) override {}

    // The sprite list of a description file of the built-in store; nullopt when the file is absent or declares
    // its list empty.
    static std::optional<std::vector<SpriteInfo>> ReadMeta(std::string_view fileName);
    // Clamp when the file is absent.
    static engine::TextureWrapMode ReadWrapModeFromMeta(std::string_view fileName);
    // 100 when the file is absent.
    static float ReadSpriteSizeFromMeta(std::string_view fileName);

private:
    struct CachedImage {
        engine::AssetRef<engine::Texture> Texture;
        std::vector<std::unique_ptr<engine::Sprite>> Sprites;
    };
    using Cache = std::map<std::string, CachedImage, std::less<>>;

    engine::Texture* LoadTexture(std::string_view path);
    static std::vector<std::unique_ptr<engine::Sprite>> CutSprites(std::string_view path, engine::Texture& texture);
    // The entry of `path`, dropping it when its texture went with the store that owned it.
    static CachedImage* FindCached(std::string_view path);
    static std::vector<engine::Sprite*> View(const CachedImage& image);

    // Process-wide, by the caller's path exactly.
    static Cache& TexturesFromBytes();
};

} // namespace BrightloomLib
