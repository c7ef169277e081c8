#pragma once

#include "engine/image/Image.h"
#include "tools/gridgami-assets/art/Palette.h"

#include <filesystem>
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace gridgami::pipeline {

struct TextStyle {
    int size = 48;
    Rgb fill{255, 255, 255};
    Rgb outline{0, 0, 0};
    int outlineWidth = 0;
    // Offset of a soft drop shadow in pixels; 0 for none.
    int shadow = 0;
};

// Renders single lines of text with SDL_ttf (HarfBuzz shaping) after FriBidi has split them into directional
// runs, so Hebrew reads right to left. Owns SDL_ttf's initialisation and its open fonts; one per thread.
class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Throws PipelineError naming the font or the text when either cannot be used.
    engine::Image Render(const std::string& utf8, const std::filesystem::path& font, const TextStyle& style);

private:
    TTF_Font* Font(const std::filesystem::path& path, int size, int outline);
    std::map<std::tuple<std::string, int, int>, TTF_Font*> _fonts;
};

} // namespace gridgami::pipeline
