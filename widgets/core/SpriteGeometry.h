#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "widgets/core/SpriteType.h"
#include "widgets/core/WidgetQuad.h"

#include <vector>

namespace widgets {

// What a sprite is cut from: its uv rectangle, its size in pixels and its nine-slice border in pixels (left,
// bottom, right, top). Plain value.
struct SpriteSource {
    engine::Rect Uv;
    engine::Vector2 PixelSize;
    engine::Vector4 Border;
};

// The quads that draw `source` over the rectangle (left, bottom, right, top) as `type` says, mirrored by
// `flip`. Sliced without a border is Simple; a border wider than the rectangle shrinks in proportion.
void AppendSpriteQuads(std::vector<WidgetQuad>& quads, const engine::Vector4& rect, const SpriteSource& source,
                       SpriteType type, SpriteFlip flip, bool fillCenter);

} // namespace widgets
