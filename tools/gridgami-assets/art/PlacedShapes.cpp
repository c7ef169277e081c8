/*
 * Renders each shape in each drawable colour up front, keyed by figure and colour, so later
 * lookups only search a map.
 */
#include "tools/gridgami-assets/art/PlacedShapes.h"

#include "tools/gridgami-assets/core/PipelineError.h"

namespace gridgami::pipeline {

PlacedShapes::PlacedShapes(const ShapeArt& art) {
    for (const ShapeNames& shape : Shapes())
        for (const std::string& color : DrawableColorNames())
            _images.emplace(std::pair{shape.figure, color}, art.Placed(shape, color));
}

// The reference points into this object's map, so it must not outlive the object.
const engine::Image& PlacedShapes::Get(const std::string& figure, const std::string& color) const {
    const auto it = _images.find({figure, color});
    if (it == _images.end())
        throw PipelineError("no placed-shape sprite for " + figure + " in " + color);
    return it->second;
}

} // namespace gridgami::pipeline
