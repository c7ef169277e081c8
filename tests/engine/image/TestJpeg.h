#pragma once

#include <cstdint>
#include <vector>

namespace engine::test {

// A JPEG made with libjpeg's encoder, for decoder tests. Samples are top-down rows of `components` channels:
// 1 grey, 3 RGB, 4 CMYK (stored Adobe-style, 255 meaning no ink).
struct JpegSpec {
    int width = 0;
    int height = 0;
    int components = 3;
    std::vector<std::uint8_t> samples;
    bool progressive = false;
    int quality = 100;
};

std::vector<std::uint8_t> BuildJpeg(const JpegSpec& spec);

} // namespace engine::test
