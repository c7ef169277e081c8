#pragma once

#include "engine/image/Image.h"
#include "tools/gridgami-assets/art/Palette.h"
#include "tools/gridgami-assets/art/SvgTemplate.h"
#include "tools/gridgami-assets/core/GameNames.h"

#include <filesystem>
#include <map>
#include <string>

namespace gridgami::pipeline {

// The nine shape templates (assets/art/shapes/<GameFigure name>.svg) and everything drawn from them: the placed
// shapes of the sheet, which the task pictures reuse, and the shape buttons with their highlights. Immutable
// after loading.
class ShapeArt {
public:
    // Sheet cells are 71 design pixels; placed shapes are drawn at exactly that size so they tile.
    static constexpr int CellPixels = 71;
    static constexpr int ButtonPixels = 128;

    // Throws PipelineError when a shape of the game has no template or the picker templates are missing.
    ShapeArt(const std::filesystem::path& artFolder, const Palette& palette);

    // Flat, edge to edge: neighbouring cells meet without a seam; only diagonals and arcs are anti-aliased.
    engine::Image Placed(const ShapeNames& shape, const std::string& color, int pixels = CellPixels) const;
    engine::Image Button(const ShapeNames& shape, const std::string& color) const;
    // A glow ring around the shape as the button shows it, in the interface colour glowName.
    engine::Image Highlight(const ShapeNames& shape, const std::string& glowName) const;

private:
    const SvgTemplate& Template(const ShapeNames& shape) const;
    Palette _palette;
    std::map<std::string, SvgTemplate> _shapes;
    // Every shape button stands on the same tile; rendered once.
    engine::Image _tile;
};

} // namespace gridgami::pipeline
