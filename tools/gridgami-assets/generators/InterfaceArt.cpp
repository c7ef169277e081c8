/*
 * Draws the interface sprites and textures that a JSON manifest lists. For each entry, EntryValues
 * works out the template values and RenderEntry loads the SVG and renders it at the entry's size.
 * BuildInterfaceArt gathers the images of one atlas, adds the finished atlas through the context,
 * and then handles the standalone textures. Errors are rethrown with a text that says which
 * manifest entry they belong to.
 */
#include "tools/gridgami-assets/generators/InterfaceArt.h"

#include "tools/gridgami-assets/art/SvgTemplate.h"
#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/PipelineError.h"

namespace gridgami::pipeline {
namespace {

struct Manifest {
    std::filesystem::path path;
    nlohmann::json json;
};

// Entry values override the manifest's defaults; a value "@Name" is the palette colour Name, so the manifest
// never repeats a hex code.
SvgTemplate::Values EntryValues(const BuildContext& context, const Manifest& manifest, const nlohmann::json& entry,
                                const std::string& where) {
    // The base layer holds the palette's values for the entry's "fill" colour, or for "Paper" when
    // it names none.
    SvgTemplate::Values values =
        context.palette.TemplateValuesFor(entry.contains("fill") ? entry["fill"].get<std::string>() : "Paper");
    // Lookups of "@Name" go to this copy, so a manifest value that has the same key as a colour
    // cannot change what a later "@Name" finds.
    const SvgTemplate::Values palette = values;
    const nlohmann::json defaults = manifest.json.value("defaults", nlohmann::json::object());
    const nlohmann::json own = entry.value("values", nlohmann::json::object());
    // The order sets the priority: the entry's own values are written after the defaults and
    // replace them where keys match.
    for (const nlohmann::json* source : {&defaults, &own}) {
        for (const auto& [key, value] : source->items()) {
            if (!value.is_string())
                throw PipelineError(where + ": value " + key + " is not a string");
            std::string text = value.get<std::string>();
            if (!text.empty() && text.front() == '@') {
                // The name after the "@" is the key, so "@Paper" looks up "Paper". The colour
                // found is stored under the manifest's key, not under the colour's name.
                const auto colour = palette.find(text.substr(1));
                if (colour == palette.end())
                    throw PipelineError(where + ": value " + key + " names no palette colour: " + text);
                text = colour->second;
            }
            values[key] = text;
        }
    }
    return values;
}

// `overrides` (the pressed look's values) win over the entry's own.
engine::Image RenderEntry(const BuildContext& context, const Manifest& manifest, const nlohmann::json& entry,
                          const std::string& where, const nlohmann::json& overrides = nlohmann::json::object()) {
    // A missing "svg", "width" or "height", or one of the wrong type, throws a JSON exception,
    // which the catch turns into a PipelineError naming the entry. PipelineErrors thrown inside
    // pass through unchanged.
    try {
        const SvgTemplate svg = SvgTemplate::Load(context.Art() / "ui" / entry.at("svg").get<std::string>());
        const int width = entry.at("width").get<int>();
        const int height = entry.at("height").get<int>();
        if (width <= 0 || height <= 0)
            throw PipelineError(where + ": width and height must be positive");
        SvgTemplate::Values values = EntryValues(context, manifest, entry, where);
        for (const auto& [key, value] : overrides.items()) {
            if (!value.is_string())
                throw PipelineError(where + ": pressed value " + key + " is not a string");
            // Set as written: the "@Name" lookup happens in EntryValues, before the overrides are
            // applied.
            values[key] = value.get<std::string>();
        }
        return svg.Render(values, width, height);
    } catch (const nlohmann::json::exception& error) {
        throw PipelineError(where + ": " + error.what());
    }
}

} // namespace

void BuildInterfaceArt(BuildContext& context) {
    const std::filesystem::path path = context.Art() / "ui" / "interface.json";
    const Manifest manifest{path, ReadJsonFile(path)};
    // An entry with "pressed": true also gets its pressed look, the same sprite with these values on top, named
    // with the suffix.
    const nlohmann::json pressed = manifest.json.value("pressed", nlohmann::json::object());
    const std::string pressedSuffix = pressed.value("suffix", "_pressed");
    const nlohmann::json pressedValues = pressed.value("values", nlohmann::json::object());
    const nlohmann::json atlases = manifest.json.value("atlases", nlohmann::json::object());
    // JSON object items come in key order, so atlases are built sorted by path, not in the order
    // of the manifest text.
    for (const auto& [atlasPath, entries] : atlases.items()) {
        Atlas atlas(atlasPath);
        for (const nlohmann::json& entry : entries) {
            const std::string name = entry.value("name", "");
            const std::string where = path.string() + ": " + atlasPath + " sprite " + name;
            const auto add = [&](const std::string& spriteName, const nlohmann::json& overrides) {
                // Rendering stays outside the inner try, so the message about pivot and border is
                // not put on a rendering error.
                AtlasSprite sprite{spriteName, RenderEntry(context, manifest, entry, where, overrides)};
                try {
                    if (entry.contains("pivot")) {
                        // at() throws when a number is missing, so a pivot of [0.5] is reported,
                        // not read past its end.
                        sprite.pivotX = entry["pivot"].at(0).get<float>();
                        sprite.pivotY = entry["pivot"].at(1).get<float>();
                    }
                    if (entry.contains("border"))
                        sprite.border = entry["border"].get<std::array<int, 4>>();
                } catch (const nlohmann::json::exception& error) {
                    throw PipelineError(where +
                                        ": pivot is [x, y] and border [left, bottom, right, top]: " + error.what());
                }
                atlas.Add(std::move(sprite));
            };
            add(name, nlohmann::json::object());
            // With the default suffix an entry "play" gives two sprites, "play" and
            // "play_pressed", which share size, pivot and border.
            if (entry.value("pressed", false))
                add(name + pressedSuffix, pressedValues);
        }
        context.AddAtlas(atlas);
    }
    const nlohmann::json textures = manifest.json.value("textures", nlohmann::json::array());
    // Textures go straight to the pack, one image each. The "pressed", "pivot" and "border" keys
    // are not read for them.
    for (const nlohmann::json& entry : textures) {
        const std::string texturePath = entry.value("path", "");
        const std::string where = path.string() + ": texture " + texturePath;
        context.pack.AddTexture(texturePath, RenderEntry(context, manifest, entry, where));
    }
}

} // namespace gridgami::pipeline
