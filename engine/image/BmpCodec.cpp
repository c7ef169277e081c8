/*
 * Turns the bytes of a Windows bitmap into an Image, or into a failure message that says what was
 * wrong. Decode checks the headers in an order where each length test covers the reads that follow
 * it, then settles the four channel masks, then proves that the pixel rows fit in the input. Only
 * after that does it allocate the Image and convert row by row. 32-bit pixels go through one
 * Channel per output byte, while 24-bit pixels are just reordered.
 */
#include "engine/image/BmpCodec.h"

#include "engine/core/LittleEndian.h"

#include <array>
#include <bit>
#include <string>

namespace engine {
namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t RgbCompression = 0;
constexpr std::uint32_t BitFieldsCompression = 3;
constexpr std::uint32_t AlphaBitFieldsCompression = 6;

// One channel of a 32-bit pixel: a contiguous run of mask bits, scaled to 0..255. An empty mask reads as 0.
struct Channel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    // The largest value the channel can hold once shifted down: mask 0x00FF0000 gives Shift 16 and
    // Max 255.
    std::uint32_t Max = 0;

    // countr_zero(0) is 32, and shifting a 32-bit value that far is undefined, so an empty mask
    // takes 0 for both. Max is computed from Shift, so Shift must stay declared before it.
    explicit Channel(std::uint32_t mask)
        : Mask(mask), Shift(mask ? std::countr_zero(mask) : 0), Max(mask ? mask >> Shift : 0) {}
    // A run of ones shares no bit with its successor: Max 31 passes because 31 & 32 is 0, while
    // mask 0b101 fails because 5 & 6 is 4. An empty mask passes.
    bool Contiguous() const { return (Max & (Max + 1)) == 0; }
    // Adding half of Max before the division rounds to the nearest value: in a 5-bit channel 16
    // becomes (16 * 255 + 15) / 31 = 132. Testing Max first avoids a division by zero.
    std::uint8_t Read(std::uint32_t pixel) const {
        return Max ? std::uint8_t((((pixel & Mask) >> Shift) * 255 + Max / 2) / Max) : 0;
    }
};

std::string SizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace

