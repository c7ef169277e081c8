/*
 * Checks the BMP decoder against files built in memory: supported layouts must give the expected
 * pixels, top row first, and the rest must be refused with a telling reason. Rejected files mostly
 * start as one valid file in which WithU32 overwrites header fields.
 */
#include "engine/image/BmpCodec.h"

#include "tests/engine/image/ImageExpectations.h"
#include "tests/engine/image/TestBitmaps.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ExpectTopDown;
using test::Opaque;
using test::SamplePixels;

using test::BmpSpec;
using test::BuildBmp;
using Bytes = std::vector<std::uint8_t>;

TEST(BmpCodec, DecodesUncompressedPicturesInEitherRowOrder) {
    struct Case {
        const char* Name;
        BmpSpec Bmp;
        std::vector<Color32> Expected;
    };
    // After the size come bits per pixel, top-down order, compression, header size and channel
    // masks. Without an alpha channel pixels come out opaque, and so does a 32-bit picture whose
    // fourth bytes are all zero, which would otherwise be invisible. The 10-bit row must scale
    // back to the same 8-bit values.
    const Case cases[] = {
        {"24-bit bottom-up", {3, 2, 24, false, 0, 40, {}, SamplePixels}, Opaque(SamplePixels)},
        {"24-bit top-down", {3, 2, 24, true, 0, 40, {}, SamplePixels}, Opaque(SamplePixels)},
        {"32-bit with alpha in the fourth byte", {3, 2, 32, false, 0, 40, {}, SamplePixels}, SamplePixels},
        {"32-bit with an all-zero fourth byte is opaque",
         {3, 2, 32, true, 0, 40, {}, std::vector<Color32>(6, Color32(1, 2, 3, 0))},
         std::vector<Color32>(6, Color32(1, 2, 3, 255))},
        {"32-bit bit fields of a V4 header, in RGBA byte order",
         {3, 2, 32, false, 3, 108, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, SamplePixels},
         SamplePixels},
        {"32-bit bit fields without an alpha mask are opaque",
         {3, 2, 32, false, 3, 40, {0x00FF0000, 0x0000FF00, 0x000000FF}, SamplePixels},
         Opaque(SamplePixels)},
        {"32-bit bit fields of 10 bits per channel",
         {1, 1, 32, false, 3, 40, {0x3FF00000, 0x000FFC00, 0x000003FF}, {{255, 0, 128, 255}}},
         {{255, 0, 128, 255}}},
        {"a V5 header", {3, 2, 24, false, 0, 124, {}, SamplePixels}, Opaque(SamplePixels)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const DecodeResult result = BmpCodec::Decode(BuildBmp(c.Bmp));
        ASSERT_TRUE(result) << result.Error();
        ExpectTopDown(result.Value(), c.Bmp.width, c.Expected);
    }
}

// Takes the bytes by value, so the caller's file is untouched, and writes the value lowest byte
// first, as BMP stores numbers. An offset past the end makes at throw.
Bytes WithU32(Bytes bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.at(at + std::size_t(i)) = std::uint8_t(value >> (8 * i));
    return bytes;
}

TEST(BmpCodec, RefusesWhatItCannotOrShouldNotRead) {
    const Bytes good = BuildBmp({3, 2, 24, false, 0, 40, {}, SamplePixels});
    const BmpSpec palette{2, 1, 8, false, 0, 40, {}, {{}, {}}};
    Bytes truncated = good;
    truncated.pop_back();
    struct Case {
        const char* Name;
        Bytes Data;
        const char* Reason;
    };
    // The offsets are header fields: 10 is the start of the pixels, 14 the header size, 18 the
    // width, 22 the height, 26 the planes with the bit count in the upper half, 30 the
    // compression. A negative height is legal and means top-down, but 0x80000000 has no positive
    // counterpart in 32 bits. Sides of 16384 are within the limit, so that row must fail on the
    // missing data instead.
    const Case cases[] = {
        {"no signature", {'P', 'M', 0, 0}, "no BM signature"},
        {"only the signature", {'B', 'M'}, "headers are incomplete"},
        {"a cut header", Bytes(good.begin(), good.begin() + 30), "headers are incomplete"},
        {"a core header", WithU32(good, 14, 12), "12-byte header"},
        {"a row byte missing", truncated, "truncated"},
        {"pixel data past the end", WithU32(good, 10, 0xFFFFFFF0), "truncated"},
        {"zero width", WithU32(good, 18, 0), "no picture"},
        {"negative width", WithU32(good, 18, 0xFFFFFFFF), "no picture"},
        {"the most negative height", WithU32(good, 22, 0x80000000), "larger than"},
        {"huge sides in a small file", WithU32(WithU32(good, 18, 16384), 22, 16384), "truncated"},
        {"a side past the limit", WithU32(good, 18, 16385), "larger than the 16384 x 16384 limit"},
        {"a palette", BuildBmp(palette), "8 bits per pixel"},
        {"RLE", WithU32(good, 30, 1), "compression 1"},
        {"24-bit bit fields", WithU32(good, 30, 3), "compression 3"},
        {"split masks", BuildBmp({1, 1, 32, false, 3, 40, {0x00FF00FF, 0x0000FF00, 0}, {{}}}), "not contiguous"},
        {"two planes", WithU32(good, 26, 2 | 24u << 16), "2 planes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const DecodeResult result = BmpCodec::Decode(c.Data);
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().find(c.Reason), std::string::npos) << result.Error();
    }
}

} // namespace
} // namespace engine
