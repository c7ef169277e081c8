/*
 * Collects named sprites, has AtlasPacker place them by size, then copies them into one texture
 * and writes a matching JSON description. Add rejects bad sprites at once, so Build can rely on
 * non-empty images and unique names. Layout rectangles and sprites are matched by index, so both
 * must stay in the order of insertion.
 */
#include "tools/gridgami-assets/atlas/Atlas.h"

#include "tools/gridgami-assets/atlas/AtlasPacker.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <algorithm>

namespace gridgami::pipeline {

void Atlas::Add(AtlasSprite sprite) {
    if (sprite.image.IsEmpty())
        throw PipelineError("atlas " + _path + ": sprite " + sprite.name + " has no pixels");
    const bool taken =
        std::any_of(_sprites.begin(), _sprites.end(), [&](const AtlasSprite& s) { return s.name == sprite.name; });
    if (taken)
        throw PipelineError("atlas " + _path + ": sprite " + sprite.name + " is added twice");
    _sprites.push_back(std::move(sprite));
}

// Writes outside rect, so the image needs a free margin of one pixel on all four sides; the
// packer's padding provides it.
void ExtrudeEdges(engine::Image& image, const engine::PixelRect& rect) {
    const int left = rect.x;
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y;
    const int top = rect.y + rect.height - 1;
    for (int y = bottom; y <= top; ++y) {
        image.SetPixel(left - 1, y, image.GetPixel(left, y));
        image.SetPixel(right + 1, y, image.GetPixel(right, y));
    }
    // Runs from left - 1 to right + 1 and after the side columns are filled, so the four corner
    // pixels get the sprite's corner colours too.
    for (int x = left - 1; x <= right + 1; ++x) {
        image.SetPixel(x, bottom - 1, image.GetPixel(x, bottom));
        image.SetPixel(x, top + 1, image.GetPixel(x, top));
    }
}

BuiltAtlas Atlas::Build() const {
    std::vector<PixelSize> sizes;
    sizes.reserve(_sprites.size());
    for (const AtlasSprite& sprite : _sprites)
        sizes.push_back({sprite.image.Width(), sprite.image.Height()});
    const AtlasLayout layout = AtlasPacker::Pack(sizes);

    // An atlas without sprites has a 0 x 0 layout; it still gets a 1 x 1 texture and an empty
    // sprite list.
    BuiltAtlas built{engine::Image(std::max(layout.width, 1), std::max(layout.height, 1)), {}};
    // "Graphics/Atlases/Sheet/Sheet" gives "Sheet.png". A path without a slash is used whole,
    // because npos + 1 wraps to 0.
    const std::string fileName = _path.substr(_path.find_last_of('/') + 1) + ".png";
    built.description["texture"] = fileName;
    nlohmann::json sprites = nlohmann::json::array();
    for (std::size_t i = 0; i < _sprites.size(); ++i) {
        const AtlasSprite& sprite = _sprites[i];
        const engine::PixelRect& rect = layout.rects[i];
        built.texture.CopyFrom(sprite.image, {0, 0, rect.width, rect.height}, rect.x, rect.y);
        ExtrudeEdges(built.texture, rect);
        // The rectangle recorded is the sprite's own area, without the extruded border around it.
        sprites.push_back({{"name", sprite.name},
                           {"x", rect.x},
                           {"y", rect.y},
                           {"width", rect.width},
                           {"height", rect.height},
                           {"pivotX", sprite.pivotX},
                           {"pivotY", sprite.pivotY},
                           {"border", sprite.border},
                           {"pixelsPerUnit", PixelsPerUnit}});
    }
    built.description["sprites"] = std::move(sprites);
    return built;
}

} // namespace gridgami::pipeline
