#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::test {

// A PNG written by hand, byte for byte, with stored (uncompressed) deflate blocks, so tests can make every
// colour type, bit depth and interlacing without trusting the encoder under test.
struct PngSpec {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int colorType = 6;
    int bitDepth = 8;
    bool interlaced = false;
    // Top-down rows, every channel of every pixel as a value of bitDepth bits.
    std::vector<std::uint16_t> samples;
    std::vector<std::uint8_t> palette;      // RGB triples, for colour type 3
    std::vector<std::uint8_t> transparency; // tRNS payload, written when not empty
};

std::vector<std::uint8_t> BuildPng(const PngSpec& spec);
// One chunk: length, type, data, CRC.
std::vector<std::uint8_t> PngChunk(std::string_view type, std::span<const std::uint8_t> data);
// The PNG signature followed by an IHDR chunk.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height, int colorType, int bitDepth,
                                    bool interlaced = false);

} // namespace engine::test
