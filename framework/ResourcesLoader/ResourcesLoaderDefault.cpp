/*
 * Loads assets from the current resource store and hands out the sprites that go with an image.
 * Sprites come from the supplied source and stay in a map keyed by the path without extension, so
 * Load never fills that map and ExtractSprites never reads the texture it is given. Unload ties
 * the two together by dropping a texture's sprites before it lets the texture go.
 */
#include "framework/ResourcesLoader/ResourcesLoaderDefault.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "framework/ResourcesLoader/ResourcePath.h"

namespace BrightloomLib {

ResourcesLoaderDefault::ResourcesLoaderDefault(StoredSpritesSource storedSprites)
    : _storedSprites(std::move(storedSprites)) {}

engine::Object* ResourcesLoaderDefault::Load(std::string_view path, std::string_view typeName) {
    engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
    if (store == nullptr) {
        engine::Log::Error("ResourcesLoaderDefault: no resource store to load '" + std::string(path) + "' from");
        return nullptr;
    }
    return store->Load(path, typeName);
}

void ResourcesLoaderDefault::Unload(engine::Object* asset) {
    // An entry belongs to the texture its first sprite shows. An empty entry has no texture to
    // compare and stays.
    if (auto* texture = dynamic_cast<engine::Texture*>(asset)) {
        std::erase_if(_sprites, [texture](const auto& entry) {
            return !entry.second.empty() && entry.second.front()->GetTexture().Get() == texture;
        });
    }
    DestroyOrUnload(asset);
}

std::vector<engine::Sprite*> ResourcesLoaderDefault::ExtractSprites(std::string_view path, engine::Texture*) {
    const std::string stemPath = ResourcePath::WithoutExtension(path);
    auto found = _sprites.find(stemPath);
    // The kept sprites hold their texture; one unloaded outright leaves them empty, and they are cut again from
    // the texture loaded next.
    if (found != _sprites.end() && !found->second.empty() && !found->second.front()->GetTexture()) {
        _sprites.erase(found);
        found = _sprites.end();
    }
    if (found == _sprites.end()) {
        if (!_storedSprites)
            return {};
        // An empty answer is kept as well, so an image without stored sprites is asked for once
        // only.
        found = _sprites.emplace(stemPath, _storedSprites(stemPath)).first;
    }
    std::vector<engine::Sprite*> sprites;
    for (const auto& sprite : found->second)
        sprites.push_back(sprite.get());
    return sprites;
}

} // namespace BrightloomLib
