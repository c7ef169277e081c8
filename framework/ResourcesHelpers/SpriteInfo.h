#pragma once

#include "engine/math/Rect.h"

#include <string>

namespace BrightloomLib {

// One sprite rectangle of a sprite-sheet description, in pixels of its texture (bottom-left origin).
struct SpriteInfo {
    std::string Name;
    engine::Rect Rect;
    // Pixels per unit; 0 when the record had no size line of its own.
    float Size = 0;

    friend bool operator==(const SpriteInfo&, const SpriteInfo&) = default;
};

} // namespace BrightloomLib
