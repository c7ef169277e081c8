#pragma once

#include "engine/image/Image.h"

#include <filesystem>
#include <map>
#include <string>

namespace gridgami::pipeline {

// An SVG source whose fill colours are placeholders written {{name}}; one template draws a shape in every
// palette colour. Plain value, immutable after loading.
class SvgTemplate {
public:
    using Values = std::map<std::string, std::string>;

    // Throws PipelineError naming the file when it cannot be read.
    static SvgTemplate Load(const std::filesystem::path& path);
    SvgTemplate(std::string name, std::string text) : _name(std::move(name)), _text(std::move(text)) {}

    const std::string& Name() const { return _name; }

    // The SVG text with every placeholder replaced; a placeholder without a value is an error, so a misspelt
    // colour key never renders as black.
    std::string Fill(const Values& values) const;

    // Fills and rasterises the document scaled to width x height pixels (its viewBox stretched to fit).
    engine::Image Render(const Values& values, int width, int height) const;

private:
    std::string _name;
    std::string _text;
};

// Rasterises an SVG document with librsvg; name appears in the error when the document is invalid.
engine::Image RenderSvg(const std::string& svg, int width, int height, const std::string& name);

} // namespace gridgami::pipeline
