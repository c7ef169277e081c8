#pragma once

#include "engine/image/Color32.h"
#include "engine/image/Image.h"
#include "widgets/text/TextAlignment.h"

#include <string_view>

namespace widgets {

struct TextStyle {
    // Pixel height of the font (its em size).
    int FontSize = 32;
    engine::Color32 Color{255, 255, 255, 255};
    TextAlignment Alignment = TextAlignment::Automatic;
    // Lines longer than this many pixels wrap at spaces (or inside a word that alone is longer); 0 never wraps.
    int MaxWidth = 0;
    // Extra pixels between lines.
    int SpacingY = 0;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Lays out and draws text with SDL_ttf (HarfBuzz shaping) through the FontLibrary. Each paragraph ('\n') gets its
// direction from its first strong character and its levels from FriBidi; lines are broken in logical order and
// reordered for display, and each run of one direction, script and face is shaped on its own, so Hebrew reads
// right to left inside left-to-right text and the other way round. Characters the primary face lacks come from
// the fallback. Main thread only.
class TextRenderer {
public:
    // The text in style.Color on transparent pixels, rows bottom-up, exactly as large as the text; an empty
    // image for empty text or when no font opens.
    static engine::Image Render(std::string_view text, const TextStyle& style);
};

} // namespace widgets
