/*
 * Works out which pixels a quad may touch and puts a frame's quads into drawing order.
 */
#include "engine/render/DrawList.h"

#include "engine/render/PixelRects.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect ScreenBounds(const DrawItem& item) {
    float minX = item.Vertices[0].Position.x;
    float minY = item.Vertices[0].Position.y;
    float maxX = minX;
    float maxY = minY;
    for (const DrawVertex& vertex : item.Vertices) {
        // Checked before any conversion: NaN would slip through min, max and clamp, and converting
        // it to int is undefined.
        if (!std::isfinite(vertex.Position.x) || !std::isfinite(vertex.Position.y))
            return {};
        minX = std::min(minX, vertex.Position.x);
        minY = std::min(minY, vertex.Position.y);
        maxX = std::max(maxX, vertex.Position.x);
        maxY = std::max(maxY, vertex.Position.y);
    }
    // Clamped to a range far beyond any screen, so int conversion never overflows on wild input.
    static constexpr float Limit = 1 << 24;
    const auto floorClamped = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -Limit, Limit))); };
    const auto ceilClamped = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -Limit, Limit))); };
    const int x0 = floorClamped(minX);
    const int y0 = floorClamped(minY);
    // The far edges round up and the near ones down, so corners from x = 10.2 to 19.5 give x 10
    // and width 20 - 10 = 10, and a partly covered pixel counts.
    const PixelRect bounds{x0, y0, ceilClamped(maxX) - x0, ceilClamped(maxY) - y0};
    return item.Clip ? Intersection(bounds, *item.Clip) : bounds;
}

void DrawList::Sort() {
    std::stable_sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) { return a.Key < b.Key; });
}

} // namespace engine
