#pragma once

#include "engine/image/Image.h"
#include "engine/image/Result.h"

#include <cstdint>
#include <span>

namespace engine {

// Windows bitmaps to Image. Stateless; any number of threads may decode at once.
class BmpCodec {
public:
    // Uncompressed 24- and 32-bit pictures (BI_RGB, and BI_BITFIELDS masks for 32-bit), bottom-up or top-down,
    // with any info header from the 40-byte one on. A 32-bit picture whose alpha is all zero (most writers leave
    // the fourth byte unused) comes back opaque. Palettes, RLE and other depths are refused with a message that
    // says so; so are sides above Image::MaxDimension and files shorter than the rows they claim, before any
    // pixel memory is taken.
    static DecodeResult Decode(std::span<const std::uint8_t> bytes);
};

} // namespace engine
