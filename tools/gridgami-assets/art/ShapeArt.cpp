#include "tools/gridgami-assets/art/ShapeArt.h"

#include "tools/gridgami-assets/art/Canvas.h"
#include "tools/gridgami-assets/art/ImageEffects.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <utility>

namespace gridgami::pipeline {
namespace {

// The shape on a button: inset so the glow and the tile's rounded corners have room, and lifted by a darker
// copy below it, which reads as a chunky toy piece.
constexpr int ShapeInButton = 68;
constexpr int ShapeLeft = (ShapeArt::ButtonPixels - ShapeInButton) / 2;
constexpr int ShapeTop = ShapeLeft - 4;
constexpr int LiftPixels = 4;

} // namespace

ShapeArt::ShapeArt(const std::filesystem::path& artFolder, const Palette& palette)
    : _palette(palette), _tile(SvgTemplate::Load(artFolder / "pickers" / "shape_button.svg")
                                   .Render(palette.TemplateValues(), ButtonPixels, ButtonPixels)) {
    for (const ShapeNames& shape : Shapes())
        _shapes.emplace(shape.figure, SvgTemplate::Load(artFolder / "shapes" / (shape.figure + ".svg")));
}

const SvgTemplate& ShapeArt::Template(const ShapeNames& shape) const {
    const auto it = _shapes.find(shape.figure);
    if (it == _shapes.end())
        throw PipelineError("no shape template for " + shape.figure);
    return it->second;
}

engine::Image ShapeArt::Placed(const ShapeNames& shape, const std::string& color, int pixels) const {
    return Template(shape).Render(_palette.TemplateValuesFor(color), pixels, pixels);
}

engine::Image ShapeArt::Button(const ShapeNames& shape, const std::string& color) const {
    Canvas canvas(ButtonPixels, ButtonPixels);
    canvas.DrawImage(_tile, 0, 0);
    const engine::Image face = Placed(shape, color, ShapeInButton);
    // A rim in the shape's own darker shade keeps light colours (White, Beige) visible on the pale tile.
    const engine::Image rim = Silhouette(face, Palette::Dark(_palette.Drawable(color)));
    for (const auto& [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        canvas.DrawImage(rim, ShapeLeft + dx, ShapeTop + dy);
    canvas.DrawImage(rim, ShapeLeft, ShapeTop + LiftPixels);
    canvas.DrawImage(face, ShapeLeft, ShapeTop);
    return canvas.ToImage();
}

engine::Image ShapeArt::Highlight(const ShapeNames& shape, const std::string& glowName) const {
    const Rgb glow = _palette.Interface(glowName);
    const engine::Image face = Silhouette(Placed(shape, "White", ShapeInButton), glow);
    Canvas solid(ButtonPixels, ButtonPixels);
    solid.DrawImage(face, ShapeLeft, ShapeTop);
    Canvas lifted(ButtonPixels, ButtonPixels);
    lifted.DrawImage(face, ShapeLeft, ShapeTop);
    lifted.DrawImage(face, ShapeLeft, ShapeTop + LiftPixels);
    const engine::Image halo = Amplify(BlurAlpha(lifted.ToImage(), 5), 4.0);
    return CutOut(halo, solid.ToImage());
}

} // namespace gridgami::pipeline
