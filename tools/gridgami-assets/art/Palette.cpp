/*
 * Reads named colours from a JSON file into two maps, drawable and interface, and turns them into
 * the string values that fill SVG templates. Loading checks the file's structure, every colour's
 * format and the presence of each drawable colour the game names, while a missing interface colour
 * shows up only when it is looked up. Dark and light shades are computed from the base colour on
 * request and are not stored.
 */
#include "tools/gridgami-assets/art/Palette.h"

#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/GameNames.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <cmath>
#include <cstdio>

namespace gridgami::pipeline {

std::string SvgColor(Rgb color) {
    // Exactly enough for '#', six hex digits and the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color.r, color.g, color.b);
    return text;
}

// Each channel is interpolated in signed arithmetic and rounded. Amount must stay within 0 to 1,
// since the cast back to a byte has no clamp.
Rgb Rgb::Mix(Rgb other, double amount) const {
    const auto mix = [amount](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * amount));
    };
    return {mix(r, other.r), mix(g, other.g), mix(b, other.b)};
}

Rgb ParseRgb(const std::string& text, const std::string& what) {
    const std::string digits = !text.empty() && text.front() == '#' ? text.substr(1) : text;
    unsigned r = 0, g = 0, b = 0;
    char rest = 0;
    // The trailing %c catches a bad last digit: in "12345G" the third number stops at 5, %c takes
    // the G, and the count becomes 4 instead of 3.
    if (digits.size() != 6 || std::sscanf(digits.c_str(), "%2x%2x%2x%c", &r, &g, &b, &rest) != 3)
        throw PipelineError(what + ": '" + text + "' is not a colour of the form RRGGBB");
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

Palette Palette::Load(const std::filesystem::path& path) {
    const nlohmann::json json = ReadJsonFile(path);
    Palette palette;
    for (const char* group : {"drawable", "interface"}) {
        // The contains test must come first, because operator[] on a const JSON object requires
        // the key to exist.
        if (!json.contains(group) || !json[group].is_object())
            throw PipelineError(path.string() + ": needs an object \"" + group + "\"");
        auto& target = std::string(group) == "drawable" ? palette._drawable : palette._interface;
        for (const auto& [name, value] : json[group].items()) {
            if (!value.is_string())
                throw PipelineError(path.string() + ": colour " + name + " is not a string");
            target[name] = ParseRgb(value.get<std::string>(), path.string() + ": " + name);
        }
    }
    // Only absence is an error here; drawable entries beyond the game's own names are kept.
    for (const std::string& name : DrawableColorNames()) {
        if (!palette._drawable.contains(name))
            throw PipelineError(path.string() + ": the drawable colour " + name + " has no entry");
    }
    return palette;
}

Rgb Palette::Drawable(const std::string& colorName) const {
    const auto it = _drawable.find(colorName);
    if (it == _drawable.end())
        throw PipelineError("no drawable colour " + colorName + " in the palette");
    return it->second;
}

Rgb Palette::Interface(const std::string& name) const {
    const auto it = _interface.find(name);
    if (it == _interface.end())
        throw PipelineError("no interface colour " + name + " in the palette");
    return it->second;
}

// Shades stay in the colour's own hue: darkening mixes toward a deep ink rather than black, so edges of
// light colours (White, Yellow) stay visible without looking dirty.
Rgb Palette::Dark(Rgb color) {
    // White becomes {195, 194, 200}: the red channel, for example, is 255 + (40 - 255) * 0.28 =
    // 194.8, rounded.
    return color.Mix({40, 36, 60}, 0.28);
}

Rgb Palette::Light(Rgb color) {
    // A channel at 0 rises to 115 and one at 255 stays there.
    return color.Mix({255, 255, 255}, 0.45);
}

std::map<std::string, std::string> Palette::TemplateValues() const {
    std::map<std::string, std::string> values;
    const auto add = [&](const std::string& name, Rgb color) {
        values[name] = SvgColor(color);
        values[name + "Dark"] = SvgColor(Dark(color));
        values[name + "Light"] = SvgColor(Light(color));
    };
    for (const auto& [name, color] : _drawable)
        add(name, color);
    // Interface colours are added second, so one that shares a key with a drawable colour replaces
    // its value.
    for (const auto& [name, color] : _interface)
        add(name, color);
    return values;
}

std::map<std::string, std::string> Palette::TemplateValuesFor(const std::string& colorName) const {
    std::map<std::string, std::string> values = TemplateValues();
    // A name found in both groups resolves to the drawable colour; a name in neither makes
    // Interface throw.
    const Rgb color = _drawable.contains(colorName) ? Drawable(colorName) : Interface(colorName);
    // Written after the palette's own entries, so these keys win over any palette colour with the
    // same name.
    values["Fill"] = SvgColor(color);
    values["FillDark"] = SvgColor(Dark(color));
    values["FillLight"] = SvgColor(Light(color));
    return values;
}

} // namespace gridgami::pipeline
