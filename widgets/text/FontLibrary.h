#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace widgets {

// The fonts labels are drawn with: the primary face (Comic Neue) and the fallback for scripts it lacks
// (DejaVu Sans, for Cyrillic and Hebrew), each the first file found of a list of candidates, opened per pixel
// size and kept open for the life of the process. Initialises SDL_ttf on first use. Main thread only.
class FontLibrary {
public:
    enum class Face { Primary, Fallback };

    static FontLibrary& Instance();

    // Replaces the candidate files (tests, or fonts from the resource pack written to disk); closes open fonts.
    void SetFontFiles(std::vector<std::filesystem::path> primary, std::vector<std::filesystem::path> fallback);

    // The face at `pixelSize`, or null when none of its files opens (logged once per face and size).
    _TTF_Font* Get(Face face, int pixelSize);

    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary();
    void CloseAll();

    std::vector<std::filesystem::path> _primary;
    std::vector<std::filesystem::path> _fallback;
    std::map<std::pair<Face, int>, _TTF_Font*> _open;
    bool _initialised = false;
};

} // namespace widgets
