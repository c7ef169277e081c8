/*
 * Turns a sprite and a rectangle into textured quads, which are appended to the caller's list.
 * AppendSpriteQuads rejects empty input, picks one stretched quad, a nine-slice or a tiling, and
 * then mirrors the quads it added. The helpers rely on its checks, since they divide by the pixel
 * size and step by it.
 */
#include "widgets/core/SpriteGeometry.h"

#include <algorithm>
#include <cmath>

namespace widgets {
namespace {

// Tiles beyond this many per widget are not drawn: a tiny sprite over a huge widget would stall the frame.
constexpr int MaxTiles = 4096;

void AppendSliced(std::vector<WidgetQuad>& quads, const engine::Vector4& rect, const SpriteSource& source,
                  bool fillCenter) {
    const engine::Vector4& border = source.Border;
    const float width = rect.z - rect.x;
    const float height = rect.w - rect.y;
    // Borders that do not fit are scaled to share the space: 30 + 30 in a width of 40 gives a
    // factor of 2/3, so each takes 20 and the middle column has no width. The division is reached
    // only when the border sum exceeds the width.
    const float shrinkX = border.x + border.z > width ? width / (border.x + border.z) : 1.f;
    const float shrinkY = border.y + border.w > height ? height / (border.y + border.w) : 1.f;
    const float xs[4] = {rect.x, rect.x + border.x * shrinkX, rect.z - border.z * shrinkX, rect.z};
    const float ys[4] = {rect.y, rect.y + border.y * shrinkY, rect.w - border.w * shrinkY, rect.w};
    const engine::Rect& uv = source.Uv;
    // Texture coordinates per sprite pixel. The uv cuts use the full border even when the drawn
    // border shrinks, so its picture is squeezed, not cropped.
    const float du = uv.width / source.PixelSize.x;
    const float dv = uv.height / source.PixelSize.y;
    const float us[4] = {uv.x, uv.x + border.x * du, uv.XMax() - border.z * du, uv.XMax()};
    const float vs[4] = {uv.y, uv.y + border.y * dv, uv.YMax() - border.w * dv, uv.YMax()};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter)
                continue;
            // Leaves out pieces with no area, such as the column of a zero border.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row])
                continue;
            quads.push_back(AxisQuad(xs[column], ys[row], xs[column + 1], ys[row + 1], us[column], vs[row],
                                     us[column + 1], vs[row + 1]));
        }
}

void AppendTiled(std::vector<WidgetQuad>& quads, const engine::Vector4& rect, const SpriteSource& source) {
    const float tileWidth = source.PixelSize.x;
    const float tileHeight = source.PixelSize.y;
    const engine::Rect& uv = source.Uv;
    int tiles = 0;
    for (float y = rect.y; y < rect.w; y += tileHeight)
        for (float x = rect.x; x < rect.z; x += tileWidth) {
            if (++tiles > MaxTiles)
                return;
            // The last tile in a row or column is cut, and its uv with it: with tiles 40 wide over
            // 0..100, the third covers 80..100 and shows the left half of the sprite.
            const float x1 = std::min(x + tileWidth, rect.z);
            const float y1 = std::min(y + tileHeight, rect.w);
            quads.push_back(AxisQuad(x, y, x1, y1, uv.x, uv.y, uv.x + uv.width * (x1 - x) / tileWidth,
                                     uv.y + uv.height * (y1 - y) / tileHeight));
        }
}

} // namespace

void AppendSpriteQuads(std::vector<WidgetQuad>& quads, const engine::Vector4& rect, const SpriteSource& source,
                       SpriteType type, SpriteFlip flip, bool fillCenter) {
    // Written as negated comparisons so that NaN sizes are rejected too.
    if (!(rect.z > rect.x && rect.w > rect.y) || !(source.PixelSize.x > 0.f && source.PixelSize.y > 0.f))
        return;
    // The list may already hold other quads; only those from this index on are mirrored.
    const std::size_t first = quads.size();
    const bool bordered =
        source.Border.x > 0.f || source.Border.y > 0.f || source.Border.z > 0.f || source.Border.w > 0.f;
    if (type == SpriteType::Sliced && bordered)
        AppendSliced(quads, rect, source, fillCenter);
    else if (type == SpriteType::Tiled)
        AppendTiled(quads, rect, source);
    else
        quads.push_back(
            AxisQuad(rect.x, rect.y, rect.z, rect.w, source.Uv.x, source.Uv.y, source.Uv.XMax(), source.Uv.YMax()));

    const bool mirrorX = flip == SpriteFlip::Horizontally || flip == SpriteFlip::Both;
    const bool mirrorY = flip == SpriteFlip::Vertically || flip == SpriteFlip::Both;
    for (std::size_t i = first; i < quads.size(); ++i)
        for (engine::Vector2& position : quads[i].Positions) {
            // Reflects about the middle of the rectangle: in 10..50, 20 becomes 40. The uvs stay
            // with their corners, so the whole layout is mirrored, including unequal borders and
            // cut tiles.
            if (mirrorX)
                position.x = rect.x + rect.z - position.x;
            if (mirrorY)
                position.y = rect.y + rect.w - position.y;
        }
}

} // namespace widgets
