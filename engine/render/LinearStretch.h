#pragma once

#include <cstdint>

namespace engine {

// SDL's linear stretch (SDL_SoftStretchLinear), pixel for pixel, made in one pass: RGBA32 texels in, ARGB8888
// out, mirrored by `flip` (SDL_RendererFlip bits), the rows split among the shared worker pool's threads. This
// is the image SDL's software renderer makes for a scaled, mirrored copy, without its separate conversion,
// stretch and mirror passes. Both sides must be at least 2 x 2 pixels (SDL reads outside a narrower source).
void LinearStretchMirrored(const std::uint8_t* source, int sourcePitch, int sourceWidth, int sourceHeight,
                           std::uint8_t* target, int targetPitch, int width, int height, int flip);

} // namespace engine
