/*
 * Recognises a picture's format from its content and passes the bytes to the matching codec. Sniff
 * compares leading signatures and falls back to the TGA heuristic; Decode switches on its answer
 * and returns either the codec's own result or a failure. Formats that are recognised but have no
 * decoder here are named in the message through ToString.
 */
#include "engine/image/ImageDecoder.h"

#include "engine/image/BmpCodec.h"
#include "engine/image/JpegCodec.h"
#include "engine/image/PngCodec.h"
#include "engine/image/TgaCodec.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// The length test comes first, so input shorter than the signature is simply no match. The cast
// matters where char is signed: '\x89' would be negative and never equal the byte 137.
bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view prefix, std::size_t offset = 0) {
    return bytes.size() >= offset + prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin() + std::ptrdiff_t(offset),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

} // namespace

// A match proves only the signature; the codec may still refuse the data.
ImageFormat ImageDecoder::Sniff(std::span<const std::uint8_t> bytes) {
    using namespace std::string_view_literals;
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n"sv))
        return ImageFormat::Png;
    if (StartsWith(bytes, "\xFF\xD8\xFF"sv))
        return ImageFormat::Jpeg;
    if (StartsWith(bytes, "BM"sv))
        return ImageFormat::Bmp;
    if (StartsWith(bytes, "GIF87a"sv) || StartsWith(bytes, "GIF89a"sv))
        return ImageFormat::Gif;
    // The sv suffix keeps the embedded zero: as a C string "MM\0*" would end after two characters
    // and match far too much.
    if (StartsWith(bytes, "II*\0"sv) || StartsWith(bytes, "MM\0*"sv))
        return ImageFormat::Tiff;
    if (StartsWith(bytes, "8BPS"sv))
        return ImageFormat::Psd;
    // RIFF is a container that other kinds of file use too, so the form type at byte 8, after the
    // 4-byte size, has to match as well.
    if (StartsWith(bytes, "RIFF"sv) && StartsWith(bytes, "WEBP"sv, 8))
        return ImageFormat::WebP;
    // Last: a TGA header is only plausible, and other formats' first bytes could pass for one.
    if (TgaCodec::LooksLikeTga(bytes))
        return ImageFormat::Tga;
    return ImageFormat::Unknown;
}

DecodeResult ImageDecoder::Decode(std::span<const std::uint8_t> bytes) {
    const ImageFormat format = Sniff(bytes);
    switch (format) {
    case ImageFormat::Png:
        return PngCodec::Decode(bytes);
    case ImageFormat::Jpeg:
        return JpegCodec::Decode(bytes);
    case ImageFormat::Bmp:
        return BmpCodec::Decode(bytes);
    case ImageFormat::Tga:
        return TgaCodec::Decode(bytes);
    case ImageFormat::Unknown:
        return DecodeResult::Failure(bytes.empty() ? "no image data (empty)"
                                                   : "not a picture in a known format (PNG, JPEG, BMP or TGA)");
    // Reached by GIF, TIFF, PSD and WebP. A format newly added to Sniff lands here too until it
    // gets a case of its own.
    default:
        return DecodeResult::Failure("a " + std::string(ToString(format)) +
                                     " picture; only PNG, JPEG, BMP and TGA are decoded");
    }
}

// The views point to string literals, so they stay valid for the whole run.
std::string_view ToString(ImageFormat format) {
    switch (format) {
    case ImageFormat::Png:
        return "PNG";
    case ImageFormat::Jpeg:
        return "JPEG";
    case ImageFormat::Bmp:
        return "BMP";
    case ImageFormat::Tga:
        return "TGA";
    case ImageFormat::Gif:
        return "GIF";
    case ImageFormat::Tiff:
        return "TIFF";
    case ImageFormat::Psd:
        return "PSD";
    case ImageFormat::WebP:
        return "WebP";
    case ImageFormat::Unknown:
        break;
    }
    return "unknown";
}

} // namespace engine
