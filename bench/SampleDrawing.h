/*
 * Builds a synthetic drawing in memory from nothing but a width and a height. The random generator
 * starts from a fixed seed, so equal sizes give identical pixels in every run. Cells are visited
 * row by row, each drawing its grid lines before its shape is blended over them.
 */
#pragma once

#include "engine/image/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bench {

// A child's grid drawing as the game saves it: a 14 x 12 sheet of cells on the white paper with thin grid
// lines, about half of the cells holding a flat palette shape with anti-aliased edges.
inline engine::Image MakeSampleDrawing(int width, int height) {
    constexpr int Columns = 14, Rows = 12;
    constexpr engine::Color32 Paper{0xF8, 0xF8, 0xF4, 0xFF};
    constexpr engine::Color32 Line{0xDE, 0xDF, 0xDA, 0xFF};
    constexpr engine::Color32 Palette[] = {{0x2B, 0x2B, 0x2B, 0xFF}, {0x9A, 0x9E, 0xA3, 0xFF}, {0x8E, 0x5B, 0xC8, 0xFF},
                                           {0x3D, 0x7F, 0xE0, 0xFF}, {0x6F, 0xD6, 0xC2, 0xFF}, {0x2F, 0xA8, 0x4F, 0xFF},
                                           {0xA6, 0xD8, 0x4A, 0xFF}, {0xFF, 0xD8, 0x4A, 0xFF}, {0xFF, 0x9A, 0x3C, 0xFF},
                                           {0xE9, 0xCF, 0xA6, 0xFF}, {0xE8, 0x45, 0x3C, 0xFF}, {0xF4, 0x8F, 0xB6, 0xFF},
                                           {0x8B, 0x5A, 0x3C, 0xFF}};
    engine::Image image(width, height, Paper);
    const float cellW = float(width) / Columns, cellH = float(height) / Rows;
    std::uint32_t seed = 12345;
    // Unsigned arithmetic wraps modulo 2^32; the shift drops the low bits, which repeat soonest in
    // such a generator. An empty cell takes one number and a filled one three, so an added or
    // reordered call changes every later cell.
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };

    // Coverage of a shape in unit cell coordinates (0..1), one of: rounded square, circle, triangle.
    const auto inside = [](int shape, float u, float v) {
        const float du = std::abs(u - 0.5f), dv = std::abs(v - 0.5f);
        switch (shape) {
        case 0: {
            // Straight sides lie 0.40 from the centre (0.28 + 0.12), with corners rounded at
            // radius 0.12.
            const float qx = std::max(du - 0.28f, 0.0f), qy = std::max(dv - 0.28f, 0.0f);
            return std::sqrt(qx * qx + qy * qy) < 0.12f;
        }
        case 1:
            return du * du + dv * dv < 0.40f * 0.40f;
        default:
            return v > 0.12f && v < 0.88f && du < (v - 0.12f) * 0.5f;
        }
    };
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column) {
            // Edges are multiplied out rather than accumulated, so neighbours meet without gaps:
            // at width 894 the first two columns span 0 to 63 and 63 to 127.
            const int x0 = int(column * cellW), x1 = int((column + 1) * cellW);
            const int y0 = int(row * cellH), y1 = int((row + 1) * cellH);
            image.Fill({x0, y0, x1 - x0, 1}, Line);
            image.Fill({x0, y0, 1, y1 - y0}, Line);
            if (next() % 100 >= 55)
                continue;
            const engine::Color32 ink = Palette[next() % std::size(Palette)];
            const int shape = int(next() % 3);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    int hits = 0;
                    // Sixteen samples on a 4 x 4 grid inside the pixel, at offsets 0.125, 0.375,
                    // 0.625 and 0.875.
                    for (int s = 0; s < 16; ++s)
                        hits += inside(shape, (x - x0 + (s % 4 + 0.5f) / 4) / (x1 - x0),
                                       (y - y0 + (s / 4 + 0.5f) / 4) / (y1 - y0));
                    if (hits == 0)
                        continue;
                    const engine::Color32 under = image.GetPixel(x, y);
                    const auto mix = [hits](std::uint8_t a, std::uint8_t b) {
                        // Adding 8 rounds to nearest: 8 hits of 43 over 248 give 2336 / 16 = 146.
                        return std::uint8_t((a * (16 - hits) + b * hits + 8) / 16);
                    };
                    image.SetPixel(x, y, {mix(under.r, ink.r), mix(under.g, ink.g), mix(under.b, ink.b), 0xFF});
                }
        }
    return image;
}

} // namespace bench
