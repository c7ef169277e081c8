/*
 * Renders the strings tables into one text atlas per language. The style file is read first: its
 * "styles" say how text looks, its "keys" map each sprite name to a style, and its "shared" texts
 * are added to each table. Each table then has to match the keys in both directions before its
 * atlas is finished, so all languages carry the same sprites. The file's stem, such as "en" for
 * en.json, becomes the language code in the atlas path.
 */
#include "tools/gridgami-assets/generators/TextAtlases.h"

#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/PipelineError.h"
#include "tools/gridgami-assets/text/TextRenderer.h"

#include <algorithm>
#include <set>

namespace gridgami::pipeline {
namespace {

// A value such as "@Name" is looked up in the palette, among the drawable colours first and the
// interface colours second, so a name in both takes the drawable one. Anything else, a lone "@"
// included, goes to ParseRgb, with the style and key passed along for its message.
Rgb StyleColor(const Palette& palette, const nlohmann::json& style, const char* key, const std::string& where) {
    const std::string value = style.value(key, "");
    if (value.size() > 1 && value.front() == '@') {
        const std::string name = value.substr(1);
        try {
            return palette.Drawable(name);
        } catch (const PipelineError&) {
            return palette.Interface(name);
        }
    }
    return ParseRgb(value, where + " " + key);
}

std::map<std::string, TextStyle> LoadStyles(const Palette& palette, const nlohmann::json& json,
                                            const std::string& where) {
    std::map<std::string, TextStyle> styles;
    // Kept in a named variable because items() only refers to the object; looping over a temporary
    // would leave it dangling.
    const nlohmann::json all = json.value("styles", nlohmann::json::object());
    for (const auto& [name, style] : all.items()) {
        // Size, outline width and shadow have defaults, but both colours are always resolved, even
        // when the outline width is 0.
        const std::string at = where + ": style " + name;
        styles[name] = {style.value("size", 48), StyleColor(palette, style, "fill", at),
                        StyleColor(palette, style, "outline", at), style.value("outlineWidth", 0),
                        style.value("shadow", 0)};
    }
    return styles;
}

} // namespace

void BuildTextAtlases(BuildContext& context) {
    const std::filesystem::path folder = context.assets / "strings";
    const std::filesystem::path stylesPath = folder / "styles.json";
    const nlohmann::json layout = ReadJsonFile(stylesPath);
    const std::map<std::string, TextStyle> styles = LoadStyles(context.palette, layout, stylesPath.string());
    const nlohmann::json keys = layout.value("keys", nlohmann::json::object());
    const nlohmann::json shared = layout.value("shared", nlohmann::json::object());
    // Checked once before any table, so the styles.at call during rendering cannot miss.
    for (const auto& [key, style] : keys.items())
        if (!styles.contains(style.get<std::string>()))
            throw PipelineError(stylesPath.string() + ": " + key + " uses the unknown style " + style.dump());

    std::vector<std::filesystem::path> tables;
    // styles.json lies in the same folder but is not a language, so it is left out.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json" && entry.path() != stylesPath)
            tables.push_back(entry.path());
    std::sort(tables.begin(), tables.end());
    if (tables.empty())
        throw PipelineError("no strings tables in " + folder.string());

    TextRenderer renderer;
    for (const std::filesystem::path& path : tables) {
        const std::string code = path.stem().string();
        const nlohmann::json table = ReadJsonFile(path);
        const std::string fontName = table.value("font", "");
        if (fontName != "rounded" && fontName != "wide")
            throw PipelineError(path.string() + ": \"font\" must be \"rounded\" or \"wide\"");
        const std::filesystem::path& font = fontName == "rounded" ? context.fonts.rounded : context.fonts.wide;
        nlohmann::json texts = table.value("texts", nlohmann::json::object());
        // Merged into this table's own copy of the texts. A table that sets a shared key itself is
        // refused, since the merge would silently replace its text.
        for (const auto& [key, text] : shared.items()) {
            if (texts.contains(key))
                throw PipelineError(path.string() + ": " + key + " is shared by every language and cannot be set");
            texts[key] = text;
        }
        // Catches extra names; the loop below catches missing, non-string and empty ones. Shared
        // texts are already merged, so they must be listed in the keys too.
        for (const auto& [key, text] : texts.items())
            if (!keys.contains(key))
                throw PipelineError(path.string() + ": " + key + " is not a text sprite listed in " +
                                    stylesPath.string());

        Atlas atlas(TextAtlasPath(code));
        // Goes through the keys, not the table, so each atlas receives its sprites in the same
        // order whatever the language file's layout.
        for (const auto& [key, style] : keys.items()) {
            if (!texts.contains(key) || !texts[key].is_string() || texts[key].get<std::string>().empty())
                throw PipelineError(path.string() + ": no text for " + key);
            atlas.Add({key, renderer.Render(texts[key].get<std::string>(), font, styles.at(style.get<std::string>()))});
        }
        context.AddAtlas(atlas);
    }
}

} // namespace gridgami::pipeline
