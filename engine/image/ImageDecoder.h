#pragma once

#include "engine/image/Image.h"
#include "engine/image/Result.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, Tga, Gif, Tiff, Psd, WebP };

// One entry for every picture format the engine reads: the format is told by the data's signature, never by a
// file name. Stateless; any number of threads may decode at once.
class ImageDecoder {
public:
    // PNG, JPEG and BMP by their signatures; TGA, which has none, by a plausible header. GIF, TIFF, PSD and
    // WebP are recognised only to be refused by name.
    static ImageFormat Sniff(std::span<const std::uint8_t> bytes);
    // Decodes PNG, JPEG, BMP or TGA with that codec's rules for hostile data; anything else fails with a message
    // naming the format (or saying it is none the engine knows).
    static DecodeResult Decode(std::span<const std::uint8_t> bytes);
};

std::string_view ToString(ImageFormat format);

} // namespace engine
