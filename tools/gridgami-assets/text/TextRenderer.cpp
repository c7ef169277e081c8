/*
 * Draws one line of text as an image with optional outline and shadow. Render gets the runs in
 * visual order from VisualRuns, draws each with SDL_ttf and joins the pieces from left to right,
 * once for the fill and once more for the outline. The layers are then stacked on a larger canvas.
 * Opened fonts stay cached in the renderer until it is destroyed.
 */
#include "tools/gridgami-assets/text/TextRenderer.h"

#include "tools/gridgami-assets/art/Canvas.h"
#include "tools/gridgami-assets/art/ImageEffects.h"
#include "tools/gridgami-assets/core/PipelineError.h"
#include "tools/gridgami-assets/text/BidiRuns.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <tuple>
#include <vector>

namespace gridgami::pipeline {
namespace {

// SDL surface (any format) to an engine image with bottom-up rows.
engine::Image ToImage(SDL_Surface* surface) {
    // Gives one known pixel layout whatever SDL_ttf returned. Only this converted copy is freed
    // here; the surface passed in still belongs to the caller.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (rgba == nullptr)
        throw PipelineError(std::string("cannot convert rendered text: ") + SDL_GetError());
    engine::Image image(rgba->w, rgba->h);
    for (int row = 0; row < rgba->h; ++row) {
        // Rows are found through pitch because a surface may pad them beyond the pixels they hold.
        const auto* in =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        // Flips the image: with 10 rows, row 0 of the surface goes to row 9.
        std::copy_n(in, image.RowBytes(), image.Row(rgba->h - 1 - row).begin());
    }
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

// If this throws, the destructor does not run, so TTF_Quit is only called after a successful
// start.
TextRenderer::TextRenderer() {
    if (TTF_Init() != 0)
        throw PipelineError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
    TTF_Quit();
}

// The outline is part of the key because it is a setting of the font object itself, so fill and
// rim need separate ones. The cache owns the returned font; callers must not close it.
TTF_Font* TextRenderer::Font(const std::filesystem::path& path, int size, int outline) {
    const auto key = std::make_tuple(path.string(), size, outline);
    if (const auto it = _fonts.find(key); it != _fonts.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr)
        throw PipelineError("cannot open the font " + path.string() + ": " + TTF_GetError());
    TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts.emplace(key, font);
    return font;
}

engine::Image TextRenderer::Render(const std::string& utf8, const std::filesystem::path& fontPath,
                                   const TextStyle& style) {
    const std::vector<TextRun> runs = VisualRuns(utf8);
    if (runs.empty())
        throw PipelineError("cannot render empty text");
    const auto renderLine = [&](int outline, Rgb color) {
        TTF_Font* font = Font(fontPath, style.size, outline);
        std::vector<engine::Image> pieces;
        int width = 0;
        int height = 0;
        for (const TextRun& run : runs) {
            // Direction and script stay set on the cached font, so they are set again for every
            // run.
            TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(font, run.script.c_str());
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), {color.r, color.g, color.b, 255});
            if (surface == nullptr)
                throw PipelineError("cannot render '" + utf8 + "' with " + fontPath.string() + ": " + TTF_GetError());
            pieces.push_back(ToImage(surface));
            SDL_FreeSurface(surface);
            // Each piece carries the outline on both sides, and neighbours overlap by that much.
            // With outline 3, pieces 46 and 26 wide advance by 40 and 20, and the line is 60 + 6 =
            // 66 wide.
            width += pieces.back().Width() - 2 * outline;
            height = std::max(height, pieces.back().Height());
        }
        Canvas line(width + 2 * outline, height);
        int x = 0;
        for (const engine::Image& piece : pieces) {
            line.DrawImage(piece, x, 0);
            x += piece.Width() - 2 * outline;
        }
        return line.ToImage();
    };

    const engine::Image fill = renderLine(0, style.fill);
    const int outline = style.outlineWidth;
    // SDL_ttf's surface ends where the ink does; without a clear margin an outline-less text would meet its
    // sprite's edge and lose its anti-aliased rim wherever the sprite is sampled there.
    constexpr int ClearMargin = 2;
    // Outline 3 and shadow 4 give 3 + 8 + 2 = 13 pixels on each side.
    const int pad = outline + style.shadow * 2 + ClearMargin;
    Canvas canvas(fill.Width() + 2 * pad, fill.Height() + 2 * pad + style.shadow);
    if (outline > 0) {
        const engine::Image rim = renderLine(outline, style.outline);
        // The shadow is cast from the rim, so it takes an outlineWidth above 0 to get one. It is
        // drawn first to lie beneath the rim and the fill.
        if (style.shadow > 0)
            canvas.DrawImage(BlurAlpha(Silhouette(rim, {30, 36, 64}, 0.35), style.shadow), pad - outline,
                             pad - outline + style.shadow);
        // The rim's image is larger by the outline on each side, so it starts that much earlier
        // and its glyphs line up with the fill at pad.
        canvas.DrawImage(rim, pad - outline, pad - outline);
    }
    canvas.DrawImage(fill, pad, pad);
    return canvas.ToImage();
}

} // namespace gridgami::pipeline
