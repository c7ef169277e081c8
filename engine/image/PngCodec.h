#pragma once

#include "engine/image/Image.h"
#include "engine/image/PixelRect.h"
#include "engine/image/Result.h"

#include <cstdint>
#include <span>

namespace engine {

// PNG to and from Image. Stateless; any number of threads may decode or encode at once.
class PngCodec {
public:
    // zlib levels 1 to 3 all run zlib's fast deflate; on a 994 x 852 drawing level 3 without row filters
    // encodes in about the time of level 1 (7-8 ms) but 12% smaller (83 kB against 94 kB). Row filters shrink
    // it further only at 1.6x (Up) to 9x (adaptive, level 6) the time, and saving runs while a child waits.
    static constexpr int DrawingCompressionLevel = 3;

    // Any colour type and bit depth, interlaced or not, to RGBA32 with bottom-up rows; tRNS transparency is
    // applied, gamma is not. Sides above Image::MaxDimension, and data too short to hold the size the header
    // claims, are refused before any pixel memory is taken. The error message says what is wrong with the data.
    // zlib's own checksum over the pixel data can be skipped (Checksum::Skip) for bytes that were checked on the
    // way in, as a zip entry's CRC-32 is; it is most of a large picture's decoding time.
    enum class Checksum { Verify, Skip };
    static DecodeResult Decode(std::span<const std::uint8_t> bytes, Checksum checksum = Checksum::Verify);

    // The width and height the header gives, with the checks Decode makes before taking pixel memory; a success
    // does not promise that the pixel data decodes.
    static Result<PixelSize> ReadSize(std::span<const std::uint8_t> bytes);

    // 8-bit RGBA, not interlaced, rows unfiltered (see DrawingCompressionLevel). level is zlib's 0..9 and
    // throws std::invalid_argument outside that; an empty image fails, as PNG cannot hold one.
    static EncodeResult Encode(const Image& image, int level = DrawingCompressionLevel);
};

} // namespace engine
