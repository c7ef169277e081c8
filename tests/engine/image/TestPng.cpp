/*
 * Assembles PNG files from plain sample values. Samples become filter-0 scanlines, for the whole
 * picture or for each Adam7 pass, and these are wrapped in a zlib stream of stored blocks.
 * PngChunk frames each payload with its length and CRC, and BuildPng joins the chunks behind the
 * signature and IHDR. Values are written as given, without validation, so callers can also
 * describe headers that a decoder should refuse.
 */
#include "tests/engine/image/TestPng.h"

#include <algorithm>
#include <array>

namespace engine::test {
namespace {

// Table-driven CRC-32 as PNG uses it, low bit first. The table is built on the first call and
// kept; the register starts with all bits set and is inverted at the end.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            // Each entry is the effect of shifting one byte through the register. 0u - (c & 1u) is
            // all ones when the low bit is set and zero otherwise, so the polynomial is applied
            // without a branch.
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, as PNG integers and the zlib checksum need: 0x00000102 becomes 00
// 00 01 02.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// Samples per pixel. The default covers greyscale (0) and palette pictures (3), whose single
// sample is an index.
int Channels(int colorType) {
    switch (colorType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// Packs the given pixels of one row as PNG scanline bytes, preceded by filter type 0.
void AppendScanline(std::vector<std::uint8_t>& out, const PngSpec& spec, std::uint32_t y, std::uint32_t firstX,
                    std::uint32_t stepX) {
    out.push_back(0);
    const int channels = Channels(spec.colorType);
    // Counts the bits filled in the last byte. It starts at 0 for every scanline, so each one
    // begins on a fresh byte, as PNG requires.
    int bitsUsed = 0;
    for (std::uint32_t x = firstX; x < spec.width; x += stepX)
        for (int c = 0; c < channels; ++c) {
            // The index refers to the full picture even in an interlaced pass, since x and y are
            // full-picture coordinates.
            const std::uint16_t value = spec.samples[(std::size_t(y) * spec.width + x) * channels + c];
            if (spec.bitDepth == 16) {
                out.push_back(std::uint8_t(value >> 8));
                out.push_back(std::uint8_t(value));
            } else if (spec.bitDepth == 8) {
                out.push_back(std::uint8_t(value));
            } else {
                // Packs from the high bits down. At 2 bits, the values 1, 2, 3, 0 give 0x40 | 0x20
                // | 0x0C | 0 = 0x6C. A value wider than bitDepth would spill into its neighbour's
                // bits.
                if (bitsUsed == 0)
                    out.push_back(0);
                bitsUsed += spec.bitDepth;
                out.back() |= std::uint8_t(value << (8 - bitsUsed));
                bitsUsed %= 8;
            }
        }
}

std::vector<std::uint8_t> Scanlines(const PngSpec& spec) {
    std::vector<std::uint8_t> raw;
    if (!spec.interlaced) {
        for (std::uint32_t y = 0; y < spec.height; ++y)
            AppendScanline(raw, spec, y, 0, 1);
        return raw;
    }
    // Adam7: seven sub-images; empty passes have no scanlines at all.
    const std::uint32_t firstRow[] = {0, 0, 4, 0, 2, 0, 1}, firstColumn[] = {0, 4, 0, 2, 0, 1, 0};
    const std::uint32_t rowStep[] = {8, 8, 8, 4, 4, 2, 2}, columnStep[] = {8, 8, 4, 4, 2, 2, 1};
    // For a 3 x 2 picture, passes 0, 3 and 5 each give one pixel of row 0 and pass 6 gives all of
    // row 1, six pixels in total. The other passes are empty.
    for (int pass = 0; pass < 7; ++pass) {
        // Without this skip a narrow picture would get a lone filter byte per row of the pass.
        // Passes that start below the picture end by themselves, as the row loop does not run.
        if (firstColumn[pass] >= spec.width)
            continue;
        for (std::uint32_t y = firstRow[pass]; y < spec.height; y += rowStep[pass])
            AppendScanline(raw, spec, y, firstColumn[pass], columnStep[pass]);
    }
    return raw;
}

// A stored block holds at most 65535 bytes, so 70000 bytes become a block of 65535 and a final one
// of 4465. The do loop lets empty input still produce the one final block that deflate needs.
std::vector<std::uint8_t> StoredZlib(std::span<const std::uint8_t> raw) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        // The length and its bitwise complement are little-endian, unlike the checksum at the end.
        out.push_back(std::uint8_t(length));
        out.push_back(std::uint8_t(length >> 8));
        out.push_back(std::uint8_t(~length));
        out.push_back(std::uint8_t(~length >> 8));
        out.insert(out.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + length));
        at += length;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes; a starts at 1, so empty input gives the checksum 1.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

std::vector<std::uint8_t> PngChunk(std::string_view type, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    out.reserve(12 + data.size());
    PutBigEndian(out, std::uint32_t(data.size()));
    for (char letter : type)
        out.push_back(std::uint8_t(letter));
    for (std::uint8_t byte : data)
        out.push_back(byte);
    // The CRC covers type and data but not the 4 length bytes, hence the subspan. It is computed
    // before PutBigEndian appends to the same vector.
    PutBigEndian(out, Crc32(std::span(out).subspan(4)));
    return out;
}

std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height, int colorType, int bitDepth,
                                    bool interlaced) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    PutBigEndian(ihdr, width);
    PutBigEndian(ihdr, height);
    // The two zeros are the compression and filter methods, the only values PNG defines. The
    // payload is 4 + 4 + 5 = 13 bytes.
    ihdr.insert(ihdr.end(), {std::uint8_t(bitDepth), std::uint8_t(colorType), 0, 0, std::uint8_t(interlaced)});
    const auto chunk = PngChunk("IHDR", ihdr);
    out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
}

std::vector<std::uint8_t> BuildPng(const PngSpec& spec) {
    std::vector<std::uint8_t> out = PngHeader(spec.width, spec.height, spec.colorType, spec.bitDepth, spec.interlaced);
    const auto append = [&out](const std::vector<std::uint8_t>& chunk) {
        out.insert(out.end(), chunk.begin(), chunk.end());
    };
    // PNG wants the palette before tRNS and both before the image data, so this order must stay.
    if (!spec.palette.empty())
        append(PngChunk("PLTE", spec.palette));
    if (!spec.transparency.empty())
        append(PngChunk("tRNS", spec.transparency));
    append(PngChunk("IDAT", StoredZlib(Scanlines(spec))));
    append(PngChunk("IEND", {}));
    return out;
}

} // namespace engine::test
