#pragma once

#include "engine/core/Ref.h"
#include "engine/image/Color32.h"
#include "engine/image/PixelRect.h"
#include "engine/math/Vector2.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// One corner of a quad: screen pixels from the bottom left, texture coordinates 0..1 with v up, and a colour
// that multiplies the texel (white and opaque leaves it as it is, which is the cheap case).
struct DrawVertex {
    Vector2 Position;
    Vector2 Uv;
    Color32 Color = {255, 255, 255, 255};

    friend bool operator==(const DrawVertex&, const DrawVertex&) = default;
};

// Items draw in increasing key: panel depth, then widget depth, then hierarchy order.
struct DrawSortKey {
    int PanelDepth = 0;
    int WidgetDepth = 0;
    int Order = 0;

    friend auto operator<=>(const DrawSortKey&, const DrawSortKey&) = default;
};

// A textured quad. The corners go round the quad (as bottom-left, top-left, top-right, bottom-right), so any
// affine shape (rotated, mirrored) is two triangles 0-1-2 and 0-2-3. A null texture draws the vertex colours
// alone; a texture that has been destroyed draws nothing.
struct DrawItem {
    std::array<DrawVertex, 4> Vertices;
    Ref<Texture> MainTexture;
    BlendMode Blend = BlendMode::Alpha;
    // Screen pixels outside it are left alone.
    std::optional<PixelRect> Clip;
    DrawSortKey Key;
};

// The pixels an item may touch: its corners' bounding box rounded outwards, inside its clip. Empty for a corner
// that is not a finite number, and such an item is not drawn.
PixelRect ScreenBounds(const DrawItem& item);

// The quads of one frame, filled by the draw item producers and sorted before drawing. Main thread only.
class DrawList {
public:
    void Add(const DrawItem& item) { _items.push_back(item); }
    void Clear() { _items.clear(); }
    // Stable, so items with equal keys keep the order they were added in.
    void Sort();

    std::span<const DrawItem> Items() const { return _items; }
    std::size_t Size() const { return _items.size(); }

private:
    std::vector<DrawItem> _items;
};

} // namespace engine
