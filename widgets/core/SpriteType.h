#pragma once

namespace widgets {

// Simple stretches the sprite over the widget; Sliced keeps its border at pixel size and stretches the middle
// (nine-slice); Tiled repeats it at pixel size from the bottom-left corner, cutting the last tiles.
enum class SpriteType { Simple, Sliced, Tiled };

// Mirrors the drawn picture within the widget's rectangle.
enum class SpriteFlip { Nothing, Horizontally, Vertically, Both };

} // namespace widgets
