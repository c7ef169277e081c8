/*
 * Holds LinearStretchMirrored to the exact bytes SDL produces for the same stretch. For each case
 * a random picture is made, and its inner rectangle is copied out tightly packed for BySdl, which
 * converts, stretches and mirrors in separate steps. The function under test reads that rectangle
 * in place and does everything in one call. The two results must match in every byte, with no
 * tolerance.
 */
#include "engine/render/LinearStretch.h"

#include <SDL.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The three passes the device's stretched copies stand for: SDL converts the texels to ARGB8888 and stretches
// them with its own linear stretch; the mirror moves pixels as they are.
std::vector<std::uint8_t> BySdl(const std::vector<std::uint8_t>& rgba, int sourceWidth, int sourceHeight, int width,
                                int height, int flip) {
    Surface source(SDL_CreateRGBSurfaceWithFormat(0, sourceWidth, sourceHeight, 32, SDL_PIXELFORMAT_ARGB8888),
                   SDL_FreeSurface);
    Surface stretched(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    // The input rows are tightly packed, hence width times 4; the surface's own pitch is used for
    // the output because SDL may pad its rows.
    SDL_ConvertPixels(sourceWidth, sourceHeight, SDL_PIXELFORMAT_RGBA32, rgba.data(), sourceWidth * 4,
                      SDL_PIXELFORMAT_ARGB8888, source->pixels, source->pitch);
    EXPECT_EQ(SDL_SoftStretchLinear(source.get(), nullptr, stretched.get(), nullptr), 0) << SDL_GetError();
    // Tightly packed and left in ARGB8888, so the function under test must deliver that pixel
    // format too, not the RGBA of its input.
    std::vector<std::uint8_t> mirrored(std::size_t(width) * height * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(stretched->pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The & binds tighter than the ?:, so the flag is tested first. Mirrored at width 400,
            // column 0 goes to column 399.
            const int toX = flip & SDL_FLIP_HORIZONTAL ? width - 1 - x : x;
            const int toY = flip & SDL_FLIP_VERTICAL ? height - 1 - y : y;
            std::memcpy(&mirrored[(std::size_t(toY) * width + toX) * 4], pixels + y * stretched->pitch + x * 4, 4);
        }
    return mirrored;
}

std::string FirstDifference(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected,
                            int width) {
    // Both vectors must be equally long, as only the first one's size is checked. Four bytes make
    // a pixel: at width 10, index 47 is byte 3 of pixel 11, which is (1, 1).
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return "first difference at (" + std::to_string(i / 4 % std::size_t(width)) + ", " +
                   std::to_string(i / 4 / std::size_t(width)) + "), byte " + std::to_string(i % 4) + ": " +
                   std::to_string(actual[i]) + " instead of " + std::to_string(expected[i]);
    return "none";
}

TEST(LinearStretchTest, GivesThePixelsOfSdlsStretchThenTheMirror) {
    struct Case {
        const char* Name;
        int SourceWidth, SourceHeight, Width, Height;
        // Applies to the rows that name no flip.
        int Flip = SDL_FLIP_VERTICAL;
    };
    const Case cases[] = {
        {"the splash screen to a smaller window", 1920, 1200, 1280, 800},
        {"enlarged by an uneven ratio", 97, 61, 410, 255},
        {"shrunk unevenly in each direction", 300, 260, 271, 241},
        {"a pixel larger", 300, 260, 301, 261},
        {"the same size", 120, 90, 120, 90},
        {"from two pixels", 2, 2, 70, 66},
        {"a thin strip stretched", 2, 300, 64, 640},
        {"mirrored both ways", 300, 260, 400, 300, SDL_FLIP_VERTICAL | SDL_FLIP_HORIZONTAL},
        {"mirrored sideways alone", 300, 260, 333, 217, SDL_FLIP_HORIZONTAL},
        {"not mirrored", 260, 300, 190, 410, SDL_FLIP_NONE},
    };
    // The fixed seed gives the same pictures on every run. The generator runs on from case to
    // case, so adding a row changes the pictures of those after it.
    std::mt19937 random(17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A picture two pixels taller and wider than the source, to show that only the rectangle is read.
        const int pitch = (c.SourceWidth + 2) * 4;
        std::vector<std::uint8_t> picture(std::size_t(pitch) * (c.SourceHeight + 2));
        for (std::uint8_t& byte : picture)
            byte = static_cast<std::uint8_t>(random());
        std::vector<std::uint8_t> rgba(std::size_t(c.SourceWidth) * c.SourceHeight * 4);
        // Starts one row down and 4 bytes in, skipping the border of one pixel on each side of the
        // picture.
        for (int y = 0; y < c.SourceHeight; ++y)
            std::memcpy(&rgba[std::size_t(y) * c.SourceWidth * 4], &picture[std::size_t(y + 1) * pitch + 4],
                        std::size_t(c.SourceWidth) * 4);
        const std::vector<std::uint8_t> expected =
            BySdl(rgba, c.SourceWidth, c.SourceHeight, c.Width, c.Height, c.Flip);
        std::vector<std::uint8_t> actual(expected.size());
        // Gets the same rectangle inside the larger picture, with the picture's pitch; a read past
        // its edge would pick up random border bytes and change the result.
        LinearStretchMirrored(&picture[std::size_t(pitch) + 4], pitch, c.SourceWidth, c.SourceHeight, actual.data(),
                              c.Width * 4, c.Width, c.Height, c.Flip);
        // Compared with == inside EXPECT_TRUE, so a failure names one pixel instead of printing
        // the vectors, which hold 4,096,000 bytes at 1280 by 800.
        EXPECT_TRUE(actual == expected) << FirstDifference(actual, expected, c.Width);
    }
}

} // namespace
} // namespace engine
