#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace gridgami::pipeline {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // Mixes toward other by amount (0 keeps this colour, 1 gives other).
    Rgb Mix(Rgb other, double amount) const;
    friend bool operator==(Rgb, Rgb) = default;
};

// "#RRGGBB", as SVG writes colours.
std::string SvgColor(Rgb color);

// Parses "RRGGBB" or "#RRGGBB"; throws PipelineError naming what for anything else.
Rgb ParseRgb(const std::string& text, const std::string& what);

// The art's colours: the 14 drawable colours (by their GameColor names) and a few interface colours. Immutable
// after loading.
class Palette {
public:
    // Throws PipelineError when the file is malformed or a drawable colour of the game has no entry.
    static Palette Load(const std::filesystem::path& path);

    Rgb Drawable(const std::string& colorName) const;
    Rgb Interface(const std::string& name) const;

    // Template values for SVG art: every colour as "#RRGGBB" under its name, plus "<name>Dark" and "<name>Light"
    // shades for edges, shadows and shine.
    std::map<std::string, std::string> TemplateValues() const;
    // The values above with the colour being drawn (drawable or interface) also under "Fill", "FillDark" and
    // "FillLight".
    std::map<std::string, std::string> TemplateValuesFor(const std::string& colorName) const;

    static Rgb Dark(Rgb color);
    static Rgb Light(Rgb color);

private:
    std::map<std::string, Rgb> _drawable;
    std::map<std::string, Rgb> _interface;
};

} // namespace gridgami::pipeline
