/*
 * Lets GoogleTest print colours as #RRGGBBAA and images as their size; it finds PrintTo by
 * argument-dependent lookup, so both overloads stay in namespace engine.
 */
#pragma once

#include "engine/image/Image.h"

#include <cstdio>
#include <ostream>

namespace engine {

// Readable failure output for image tests.
inline void PrintTo(Color32 color, std::ostream* out) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", color.r, color.g, color.b, color.a);
    *out << text;
}

inline void PrintTo(const Image& image, std::ostream* out) {
    *out << image.Width() << " x " << image.Height() << " image";
}

} // namespace engine
