/*
 * Turns TGA bytes into a four-channel image and offers a quick header test for sniffing. Decode
 * checks the header, then compares the size it claims with the most pixels the remaining bytes
 * could yield, and only then creates the image. Uncompressed and run-length data both pass pixel
 * by pixel through one sink that works out row, column and channel order, so the two paths differ
 * only in how they find the next pixel. Bad input comes back as a failure result with a message.
 */
#include "engine/image/TgaCodec.h"

#include "engine/core/LittleEndian.h"

#include <string>

namespace engine {
namespace {

constexpr std::size_t HeaderSize = 18;
constexpr std::uint8_t TrueColour = 2;
constexpr std::uint8_t TrueColourRle = 10;
// Bits of the descriptor byte; with neither set, the first pixel in the file is the bottom left
// one.
constexpr std::uint8_t RightToLeft = 0x10;
constexpr std::uint8_t TopToBottom = 0x20;
// An RLE run packet is one header byte and one pixel for up to 128 pixels.
constexpr std::uint64_t MaxPixelsPerPacket = 128;

std::string SizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Writes pixels in file order to their place in a bottom-up image, whatever order the header names.
class PixelSink {
public:
    PixelSink(Image& image, std::uint8_t descriptor, std::size_t pixelBytes, bool keepAlpha)
        : _image(image), _rightToLeft(descriptor & RightToLeft), _topToBottom(descriptor & TopToBottom),
          _pixelBytes(pixelBytes), _keepAlpha(keepAlpha),
          _total(std::uint64_t(image.Width()) * std::uint64_t(image.Height())) {}

    bool Full() const { return _written == _total; }
    // The place follows from the number of pixels already written, so calls must come in file
    // order and stop once Full() is true, or the row would lie outside the image. In a 4 x 3
    // top-to-bottom image with 9 pixels written, the next is file row 2, column 1, and goes to y =
    // 3 - 1 - 2 = 0, x = 1; right-to-left would make x = 2.
    void Put(const std::uint8_t* bgra) {
        const int width = _image.Width();
        const int fileRow = int(_written / std::uint64_t(width));
        const int fileColumn = int(_written % std::uint64_t(width));
        const int y = _topToBottom ? _image.Height() - 1 - fileRow : fileRow;
        const int x = _rightToLeft ? width - 1 - fileColumn : fileColumn;
        std::uint8_t* out = _image.Row(y).data() + std::size_t(x) * 4;
        // The file stores blue first, the image red first.
        out[0] = bgra[2];
        out[1] = bgra[1];
        out[2] = bgra[0];
        // A fourth byte that the header does not declare as alpha is replaced by 255, so a file
        // that leaves it zero does not come out invisible.
        out[3] = _pixelBytes == 4 && _keepAlpha ? bgra[3] : 255;
        ++_written;
    }

private:
    Image& _image;
    bool _rightToLeft;
    bool _topToBottom;
    std::size_t _pixelBytes;
    bool _keepAlpha;
    std::uint64_t _total;
    std::uint64_t _written = 0;
};

// Supplies the verb phrase for Decode's refusal, as in "TGA image is greyscale (type 3)". Types 2
// and 10 have no case because Decode asks only about the types it refuses.
std::string_view TypeName(std::uint8_t type) {
    switch (type) {
    case 0:
        return "holds no image data";
    case 1:
    case 9:
        return "is colour-mapped";
    case 3:
    case 11:
        return "is greyscale";
    default:
        return "has an unknown image type";
    }
}

} // namespace

// Accepts more than Decode reads: an 8-bit greyscale file of type 3 can pass here, and Decode then
// refuses it with a message naming its kind.
bool TgaCodec::LooksLikeTga(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < HeaderSize)
        return false;
    const std::uint8_t mapType = bytes[1], type = bytes[2], mapEntryBits = bytes[7], depth = bytes[16];
    const bool mapped = type == 1 || type == 9;
    const bool knownType = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
    // A colour-mapped type needs a map with a known entry size; the other types may carry a map or
    // not.
    const bool mapFits =
        mapped ? mapType == 1 && (mapEntryBits == 15 || mapEntryBits == 16 || mapEntryBits == 24 || mapEntryBits == 32)
               : mapType == 0 || mapType == 1;
    const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    return knownType && mapFits && knownDepth && (bytes[17] & 0xC0) == 0 && ReadLittleEndian16(&bytes[12]) > 0 &&
           ReadLittleEndian16(&bytes[14]) > 0;
}

