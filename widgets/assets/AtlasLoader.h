#pragma once

#include "widgets/assets/AtlasSprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace widgets {

// What an atlas description names: its texture file and its sprites.
struct AtlasDescription {
    std::string TextureFile;
    std::vector<AtlasSprite> Sprites;
};

// Reads and loads the asset pipeline's atlas descriptions (docs/widgets.md): `<path>.atlas` JSON of the form
// {"texture": "<file>.png", "sprites": [{"name", "x", "y", "width", "height", "pivotX", "pivotY",
// "border": [l, b, r, t], "pixelsPerUnit"}]}, rectangles in pixels from the bottom left. Main thread only.
class AtlasLoader {
public:
    // Throws std::runtime_error naming the JSON path of the first bad value.
    static AtlasDescription Parse(std::string_view json);

    // Registers the "Atlas" asset type with the resource store's types, and "Texture" (PNG or JPEG) unless
    // another layer already did. An atlas loads its texture from the resource store, from the file the
    // description names in the atlas's own folder. Safe to call again.
    static void RegisterAssetTypes();
};

} // namespace widgets
