/*
 * Opens fonts through SDL_ttf on demand and caches them by face and pixel size. Get looks in the
 * cache, starts the library if needed, then tries the face's candidates in order until one opens.
 * The map owns the fonts, so closing them, on a change of candidates or at destruction,
 * invalidates the pointers Get has handed out.
 */
#include "widgets/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>

namespace widgets {
namespace {

// Debian's fonts-comic-neue installs OpenType files; the TrueType folder is also tried for other layouts.
std::vector<std::filesystem::path> DefaultPrimary() {
    return {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
            "/usr/share/fonts/truetype/comic-neue/ComicNeue-Regular.ttf"};
}

std::vector<std::filesystem::path> DefaultFallback() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

} // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : _primary(DefaultPrimary()), _fallback(DefaultFallback()) {}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    CloseAll();
    if (_initialised)
        TTF_Quit();
}

void FontLibrary::SetFontFiles(std::vector<std::filesystem::path> primary,
                               std::vector<std::filesystem::path> fallback) {
    // Without this, Get would go on returning fonts, and remembered failures, from the old lists.
    CloseAll();
    _primary = std::move(primary);
    _fallback = std::move(fallback);
}

void FontLibrary::CloseAll() {
    // Null entries stand for failed opens and have nothing to close.
    for (auto& [key, font] : _open)
        if (font)
            TTF_CloseFont(font);
    _open.clear();
}

TTF_Font* FontLibrary::Get(Face face, int pixelSize) {
    const auto key = std::make_pair(face, pixelSize);
    if (const auto found = _open.find(key); found != _open.end())
        return found->second;
    if (!_initialised) {
        if (TTF_Init() != 0) {
            engine::Log::Error(std::string("Fonts: SDL_ttf cannot start: ") + TTF_GetError());
            // Remembers the failure for this key only; another face or size tries TTF_Init again.
            return _open[key] = nullptr;
        }
        _initialised = true;
    }
    const auto& candidates = face == Face::Primary ? _primary : _fallback;
    for (const auto& file : candidates)
        if (TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize)) {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            return _open[key] = font;
        }
    std::string tried;
    for (const auto& file : candidates)
        tried += (tried.empty() ? "" : ", ") + file.string();
    engine::Log::Error(std::string("Fonts: no ") + (face == Face::Primary ? "primary" : "fallback") +
                       " font opens at size " + std::to_string(pixelSize) + " (tried " + tried + ")");
    // The null entry makes later calls return at once, without trying the files or logging again,
    // until CloseAll empties the map.
    return _open[key] = nullptr;
}

} // namespace widgets
