/*
 * Builds new sprites for an image path from what the current store holds there. An atlas is tried
 * first and gives one sprite per entry, all on the atlas's texture; otherwise a plain texture
 * gives a single sprite of its full size. The caller owns the sprites, and a repeated call creates
 * new ones.
 */
#include "framework/ResourcesLoader/PackSprites.h"

#include "engine/resources/ResourceStore.h"
#include "framework/ResourcesLoader/AssetKind.h"
#include "framework/ResourcesLoader/ResourcePath.h"
#include "widgets/assets/Atlas.h"

namespace BrightloomLib {

std::vector<std::unique_ptr<engine::Sprite>> PackSprites::Of(std::string_view stemPath) {
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
    if (store == nullptr)
        return sprites;
    // An atlas registered at the path settles the matter: if it fails to load, the result is empty
    // and the plain texture is not tried.
    if (store->Contains(stemPath, widgets::Atlas::AssetTypeName)) {
        if (const widgets::Atlas* atlas = store->Load<widgets::Atlas>(stemPath)) {
            for (const widgets::AtlasSprite& entry : atlas->Sprites()) {
                sprites.push_back(engine::Sprite::Create(atlas->GetTexture(), entry.Rect, entry.Pivot,
                                                         entry.PixelsPerUnit, entry.Border));
                sprites.back()->SetName(entry.Name);
            }
        }
        return sprites;
    }
    if (!store->Contains(stemPath, AssetKind<engine::Texture>()))
        return sprites;
    auto* texture = dynamic_cast<engine::Texture*>(store->Load(stemPath, AssetKind<engine::Texture>()));
    if (texture == nullptr)
        return sprites;
    // A 256 by 128 texture gives the rectangle 0, 0, 256, 128. Pivot and pixels per unit are left
    // to the defaults of Create.
    sprites.push_back(
        engine::Sprite::Create(engine::Ref<engine::Texture>(texture),
                               {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}));
    sprites.back()->SetName(std::string(ResourcePath::FileNameWithoutExtension(stemPath)));
    return sprites;
}

} // namespace BrightloomLib
