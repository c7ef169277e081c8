#pragma once

#include "engine/image/Image.h"
#include "tools/gridgami-assets/art/Palette.h"

namespace gridgami::pipeline {

// Pixel effects the SVG sources cannot express per shape. All return new images and leave their input alone.

// The image's alpha in one colour, each alpha multiplied by opacity.
engine::Image Silhouette(const engine::Image& image, Rgb color, double opacity = 1.0);
// Three box-blur passes (close to a Gaussian) of alpha only; the colour of the most opaque pixels is kept.
engine::Image BlurAlpha(const engine::Image& image, int radius);
// Alpha of outer minus alpha of inner, so a glow drawn over its shape never covers it. Same sizes required.
engine::Image CutOut(const engine::Image& outer, const engine::Image& inner);
// The alpha multiplied by gain, clamped: makes a blurred silhouette read as a solid glow.
engine::Image Amplify(const engine::Image& image, double gain);

} // namespace gridgami::pipeline
