/*
 * Checks sprite data against its texture once, at construction, and then serves lookups by name
 * and texture coordinates from it. The constructor throws before finishing if a sprite fails, so
 * GetSprite and UvRect check nothing about the sprites again. The name index holds views and
 * positions into the sprite vector, so that vector must not change afterwards.
 */
#include "widgets/assets/Atlas.h"

#include <sstream>
#include <stdexcept>

namespace widgets {

Atlas::Atlas(engine::Ref<engine::Texture> texture, std::vector<AtlasSprite> sprites, std::string name)
    : _name(std::move(name)), _texture(texture), _material(std::make_unique<engine::Material>()),
      _sprites(std::move(sprites)) {
    const engine::Texture* target = texture.Get();
    if (!target)
        throw std::invalid_argument("atlas '" + _name + "' needs a texture");
    const auto width = static_cast<float>(target->Width());
    const auto height = static_cast<float>(target->Height());
    // Each sprite goes through one chain of tests that stops at its first problem. The name tests
    // come first because the later messages quote the name. Rectangle and scale tests are written
    // as !(...) so that NaN fails them too. Borders may meet but not overlap: on a 32 pixel wide
    // rectangle left 16 and right 16 pass, left 20 and right 13 do not.
    for (std::size_t i = 0; i < _sprites.size(); ++i) {
        const AtlasSprite& sprite = _sprites[i];
        const engine::Rect& rect = sprite.Rect;
        std::ostringstream problem;
        if (sprite.Name.empty())
            problem << "sprite " << i << " has no name";
        else if (_byName.contains(sprite.Name))
            problem << "sprite '" << sprite.Name << "' is listed twice";
        else if (!(rect.width > 0.f && rect.height > 0.f && rect.x >= 0.f && rect.y >= 0.f && rect.XMax() <= width &&
                   rect.YMax() <= height))
            problem << "sprite '" << sprite.Name << "' rectangle " << rect << " is not inside the " << width << " x "
                    << height << " texture";
        else if (sprite.Border.x < 0.f || sprite.Border.y < 0.f || sprite.Border.z < 0.f || sprite.Border.w < 0.f ||
                 sprite.Border.x + sprite.Border.z > rect.width || sprite.Border.y + sprite.Border.w > rect.height)
            problem << "sprite '" << sprite.Name << "' border does not fit its rectangle";
        else if (!(sprite.PixelsPerUnit > 0.f))
            problem << "sprite '" << sprite.Name << "' needs pixels per unit above 0";
        if (!problem.str().empty())
            throw std::invalid_argument("atlas '" + _name + "': " + problem.str());
        // The key views the string inside _sprites, not a copy, and is added only once the sprite
        // has passed.
        _byName.emplace(sprite.Name, i);
    }
    _material->SetMainTexture(texture);
    _material->SetName(_name);
}

Atlas::~Atlas() = default;

const AtlasSprite* Atlas::GetSprite(std::string_view name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : &_sprites[found->second];
}

engine::Rect Atlas::UvRect(const AtlasSprite& sprite) const {
    const engine::Texture* texture = _texture.Get();
    if (!texture)
        return {};
    const auto width = static_cast<float>(texture->Width());
    const auto height = static_cast<float>(texture->Height());
    // On a 256 x 128 texture the rectangle (64, 32, 128, 64) becomes (0.25, 0.25, 0.5, 0.5).
    return {sprite.Rect.x / width, sprite.Rect.y / height, sprite.Rect.width / width, sprite.Rect.height / height};
}

} // namespace widgets