DecodeResult TgaCodec::Decode(std::span<const std::uint8_t> bytes) {
    // The fixed offsets read below go up to 17, so this check has to come first.
    if (bytes.size() < HeaderSize)
        return DecodeResult::Failure("TGA data is truncated: the header is incomplete");
    const std::uint8_t idLength = bytes[0], mapType = bytes[1], type = bytes[2];
    const std::uint16_t mapLength = ReadLittleEndian16(&bytes[5]);
    const std::uint8_t mapEntryBits = bytes[7];
    const std::int64_t width = ReadLittleEndian16(&bytes[12]), height = ReadLittleEndian16(&bytes[14]);
    const std::uint8_t depth = bytes[16], descriptor = bytes[17];

    if (type != TrueColour && type != TrueColourRle)
        return DecodeResult::Failure("TGA image " + std::string(TypeName(type)) + " (type " + std::to_string(type) +
                                     "); only true-colour pictures are read");
    if (depth != 24 && depth != 32)
        return DecodeResult::Failure("TGA has " + std::to_string(depth) +
                                     " bits per pixel; only 24- and 32-bit pictures are read");
    if (width == 0 || height == 0)
        return DecodeResult::Failure("TGA image is " + SizeText(width, height) + ", which is no picture");
    if (width > Image::MaxDimension || height > Image::MaxDimension)
        return DecodeResult::Failure("TGA image is " + SizeText(width, height) + ", larger than the " +
                                     SizeText(Image::MaxDimension, Image::MaxDimension) + " limit");

    // A true-colour file may still carry a colour map, which is skipped.
    const std::uint64_t mapBytes = mapType == 1 ? std::uint64_t(mapLength) * ((mapEntryBits + 7) / 8) : 0;
    // Pixels follow the header, the id and the map. With a 10-byte id and 256 map entries of 15
    // bits, each rounded up to 2 bytes, they start at 18 + 10 + 512 = 540.
    const std::uint64_t dataStart = HeaderSize + idLength + mapBytes;
    if (dataStart > bytes.size())
        return DecodeResult::Failure("TGA data is truncated: the image id or colour map is incomplete");
    const std::span<const std::uint8_t> data = bytes.subspan(dataStart);
    const std::size_t pixelBytes = depth / 8;
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    // An upper bound, not a promise: 400 bytes of 24-bit data hold at most 133 plain pixels, or
    // 400 / 4 = 100 run packets and so 12800 pixels. Run-length data that passes can still end
    // early, so its loop checks again.
    const std::uint64_t maxPixels =
        type == TrueColour ? data.size() / pixelBytes : data.size() / (1 + pixelBytes) * MaxPixelsPerPacket;
    if (maxPixels < pixels)
        return DecodeResult::Failure("TGA data is truncated: " + std::to_string(bytes.size()) +
                                     " bytes cannot hold a " + SizeText(width, height) + " image");

    Image image(static_cast<int>(width), static_cast<int>(height));
    // The low four descriptor bits give the number of alpha bits per pixel.
    PixelSink sink(image, descriptor, pixelBytes, (descriptor & 0x0F) != 0);
    std::size_t at = 0;
    if (type == TrueColour) {
        // Needs no bounds check, since for this type maxPixels has shown that every pixel is
        // present.
        for (; !sink.Full(); at += pixelBytes)
            sink.Put(data.data() + at);
        return DecodeResult::Success(std::move(image));
    }
    // Packets may run on from one row into the next, as older writers do; never past the last pixel.
    while (!sink.Full()) {
        if (at >= data.size())
            return DecodeResult::Failure("TGA data is truncated: the run-length data ends early");
        const std::uint8_t packet = data[at++];
        // The low seven bits hold the count less one and the top bit marks a run: 0x83 repeats one
        // pixel 4 times, 0x03 is followed by 4 separate pixels.
        const int count = (packet & 0x7F) + 1;
        const bool run = packet & 0x80;
        const std::size_t needed = run ? pixelBytes : pixelBytes * std::size_t(count);
        // The read position is at most data.size() here, so the subtraction cannot wrap.
        if (data.size() - at < needed)
            return DecodeResult::Failure("TGA data is truncated: the run-length data ends early");
        // A last packet may claim more pixels than the image has left; the surplus is dropped.
        for (int i = 0; i < count && !sink.Full(); ++i)
            sink.Put(data.data() + at + (run ? 0 : std::size_t(i) * pixelBytes));
        at += needed;
    }
    return DecodeResult::Success(std::move(image));
}

} // namespace engine
