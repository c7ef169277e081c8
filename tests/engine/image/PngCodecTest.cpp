/*
 * Covers PNG decoding, encoding and the refusal of damaged files. Most test files are assembled
 * from a spec or from single chunks, which gives control over colour type, bit depth, interlacing
 * and faults. ExpectTopDown compares pictures in file order, top row first, while direct GetPixel
 * checks use the image's bottom-up rows. Bad input and empty images yield error results, whereas a
 * bad compression level throws.
 */
#include "engine/image/PngCodec.h"

#include "tests/engine/image/ImageExpectations.h"
#include "tests/engine/image/TestPng.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

using test::ExpectTopDown;

using Bytes = std::vector<std::uint8_t>;
using test::BuildPng;
using test::PngSpec;

TEST(PngCodec, DecodesEveryColourTypeAndBitDepthToRgba) {
    struct Case {
        const char* name;
        PngSpec png;
        std::vector<Color32> expected;
    };
    // Grey samples are stretched to 0..255: a 2-bit 1 gives 1 * 255 / 3 = 85, and a 4-bit 5 gives
    // 5 * 255 / 15 = 85. The 16-bit samples repeat one byte, as in 0xFEFE, so dropping the low
    // byte and rounding agree. A transparent key holds two bytes per channel, and only the pixel
    // that matches it turns transparent. Palette transparency goes by entry: {0, 128} covers
    // entries 0 and 1, so entry 2 stays opaque.
    const Case cases[] = {
        {"grey 1-bit, rows padded to a byte",
         {3, 2, 0, 1, false, {0, 1, 0, 1, 1, 0}},
         {{0, 0, 0, 255},
          {255, 255, 255, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255},
          {255, 255, 255, 255},
          {0, 0, 0, 255}}},
        {"grey 2-bit",
         {4, 1, 0, 2, false, {0, 1, 2, 3}},
         {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}},
        {"grey 4-bit", {3, 1, 0, 4, false, {0, 5, 15}}, {{0, 0, 0, 255}, {85, 85, 85, 255}, {255, 255, 255, 255}}},
        {"grey 8-bit with a transparent key",
         {2, 1, 0, 8, false, {10, 200}, {}, {0, 200}},
         {{10, 10, 10, 255}, {200, 200, 200, 0}}},
        {"grey 16-bit", {2, 1, 0, 16, false, {0x1212, 0xFEFE}}, {{0x12, 0x12, 0x12, 255}, {0xFE, 0xFE, 0xFE, 255}}},
        {"grey and alpha 8-bit", {1, 1, 4, 8, false, {50, 128}}, {{50, 50, 50, 128}}},
        {"grey and alpha 16-bit", {1, 1, 4, 16, false, {0x3232, 0x8080}}, {{50, 50, 50, 128}}},
        {"RGB 8-bit with a transparent key",
         {2, 1, 2, 8, false, {1, 2, 3, 4, 5, 6}, {}, {0, 4, 0, 5, 0, 6}},
         {{1, 2, 3, 255}, {4, 5, 6, 0}}},
        {"RGB 16-bit", {1, 1, 2, 16, false, {0x0101, 0x7F7F, 0xFFFF}}, {{1, 127, 255, 255}}},
        {"RGBA 8-bit", {2, 1, 6, 8, false, {1, 2, 3, 4, 250, 251, 252, 253}}, {{1, 2, 3, 4}, {250, 251, 252, 253}}},
        {"RGBA 16-bit", {1, 1, 6, 16, false, {0x0A0A, 0x1414, 0x1E1E, 0x2828}}, {{10, 20, 30, 40}}},
        {"palette 2-bit, tRNS shorter than the palette",
         {3, 1, 3, 2, false, {2, 0, 1}, {10, 20, 30, 40, 50, 60, 70, 80, 90}, {0, 128}},
         {{70, 80, 90, 255}, {10, 20, 30, 0}, {40, 50, 60, 128}}},
        {"palette 8-bit", {2, 1, 3, 8, false, {1, 0}, {1, 2, 3, 4, 5, 6}}, {{4, 5, 6, 255}, {1, 2, 3, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult result = PngCodec::Decode(BuildPng(c.png));
        ASSERT_TRUE(result) << result.Error();
        ExpectTopDown(result.Value(), int(c.png.width), c.expected);
    }
}

TEST(PngCodec, PutsTheFirstPngRowAtTheTopOfTheImage) {
    // PNG row 0 is the top; the image's row 0 is its bottom.
    const PngSpec png{1, 3, 0, 8, false, {10, 20, 30}};
    const Image image = PngCodec::Decode(BuildPng(png)).Value();
    EXPECT_EQ(image.GetPixel(0, 2), (Color32{10, 10, 10, 255}));
    EXPECT_EQ(image.GetPixel(0, 0), (Color32{30, 30, 30, 255}));
}

TEST(PngCodec, DeinterlacesAdam7) {
    // 11 x 10 leaves some passes short and covers every pass.
    PngSpec png{11, 10, 6, 8, false, {}};
    for (std::uint16_t i = 0; i < 11 * 10 * 4; ++i)
        png.samples.push_back(std::uint16_t((i * 37 + 11) & 0xFF));
    const Image plain = PngCodec::Decode(BuildPng(png)).Value();
    png.interlaced = true;
    const DecodeResult interlaced = PngCodec::Decode(BuildPng(png));
    ASSERT_TRUE(interlaced) << interlaced.Error();
    EXPECT_EQ(interlaced.Value(), plain);
    // Comparing the two decodes would miss an error common to both, so one pixel is also checked
    // against the formula: samples 0 to 3 are 11, 48, 85 and 122, and belong to the top-left
    // pixel.
    EXPECT_EQ(plain.GetPixel(0, 9), (Color32{11, 48, 85, 122}));
}

// The channels vary differently along x and y, wrapping at 256, and alpha varies too, so a shifted
// row or swapped channel changes the picture.
Image PatternImage(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           {std::uint8_t(x * 7 + y), std::uint8_t(y * 13), std::uint8_t(x ^ y), std::uint8_t(255 - x)});
    return image;
}

TEST(PngCodec, EncodeThenDecodeGivesTheSameImageAtEveryLevel) {
    const Image image = PatternImage(37, 23);
    // The level trades size for time and must not alter a pixel; 0 stores the data uncompressed
    // and 9 is zlib's highest.
    for (int level : {0, 1, PngCodec::DrawingCompressionLevel, 9}) {
        SCOPED_TRACE(level);
        const EncodeResult png = PngCodec::Encode(image, level);
        ASSERT_TRUE(png) << png.Error();
        const DecodeResult back = PngCodec::Decode(png.Value());
        ASSERT_TRUE(back) << back.Error();
        EXPECT_EQ(back.Value(), image);
    }
}

TEST(PngCodec, DecodesImageDataInOneChunkLargerThanTheMetadataChunkLimit) {
    // The hand-made file keeps all 9 MB of stored image data in a single IDAT chunk.
    PngSpec png{1500, 1500, 2, 8, false, std::vector<std::uint16_t>(1500 * 1500 * 3, 77)};
    // The last sample is the blue of the bottom-right pixel, so finding 5 at (1499, 0) shows that
    // decoding reached the end of the data.
    png.samples.back() = 5;
    const DecodeResult result = PngCodec::Decode(BuildPng(png));
    ASSERT_TRUE(result) << result.Error();
    EXPECT_EQ(result.Value().GetPixel(0, 1499), (Color32{77, 77, 77, 255}));
    EXPECT_EQ(result.Value().GetPixel(1499, 0), (Color32{77, 77, 5, 255}));
}

TEST(PngCodec, EncodeRefusesAnEmptyImageAndALevelOutsideZlibsRange) {
    const EncodeResult empty = PngCodec::Encode(Image(0, 5));
    EXPECT_FALSE(empty);
    EXPECT_NE(empty.Error().find("empty image"), std::string::npos) << empty.Error();
    EXPECT_THROW(PngCodec::Encode(Image(1, 1), 10), std::invalid_argument);
    // zlib itself accepts -1 as a request for its default level, but the encoder has to refuse it.
    EXPECT_THROW(PngCodec::Encode(Image(1, 1), -1), std::invalid_argument);
}

Bytes ValidPng() {
    return BuildPng({4, 4, 2, 8, false, std::vector<std::uint16_t>(4 * 4 * 3, 90)});
}

Bytes WithByteFlipped(Bytes bytes, std::size_t at) {
    // Flipping a bit changes the byte whatever its value, and at() throws if the offset lies past
    // the end.
    bytes.at(at) ^= 0x40;
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(PngCodec, RefusesBrokenAndHostileInputWithAMessage) {
    const Bytes valid = ValidPng();
    // A well-formed zlib stream of eleven bytes that unpacks to nothing: a header, one final
    // stored block of length 0, and the checksum. It lets a file have all its chunks while holding
    // no pixels.
    const Bytes tinyIdat = test::PngChunk("IDAT", Bytes{0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0, 0, 0, 1});
    const Bytes end = test::PngChunk("IEND", {});
    struct Case {
        const char* name;
        Bytes input;
        const char* message;
    };
    // Offset 29 is the first checksum byte of the header chunk, after 8 signature, 4 length, 4
    // type and 13 data bytes. The RGB case at 4 bits ends right after its header and still has to
    // report "corrupt" instead of "truncated", so the bit depth must be judged before more data is
    // sought.
    const Case cases[] = {
        {"empty input", {}, "not a PNG file"},
        {"a JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0}, "not a PNG file"},
        {"only the signature", Bytes(valid.begin(), valid.begin() + 8), "truncated"},
        {"cut inside the header", Bytes(valid.begin(), valid.begin() + 20), "truncated"},
        {"cut inside the image data", Bytes(valid.begin(), valid.end() - 30), "truncated"},
        {"header checksum broken", WithByteFlipped(valid, 29), "corrupt"},
        {"image data checksum broken", WithByteFlipped(valid, valid.size() - 20), "corrupt"},
        {"RGB at 4 bits, which PNG does not allow", test::PngHeader(1, 1, 2, 4), "corrupt"},
        {"wider than the limit", Concat({test::PngHeader(20000, 10, 6, 8), tinyIdat, end}),
         "20000 x 10, larger than the 16384 x 16384 limit"},
        {"taller than the limit", Concat({test::PngHeader(1, 16385, 0, 1), tinyIdat, end}), "1 x 16385, larger than"},
        {"claims a huge size that its data cannot hold", Concat({test::PngHeader(16000, 16000, 6, 8), tinyIdat, end}),
         "cannot hold a 16000 x 16000 image"},
        {"no image data", Concat({test::PngHeader(1, 1, 0, 8), tinyIdat, end}), "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult result = PngCodec::Decode(c.input);
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().find(c.message), std::string::npos) << result.Error();
        // A failed result holds no image, so asking it for one throws.
        EXPECT_THROW(result.Value(), std::logic_error);
    }
}

} // namespace
} // namespace engine
