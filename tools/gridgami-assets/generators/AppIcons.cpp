/*
 * Produces the desktop icon set from one drawing. The template is filled with the palette once,
 * and that text is both stored as the scalable icon and rendered at each bitmap size. The results
 * collect in memory as pairs of relative path and bytes, and a final loop creates the folders and
 * writes them out.
 */
#include "tools/gridgami-assets/generators/AppIcons.h"

#include "engine/image/PngCodec.h"
#include "tools/gridgami-assets/art/Palette.h"
#include "tools/gridgami-assets/art/SvgTemplate.h"
#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <string>
#include <utility>
#include <vector>

namespace gridgami::pipeline {

void BuildAppIcons(const std::filesystem::path& assets, const std::filesystem::path& output) {
    const std::string name = AppIconName;
    const Palette palette = Palette::Load(assets / "art" / "palette.json");
    const SvgTemplate drawing = SvgTemplate::Load(assets / "art" / "icon" / (name + ".svg"));
    const std::string svg = drawing.Fill(palette.TemplateValues());

    // Everything is drawn before anything is written, so a drawing that fails leaves no icon set half made.
    std::vector<std::pair<std::filesystem::path, std::vector<std::uint8_t>>> files;
    // Paths stay relative until the write loop puts the output folder in front.
    files.emplace_back(std::filesystem::path("scalable") / "apps" / (name + ".svg"),
                       std::vector<std::uint8_t>(svg.begin(), svg.end()));
    for (const int size : AppIconSizes) {
        // Each size is rendered from the vector text itself, not scaled from a larger bitmap, so
        // no resampling loss builds up.
        engine::EncodeResult png = engine::PngCodec::Encode(RenderSvg(svg, size, size, drawing.Name()), 9);
        if (!png)
            throw PipelineError("cannot encode the " + std::to_string(size) + " px icon: " + png.Error());
        const std::string side = std::to_string(size);
        files.emplace_back(std::filesystem::path(side + "x" + side) / "apps" / (name + ".png"), std::move(png).Value());
    }
    for (const auto& [file, bytes] : files) {
        const std::filesystem::path target = output / file;
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        // The error code is tested, not the return value, because create_directories also returns
        // false when the folder already exists.
        if (error)
            throw PipelineError("cannot create " + target.parent_path().string() + ": " + error.message());
        WriteFileAtomically(target, bytes);
    }
}

} // namespace gridgami::pipeline
