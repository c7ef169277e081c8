#pragma once

#include "engine/image/Color32.h"

#include <SDL.h>

namespace engine {

// Whether BlendFill can write into surface: 32 bits a pixel, bytes in memory blue, green, red, then alpha or a
// spare byte (ARGB8888 or XRGB8888, which SDL's software renderer draws window and headless surfaces in).
bool CanBlendFill(const SDL_Surface& surface);

// Blends colour over area (cut to the surface) as SDL's software blit combines one texel of that colour,
// already modulated, with each pixel under it: colours weighted by alpha, then, blending, pixel = colour +
// (255 - alpha) × pixel / 255 on every channel; adding, pixel = min(255, colour + pixel) with alpha kept. All
// divisions truncate, as SDL's do, so the pixels are the same. The caller must have flushed SDL's queued drawing
// into surface first. Main thread only.
void BlendFill(SDL_Surface& surface, const SDL_Rect& area, Color32 colour, bool additive);

} // namespace engine
