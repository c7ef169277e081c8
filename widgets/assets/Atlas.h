#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRef.h"
#include "widgets/assets/AtlasSprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace widgets {

// A texture with named sprite rectangles and the material its sprites are drawn with. An asset: the resource
// store makes it from "<path>.atlas" and "<path>.png" (see AtlasLoader); refer to it through Ref<Atlas>. It keeps
// its texture loaded for as long as it lives and owns its material. Main thread only.
class Atlas : public engine::Object {
public:
    static constexpr std::string_view AssetTypeName = "Atlas";

    // Throws std::invalid_argument for a null texture, a sprite name used twice or empty, or a sprite whose
    // rectangle is empty or not inside the texture or whose border does not fit in it.
    Atlas(engine::Ref<engine::Texture> texture, std::vector<AtlasSprite> sprites, std::string name = {});
    ~Atlas() override;

    const std::string& Name() const { return _name; }
    engine::Ref<engine::Texture> GetTexture() const { return _texture.AsRef(); }
    engine::Material& GetMaterial() { return *_material; }
    const engine::Material& GetMaterial() const { return *_material; }

    const std::vector<AtlasSprite>& Sprites() const { return _sprites; }
    // Null when the atlas has no sprite of that name. Valid while the atlas lives.
    const AtlasSprite* GetSprite(std::string_view name) const;
    // The sprite's rectangle in texture coordinates 0..1 (v up); empty once the texture is gone.
    engine::Rect UvRect(const AtlasSprite& sprite) const;

private:
    std::string _name;
    // Held, so unloading unused assets keeps it while the atlas lives.
    engine::AssetRef<engine::Texture> _texture;
    std::unique_ptr<engine::Material> _material;
    std::vector<AtlasSprite> _sprites;
    std::unordered_map<std::string_view, std::size_t> _byName;
};

} // namespace widgets
