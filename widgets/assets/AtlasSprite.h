#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

#include <string>

namespace widgets {

// One named picture of an atlas: its rectangle in texture pixels (bottom-left origin), pivot (0..1 within the
// rectangle), nine-slice border in pixels (left, bottom, right, top) and pixels per world unit. Plain value.
struct AtlasSprite {
    std::string Name;
    engine::Rect Rect;
    engine::Vector2 Pivot{0.5f, 0.5f};
    engine::Vector4 Border;
    float PixelsPerUnit = 100.f;

    bool HasBorder() const { return Border.x > 0.f || Border.y > 0.f || Border.z > 0.f || Border.w > 0.f; }
};

} // namespace widgets
