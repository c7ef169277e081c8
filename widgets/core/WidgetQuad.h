#pragma once

#include "engine/math/Vector2.h"

#include <array>

namespace widgets {

// One quad of a widget in its own local space (widget units, origin at the pivot), corners going round as
// bottom-left, top-left, top-right, bottom-right, with texture coordinates 0..1 (v up). Plain value.
struct WidgetQuad {
    std::array<engine::Vector2, 4> Positions;
    std::array<engine::Vector2, 4> Uvs;

    friend bool operator==(const WidgetQuad&, const WidgetQuad&) = default;
};

// An axis-aligned quad from (x0, y0) to (x1, y1) showing uv rectangle (u0, v0)..(u1, v1).
inline WidgetQuad AxisQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    return {{engine::Vector2{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}},
            {engine::Vector2{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}};
}

} // namespace widgets
