#pragma once

#include "engine/image/PixelRect.h"

#include <vector>

namespace gridgami::pipeline {

struct PixelSize {
    int width = 0;
    int height = 0;
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    // One per input size, in input order; origin bottom left of the atlas.
    std::vector<engine::PixelRect> rects;
};

// Shelf packing: sprites sorted by height fill rows bottom to top. Every sprite keeps Padding pixels to its
// neighbours and Padding / 2 to the atlas edge, room for the one-pixel edge extrusion that keeps bilinear
// sampling from reaching a neighbour. Stateless.
class AtlasPacker {
public:
    static constexpr int Padding = 2;
    static constexpr int MaxWidth = 2048;

    // Throws PipelineError when a sprite is empty or wider than MaxWidth allows.
    static AtlasLayout Pack(const std::vector<PixelSize>& sizes);
};

} // namespace gridgami::pipeline
