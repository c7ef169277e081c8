/*
 * Feeds the JPEG decoder pictures compressed in memory and checks the colours or the error message
 * that come back. Good pictures are flat bands, compared with a small tolerance because
 * compression is lossy. Most bad ones are derived from a valid file by cutting it, or by finding a
 * header marker and changing the bytes around it. Refusals are expected as an error result, not as
 * an exception.
 */
#include "engine/image/JpegCodec.h"

#include "tests/engine/image/ImagePrinting.h"
#include "tests/engine/image/TestJpeg.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 16 x 16: the top eight rows in one colour, the bottom eight in another, so every 8 x 8 block is flat and
// survives compression almost unchanged.
test::JpegSpec TwoBands(int components, std::initializer_list<std::uint8_t> top,
                        std::initializer_list<std::uint8_t> bottom) {
    // Each list must hold `components` values, because one list is appended per pixel.
    test::JpegSpec spec{16, 16, components};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            spec.samples.insert(spec.samples.end(), y < 8 ? top : bottom);
    return spec;
}

void ExpectNear(Color32 actual, Color32 expected) {
    // The parameters are int so that a difference can go below zero before abs. Alpha gets no
    // tolerance, since decoded pictures must be exactly opaque.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    EXPECT_TRUE(near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
                actual.a == expected.a)
        << testing::PrintToString(actual) << " is not near " << testing::PrintToString(expected);
}

TEST(JpegCodec, DecodesEachColourSpaceToOpaqueRgbaWithTheFirstRowOnTop) {
    struct Case {
        const char* name;
        test::JpegSpec jpeg;
        Color32 top, bottom;
    };
    auto progressive = TwoBands(3, {200, 40, 60}, {30, 90, 220});
    progressive.progressive = true;
    const Case cases[] = {
        {"RGB", TwoBands(3, {200, 40, 60}, {30, 90, 220}), {200, 40, 60, 255}, {30, 90, 220, 255}},
        {"progressive RGB", progressive, {200, 40, 60, 255}, {30, 90, 220, 255}},
        {"greyscale", TwoBands(1, {230}, {20}), {230, 230, 230, 255}, {20, 20, 20, 255}},
        // Adobe CMYK: 255 is no ink. No ink at all is white; full cyan and half black give (0, 128, 128).
        {"CMYK", TwoBands(4, {255, 255, 255, 255}, {0, 255, 255, 128}), {255, 255, 255, 255}, {0, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult result = JpegCodec::Decode(test::BuildJpeg(c.jpeg));
        ASSERT_TRUE(result) << result.Error();
        const Image& image = result.Value();
        ASSERT_EQ(image.Width(), 16);
        ASSERT_EQ(image.Height(), 16);
        // The image is bottom-up, so rows 15 and 8 are the first and last of the top band, and
        // rows 7 and 0 those of the bottom band. Testing both sides of the border catches a
        // picture shifted by a single row.
        for (int x : {0, 7, 15}) {
            ExpectNear(image.GetPixel(x, 15), c.top);
            ExpectNear(image.GetPixel(x, 8), c.top);
            ExpectNear(image.GetPixel(x, 7), c.bottom);
            ExpectNear(image.GetPixel(x, 0), c.bottom);
        }
    }
}

// Returns the offset of the first 0xFF byte that is followed by `marker`. A missing marker records
// a failure and returns 0, so the caller carries on but the test still fails.
std::size_t FindMarker(const Bytes& jpeg, std::uint8_t marker) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker)
            return i;
    ADD_FAILURE() << "no marker " << int(marker);
    return 0;
}

// Rewrites the frame header to claim another size; the scan data stays that of the small picture.
Bytes WithSize(Bytes jpeg, std::uint8_t frameMarker, int width, int height) {
    // The marker is followed by a two-byte length and one precision byte, which puts the height at
    // offset 5 and the width at 7, high byte first: 20000 is stored as 0x4E, 0x20.
    const std::size_t at = FindMarker(jpeg, frameMarker);
    jpeg[at + 5] = std::uint8_t(height >> 8);
    jpeg[at + 6] = std::uint8_t(height);
    jpeg[at + 7] = std::uint8_t(width >> 8);
    jpeg[at + 8] = std::uint8_t(width);
    return jpeg;
}

// Inserts comment segments of `bytes` in all right after the start-of-image marker.
Bytes WithPadding(Bytes jpeg, std::size_t bytes) {
    Bytes padding;
    while (padding.size() < bytes) {
        // The length field counts itself, so 0xFFFF stands for 0xFFFD bytes of text, and a segment
        // takes 65537 bytes with its marker. Only whole segments are added: asking for 600000
        // bytes gives ten, or 655370.
        padding.insert(padding.end(), {0xFF, 0xFE, 0xFF, 0xFF});
        padding.resize(padding.size() + 0xFFFD, 'x');
    }
    jpeg.insert(jpeg.begin() + 2, padding.begin(), padding.end());
    return jpeg;
}

TEST(JpegCodec, RefusesBrokenAndHostileInputWithAMessage) {
    const Bytes valid = test::BuildJpeg(TwoBands(3, {1, 2, 3}, {4, 5, 6}));
    auto progressiveSpec = TwoBands(3, {1, 2, 3}, {4, 5, 6});
    progressiveSpec.progressive = true;
    const Bytes progressive = test::BuildJpeg(progressiveSpec);

    // Quantisation table segments renamed to an application marker, which the decoder skips.
    Bytes noQuantTables = valid;
    // Stops at the start-of-scan marker, so the compressed data after it is left alone.
    for (std::size_t at = 0; at + 1 < FindMarker(valid, 0xDA); ++at)
        if (noQuantTables[at] == 0xFF && noQuantTables[at + 1] == 0xDB)
            noQuantTables[at + 1] = 0xE5;
    Bytes strayBytes = valid;
    const std::size_t quantTables = FindMarker(valid, 0xDB);
    strayBytes.insert(strayBytes.begin() + std::ptrdiff_t(quantTables), {0x12, 0x34});

    struct Case {
        const char* name;
        Bytes input;
        const char* message;
    };
    // The last three cases meet different checks. 20000 exceeds the side limit; 16000 is within
    // it, but the file is too short for such a picture; padding gets the same claim past that
    // check, so the memory limit has to refuse it.
    const Case cases[] = {
        {"empty input", {}, "not a JPEG file"},
        {"a PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "not a JPEG file"},
        {"cut inside the header", Bytes(valid.begin(), valid.begin() + 40), "truncated"},
        {"cut inside the scan data", Bytes(valid.begin(), valid.end() - 40), "truncated"},
        {"no quantisation tables", noQuantTables, "corrupt"},
        {"stray bytes between markers, which libjpeg only warns about", strayBytes, "corrupt"},
        {"wider than the limit", WithSize(valid, 0xC0, 20000, 16), "20000 x 16, larger than the 16384 x 16384 limit"},
        {"claims a huge size that its data cannot hold", WithSize(progressive, 0xC2, 16000, 16000),
         "cannot hold a 16000 x 16000 image"},
        {"progressive, padded to look large enough, needing more memory than allowed",
         WithPadding(WithSize(progressive, 0xC2, 16000, 16000), 600000), "MiB to decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult result = JpegCodec::Decode(c.input);
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().find(c.message), std::string::npos) << result.Error();
    }
}

} // namespace
} // namespace engine