DecodeResult BmpCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return DecodeResult::Failure("not a BMP file (no BM signature)");
    // 18 bytes cover the pixel offset at 10 and the header size at 14; the rest of the header is
    // checked once its size is known.
    if (bytes.size() < FileHeaderSize + 4)
        return DecodeResult::Failure("BMP data is truncated: the headers are incomplete");
    const std::uint32_t pixelOffset = ReadLittleEndian32(&bytes[10]);
    const std::uint32_t headerSize = ReadLittleEndian32(&bytes[FileHeaderSize]);
    if (headerSize < InfoHeaderSize)
        return DecodeResult::Failure("BMP uses a " + std::to_string(headerSize) +
                                     "-byte header; only Windows headers of 40 bytes or more are read");
    // With a header of at least 40 bytes, passing this means 54 bytes are present, enough for
    // every fixed-position read below.
    if (bytes.size() < FileHeaderSize + std::uint64_t(headerSize))
        return DecodeResult::Failure("BMP data is truncated: the headers are incomplete");

    const auto width = std::int64_t(std::int32_t(ReadLittleEndian32(&bytes[18])));
    const auto signedHeight = std::int64_t(std::int32_t(ReadLittleEndian32(&bytes[22])));
    const std::uint16_t planes = ReadLittleEndian16(&bytes[26]);
    const std::uint16_t bitsPerPixel = ReadLittleEndian16(&bytes[28]);
    const std::uint32_t compression = ReadLittleEndian32(&bytes[30]);
    const bool topDown = signedHeight < 0;
    // The height was widened to 64 bits first, so negating the smallest 32-bit value cannot
    // overflow.
    const std::int64_t height = topDown ? -signedHeight : signedHeight;

    if (planes != 1)
        return DecodeResult::Failure("BMP header is corrupt: " + std::to_string(planes) + " planes");
    if (width <= 0 || height <= 0)
        return DecodeResult::Failure("BMP image is " + SizeText(width, signedHeight) + ", which is no picture");
    if (width > Image::MaxDimension || height > Image::MaxDimension)
        return DecodeResult::Failure("BMP image is " + SizeText(width, height) + ", larger than the " +
                                     SizeText(Image::MaxDimension, Image::MaxDimension) + " limit");
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return DecodeResult::Failure("BMP has " + std::to_string(bitsPerPixel) +
                                     " bits per pixel; only 24- and 32-bit pictures are read");
    const bool masked = compression == BitFieldsCompression || compression == AlphaBitFieldsCompression;
    if (compression != RgbCompression && !(masked && bitsPerPixel == 32))
        return DecodeResult::Failure("BMP uses compression " + std::to_string(compression) +
                                     "; only uncompressed pictures are read");

    // BI_RGB 32-bit is B, G, R, then a byte that may or may not be alpha.
    std::array<std::uint32_t, 4> masks{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    if (masked) {
        // Masks sit in the header from V2 on, or right after a 40-byte header.
        const std::size_t count = compression == AlphaBitFieldsCompression || headerSize >= 56 ? 4 : 3;
        const std::size_t at = FileHeaderSize + InfoHeaderSize;
        if (bytes.size() < at + 4 * count)
            return DecodeResult::Failure("BMP data is truncated: the colour masks are missing");
        // Masks come in the order R, G, B, A, matching the output bytes. With only three stored,
        // alpha gets an empty mask and the picture ends up opaque.
        for (std::size_t i = 0; i < 4; ++i)
            masks[i] = i < count ? ReadLittleEndian32(&bytes[at + 4 * i]) : 0;
    }
    const std::array<Channel, 4> channels{Channel(masks[0]), Channel(masks[1]), Channel(masks[2]), Channel(masks[3])};
    for (const Channel& channel : channels)
        if (!channel.Contiguous())
            return DecodeResult::Failure("BMP colour masks are corrupt: a mask's bits are not contiguous");

    // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes for 9 of data.
    const std::uint64_t stride = (std::uint64_t(width) * bitsPerPixel + 31) / 32 * 4;
    // The offset is compared with the size before the subtraction, which would otherwise wrap.
    // Width is at least 1 here, so stride is never zero.
    if (pixelOffset < FileHeaderSize + InfoHeaderSize || pixelOffset > bytes.size() ||
        (bytes.size() - pixelOffset) / stride < std::uint64_t(height))
        return DecodeResult::Failure("BMP data is truncated: " + std::to_string(bytes.size()) +
                                     " bytes cannot hold a " + SizeText(width, height) + " image at offset " +
                                     std::to_string(pixelOffset));

    Image image(static_cast<int>(width), static_cast<int>(height));
    bool sawAlpha = false;
    const std::size_t pixelBytes = bitsPerPixel / 8;
    for (std::int64_t fileRow = 0; fileRow < height; ++fileRow) {
        const std::uint8_t* in = bytes.data() + pixelOffset + fileRow * stride;
        // Image rows run bottom-up, so a top-down file is mirrored: with height 3, file row 0 goes
        // to image row 2.
        std::uint8_t* out = image.Row(int(topDown ? height - 1 - fileRow : fileRow)).data();
        for (std::int64_t x = 0; x < width; ++x, in += pixelBytes, out += 4) {
            if (bitsPerPixel == 24) {
                out[0] = in[2], out[1] = in[1], out[2] = in[0], out[3] = 255;
                continue;
            }
            const std::uint32_t pixel = std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16 |
                                        std::uint32_t(in[3]) << 24;
            for (std::size_t c = 0; c < 4; ++c)
                out[c] = channels[c].Read(pixel);
            sawAlpha = sawAlpha || out[3] != 0;
        }
    }
    // A single non-zero alpha anywhere keeps all alpha values as read; otherwise every fourth
    // byte, starting at 3, is set to opaque.
    if (bitsPerPixel == 32 && (!sawAlpha || masks[3] == 0))
        for (std::size_t at = 3; at < image.Pixels().size(); at += 4)
            image.Pixels()[at] = 255;
    return DecodeResult::Success(std::move(image));
}

} // namespace engine
