#pragma once

#include "engine/image/PixelRect.h"

#include <algorithm>

namespace engine {

// Set operations on pixel rectangles. A rectangle with a side of 0 or less is empty.
inline bool IsEmpty(const PixelRect& r) {
    return r.width <= 0 || r.height <= 0;
}

inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The smallest rectangle holding both; an empty one adds nothing.
inline PixelRect BoundingUnion(const PixelRect& a, const PixelRect& b) {
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

inline bool Overlaps(const PixelRect& a, const PixelRect& b) {
    return !IsEmpty(Intersection(a, b));
}

inline long long Area(const PixelRect& r) {
    return IsEmpty(r) ? 0 : static_cast<long long>(r.width) * r.height;
}

} // namespace engine
