#pragma once

#include "engine/image/Image.h"
#include "engine/image/Result.h"

#include <cstdint>
#include <span>

namespace engine {

// JPEG to Image through libjpeg-turbo. Stateless; any number of threads may decode at once.
class JpegCodec {
public:
    // Greyscale, YCbCr, RGB, CMYK and YCCK, baseline or progressive, to opaque RGBA32 with bottom-up rows.
    // Any sign of corruption fails, truncation included, rather than yielding a half-grey picture; so do
    // sides above Image::MaxDimension and files whose decoding would need unreasonable memory or time.
    static DecodeResult Decode(std::span<const std::uint8_t> bytes);
};

} // namespace engine
