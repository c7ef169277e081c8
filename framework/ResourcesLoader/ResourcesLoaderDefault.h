#pragma once

#include "framework/ResourcesLoader/ResourcesLoaderBase.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace BrightloomLib {

// Loads from the engine's built-in resource store (ResourceStore::Current()).
class ResourcesLoaderDefault : public ResourcesLoaderBase {
public:
    // Makes the sprites the built-in store keeps for the image at `stemPath` (the path without extension): the
    // pack keeps them in atlas descriptions, which the widget layer reads, so the app supplies this at start-up.
    // Empty when the store keeps none for that image.
    using StoredSpritesSource = std::function<std::vector<std::unique_ptr<engine::Sprite>>(std::string_view stemPath)>;

    explicit ResourcesLoaderDefault(StoredSpritesSource storedSprites = {});

    using ResourcesLoaderBase::Load;
    // Null (logged by the store) when the store has no such asset.
    engine::Object* Load(std::string_view path, std::string_view typeName) override;
    void Unload(engine::Object* asset) override;
    // Every sprite stored for the image at `path` less its extension, so a path with its image extension and one
    // without give the same sprites; `texture` is not used. They are made once and kept until their texture is
    // unloaded, through this loader or by the store. Empty without a sprite source.
    std::vector<engine::Sprite*> ExtractSprites(std::string_view path, engine::Texture* texture) override;
    void SetNavigationController(NavigationControllerBase*) override {}

private:
    StoredSpritesSource _storedSprites;
    std::map<std::string, std::vector<std::unique_ptr<engine::Sprite>>, std::less<>> _sprites;
};

} // namespace BrightloomLib
