#pragma once

#include "engine/image/Image.h"
#include "engine/image/Result.h"

#include <cstdint>
#include <span>

namespace engine {

// Truevision TGA to Image. Stateless; any number of threads may decode at once.
class TgaCodec {
public:
    // True-colour pictures of 24 or 32 bits, uncompressed (type 2) or run-length encoded (type 10), in any of the
    // four row and column orders. 32-bit pixels keep their alpha unless the header declares no alpha bits, then
    // they are opaque. Colour-mapped and grey pictures and other depths are refused with a message that says so;
    // so are sides above Image::MaxDimension and data too short for the size it claims, before any pixel memory
    // is taken. The file has no signature: call this only on data known or sniffed to be TGA.
    static DecodeResult Decode(std::span<const std::uint8_t> bytes);

    // Whether the 18-byte header could be a TGA header (known image type, colour-map fields that fit it, a
    // known depth); a format sniffer's test, not a validation.
    static bool LooksLikeTga(std::span<const std::uint8_t> bytes);
};

} // namespace engine
