#pragma once

#include "engine/image/Image.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/Result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Raw texture bytes in a stored pixel format (tightly packed rows, bottom-up like Image) to and from the
// engine's RGBA32. Alpha8 reads as white with that alpha, so tinting a glyph or mask colours it as expected.
// Stateless; safe from any thread.
class PixelConversion {
public:
    // Fails, naming the sizes, when bytes do not hold exactly width x height pixels of format.
    static DecodeResult ToImage(std::span<const std::uint8_t> bytes, int width, int height, PixelFormat format);
    static std::vector<std::uint8_t> FromImage(const Image& image, PixelFormat format);
};

} // namespace engine
