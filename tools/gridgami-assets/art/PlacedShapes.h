#pragma once

#include "engine/image/Image.h"
#include "tools/gridgami-assets/art/ShapeArt.h"

#include <map>
#include <string>
#include <utility>

namespace gridgami::pipeline {

// Every placed-shape sprite, rendered once: the sheet atlas and every task picture draw these same pixels, so a
// task picture is exactly what the child can build on the sheet. Immutable after construction.
class PlacedShapes {
public:
    explicit PlacedShapes(const ShapeArt& art);

    // figure is the GameFigure name, color the GameColor name; throws PipelineError for an unknown pair.
    const engine::Image& Get(const std::string& figure, const std::string& color) const;

private:
    std::map<std::pair<std::string, std::string>, engine::Image> _images;
};

} // namespace gridgami::pipeline
