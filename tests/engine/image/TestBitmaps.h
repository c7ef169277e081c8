#pragma once

#include "engine/image/Color32.h"

#include <cstdint>
#include <vector>

namespace engine::test {

// BMP and TGA files written byte for byte from a list of pixels, so decoder tests do not trust any encoder.
// Pixels are given top-down, left to right, as a viewer shows them; the builders store them in the order asked.

struct BmpSpec {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    bool topDown = false;
    std::uint32_t compression = 0;
    std::uint32_t headerSize = 40;
    // Written right after the 40-byte part of the header (as BI_BITFIELDS wants) when not empty.
    std::vector<std::uint32_t> masks;
    // For 32-bit BI_RGB the fourth byte; for masked pictures the pixel is packed through the masks.
    std::vector<Color32> topDownPixels;
};
std::vector<std::uint8_t> BuildBmp(const BmpSpec& spec);

struct TgaSpec {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    std::uint8_t imageType = 2;
    bool topToBottom = false;
    bool rightToLeft = false;
    int alphaBits = 8;
    std::vector<std::uint8_t> imageId;
    // Entries of 3 bytes written as a colour map, for files that carry one they do not use.
    int colourMapEntries = 0;
    std::vector<Color32> topDownPixels;
    // Type 10: packets over the stored pixel order, each a run of one pixel (true) or raw pixels; their counts
    // must add up to the pixel count. Empty means one raw packet per pixel.
    std::vector<std::pair<bool, int>> packets;
};
std::vector<std::uint8_t> BuildTga(const TgaSpec& spec);

} // namespace engine::test
