#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace BrightloomLib::testing {

// A loader that makes an 8 x 8 texture for each known path and cuts the sprites "a" and "b" from it, writing
// "Load <path>" and "Unload <path>" to Note. Unload frees the texture and its sprites, as the real loaders do.
class FakeResourcesLoader : public ResourcesLoaderBase {
public:
    std::set<std::string, std::less<>> Known;
    std::function<void(const std::string&)> Note;

    engine::Object* Load(std::string_view path, std::string_view typeName) override;
    void Unload(engine::Object* asset) override;
    std::vector<engine::Sprite*> ExtractSprites(std::string_view path, engine::Texture* texture) override;
    void SetNavigationController(NavigationControllerBase*) override {}

    engine::Texture* Loaded(const std::string& path) const;

private:
    std::map<std::string, std::unique_ptr<engine::Texture>> _textures;
    std::map<std::string, std::vector<std::unique_ptr<engine::Sprite>>> _sprites;
};

} // namespace BrightloomLib::testing
