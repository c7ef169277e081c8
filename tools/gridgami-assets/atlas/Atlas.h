#pragma once

#include "engine/image/Image.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gridgami::pipeline {

struct AtlasSprite {
    std::string name;
    engine::Image image;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    // Nine-slice insets in pixels: left, bottom, right, top; all zero for a plain sprite.
    std::array<int, 4> border{};
};

struct BuiltAtlas {
    engine::Image texture;
    // The .atlas description: {"texture": file name, "sprites": [...]}; see docs/assets.md.
    nlohmann::json description;
};

// Named sprites gathered into one texture. Sprite names are unique within an atlas (a second Add of a name is an
// error). Single-threaded.
class Atlas {
public:
    // The sprites' default scale: widgets size sprites by their pixels, so this only serves readers that want
    // world units.
    static constexpr int PixelsPerUnit = 100;

    // path is the atlas's resource path, for example "Graphics/Atlases/Sheet/Sheet".
    explicit Atlas(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    const std::vector<AtlasSprite>& Sprites() const { return _sprites; }

    // Throws PipelineError when the atlas already holds the name or the image is empty.
    void Add(AtlasSprite sprite);

    // Packs every sprite with padding and edge extrusion (see AtlasPacker).
    BuiltAtlas Build() const;

private:
    std::string _path;
    std::vector<AtlasSprite> _sprites;
};

// Copies the outermost pixels of rect one pixel outward, so bilinear sampling at the sprite's edge reads the
// sprite's own colour instead of its neighbour's.
void ExtrudeEdges(engine::Image& image, const engine::PixelRect& rect);

} // namespace gridgami::pipeline
