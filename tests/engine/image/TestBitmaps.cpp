/*
 * Writes BMP and TGA files byte by byte from a spec, so that tests can choose header size, row
 * order, masks and packet layout. The spec lists its pixels top-down; both builders walk the file
 * order and ask Stored which pixel belongs at each position. Numbers of several bytes are written
 * little-endian, and pixels without masks as blue, green, red and, at 32 bits, alpha.
 */
#include "tests/engine/image/TestBitmaps.h"

#include <bit>

namespace engine::test {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::uint32_t Pack(std::uint32_t mask, std::uint8_t value) {
    // For a zero mask countr_zero returns 32, and shifting a 32-bit value that far is undefined.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    // Scales 0..255 to the mask's range, rounding to nearest: mask 0x7C00 has shift 10 and max 31,
    // so 128 becomes 16 and is returned as 0x4000.
    return ((value * max + 127) / 255) << shift;
}

// The pixel at stored position `index` when rows are stored from the bottom or the top, columns from either end.
Color32 Stored(const std::vector<Color32>& topDown, int width, int height, std::size_t index, bool bottomUp,
               bool rightToLeft = false) {
    // In a 3 x 2 picture stored bottom-up, index 4 is row 1, column 1 of the file, which is y = 0,
    // x = 1 of the spec.
    const int row = int(index / std::size_t(width)), column = int(index % std::size_t(width));
    const int y = bottomUp ? height - 1 - row : row;
    const int x = rightToLeft ? width - 1 - column : column;
    return topDown[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

} // namespace

std::vector<std::uint8_t> BuildBmp(const BmpSpec& spec) {
    // Rows are padded to a multiple of four bytes: three 24-bit pixels take 9 bytes but a stride
    // of 12.
    const std::size_t stride = (std::size_t(spec.width) * spec.bitsPerPixel + 31) / 32 * 4;
    // Masks follow the first 40 header bytes, even inside a longer header. Three masks after a
    // 40-byte header put the pixels at 14 + 52 = 66.
    const std::size_t pixelOffset = 14 + std::max<std::size_t>(spec.headerSize, 40 + 4 * spec.masks.size());
    std::vector<std::uint8_t> out{'B', 'M'};
    Put32(out, std::uint32_t(pixelOffset + stride * std::size_t(spec.height)));
    Put32(out, 0);
    Put32(out, std::uint32_t(pixelOffset));
    Put32(out, spec.headerSize);
    Put32(out, std::uint32_t(spec.width));
    Put32(out, std::uint32_t(spec.topDown ? -spec.height : spec.height));
    Put16(out, 1);
    Put16(out, std::uint32_t(spec.bitsPerPixel));
    Put32(out, spec.compression);
    for (int i = 0; i < 5; ++i)
        Put32(out, 0);
    for (const std::uint32_t mask : spec.masks)
        Put32(out, mask);
    out.resize(pixelOffset, 0);
    for (int row = 0; row < spec.height; ++row) {
        const std::size_t rowStart = out.size();
        for (int column = 0; column < spec.width; ++column) {
            const Color32 c = Stored(spec.topDownPixels, spec.width, spec.height,
                                     std::size_t(row) * std::size_t(spec.width) + std::size_t(column), !spec.topDown);
            // Masked pixels are written as 32-bit words, so a spec with masks needs at least three
            // of them and bitsPerPixel 32 to match the stride.
            if (!spec.masks.empty()) {
                Put32(out, Pack(spec.masks[0], c.r) | Pack(spec.masks[1], c.g) | Pack(spec.masks[2], c.b) |
                               (spec.masks.size() > 3 ? Pack(spec.masks[3], c.a) : 0));
                continue;
            }
            out.insert(out.end(), {c.b, c.g, c.r});
            if (spec.bitsPerPixel == 32)
                out.push_back(c.a);
        }
        out.resize(rowStart + stride, 0);
    }
    return out;
}

std::vector<std::uint8_t> BuildTga(const TgaSpec& spec) {
    std::vector<std::uint8_t> out{std::uint8_t(spec.imageId.size()), std::uint8_t(spec.colourMapEntries ? 1 : 0),
                                  spec.imageType};
    Put16(out, 0);
    Put16(out, std::uint32_t(spec.colourMapEntries));
    out.push_back(spec.colourMapEntries ? 24 : 0);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, std::uint32_t(spec.width));
    Put16(out, std::uint32_t(spec.height));
    out.push_back(std::uint8_t(spec.bitsPerPixel));
    // The low four bits give the alpha depth and the two flags the column and row order: 8 alpha
    // bits stored top to bottom give 0x28.
    out.push_back(std::uint8_t((spec.bitsPerPixel == 32 ? spec.alphaBits : 0) | (spec.rightToLeft ? 0x10 : 0) |
                               (spec.topToBottom ? 0x20 : 0)));
    out.insert(out.end(), spec.imageId.begin(), spec.imageId.end());
    out.insert(out.end(), std::size_t(spec.colourMapEntries) * 3, 0x5A);

    const auto put = [&](std::size_t index) {
        const Color32 c =
            Stored(spec.topDownPixels, spec.width, spec.height, index, !spec.topToBottom, spec.rightToLeft);
        out.insert(out.end(), {c.b, c.g, c.r});
        if (spec.bitsPerPixel == 32)
            out.push_back(c.a);
    };
    const std::size_t count = std::size_t(spec.width) * std::size_t(spec.height);
    if (spec.imageType != 10) {
        for (std::size_t i = 0; i < count; ++i)
            put(i);
        return out;
    }
    std::vector<std::pair<bool, int>> packets = spec.packets;
    if (packets.empty())
        packets.assign(count, {false, 1});
    // Packet lengths must lie between 1 and 128 and add up to the pixel count. A run of three
    // writes 0x82 and only its first pixel, yet index moves on by three, so the spec must repeat
    // that colour for the pixels covered.
    std::size_t index = 0;
    for (const auto& [run, length] : packets) {
        out.push_back(std::uint8_t((run ? 0x80 : 0) | (length - 1)));
        for (int i = 0; i < (run ? 1 : length); ++i)
            put(index + std::size_t(i));
        index += std::size_t(length);
    }
    return out;
}

} // namespace engine::test
