/*
 * Checks that the decoder tells a picture's format from its bytes and then either decodes it or
 * refuses it by name. Each table row goes through both Sniff and Decode, so recognition stays
 * covered even for data that cannot be decoded. Accepted inputs are built in memory from small
 * pictures, and refused ones are short byte strings.
 */
#include "engine/image/ImageDecoder.h"

#include "engine/image/PngCodec.h"
#include "tests/engine/image/ImagePrinting.h"
#include "tests/engine/image/TestBitmaps.h"
#include "tests/engine/image/TestJpeg.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A plain literal converts to string_view only up to its first zero byte, so "8BPS\x00\x01" yields
// four bytes. Data that must keep its zeros is passed as a string_view with an explicit length.
Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(ImageDecoder, TellsFormatsByTheirBytesAndDecodesTheOnesItReads) {
    Image picture(2, 1);
    picture.SetPixel(0, 0, Color32(255, 0, 0, 255));
    picture.SetPixel(1, 0, Color32(0, 0, 255, 128));
    const Color32 topDown[] = {{255, 0, 0, 255}, {0, 0, 255, 128}};
    struct Case {
        const char* Name;
        Bytes Data;
        ImageFormat Format;
    };
    const Case cases[] = {
        {"PNG", PngCodec::Encode(picture).Value(), ImageFormat::Png},
        {"BMP", test::BuildBmp({2, 1, 32, false, 0, 40, {}, {topDown[0], topDown[1]}}), ImageFormat::Bmp},
        {"TGA", test::BuildTga({2, 1, 32, 10, false, false, 8, {}, 0, {topDown[0], topDown[1]}, {}}), ImageFormat::Tga},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ImageDecoder::Sniff(c.Data), c.Format);
        const DecodeResult result = ImageDecoder::Decode(c.Data);
        ASSERT_TRUE(result) << result.Error();
        EXPECT_EQ(result.Value(), picture);
    }
    // JPEG is lossy, so it stays out of the exact-comparison table and only its width is checked
    // after decoding.
    const Bytes jpeg = test::BuildJpeg({8, 8, 1, Bytes(64, 200)});
    EXPECT_EQ(ImageDecoder::Sniff(jpeg), ImageFormat::Jpeg);
    const DecodeResult decoded = ImageDecoder::Decode(jpeg);
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded.Value().Width(), 8);
}

TEST(ImageDecoder, NamesTheFormatsItRefuses) {
    struct Case {
        const char* Name;
        Bytes Data;
        ImageFormat Format;
        const char* Reason;
    };
    const Case cases[] = {
        {"GIF", Text("GIF89a\x01\x00\x01\x00"), ImageFormat::Gif, "a GIF picture"},
        {"TIFF, little-endian", Text(std::string_view("II*\0\x08\0\0\0", 8)), ImageFormat::Tiff, "a TIFF picture"},
        {"TIFF, big-endian", Text(std::string_view("MM\0*\0\0\0\x08", 8)), ImageFormat::Tiff, "a TIFF picture"},
        {"PSD", Text("8BPS\x00\x01"), ImageFormat::Psd, "a PSD picture"},
        {"WebP", Text(std::string_view("RIFF\x10\0\0\0WEBPVP8 ", 16)), ImageFormat::WebP, "a WebP picture"},
        {"text", Text("cells: 14x12\nsprites:\n"), ImageFormat::Unknown, "not a picture in a known format"},
        {"nothing", {}, ImageFormat::Unknown, "empty"},
        {"a broken PNG", Text("\x89PNG\r\n\x1A\n\0\0"), ImageFormat::Png, "PNG data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ImageDecoder::Sniff(c.Data), c.Format);
        const DecodeResult result = ImageDecoder::Decode(c.Data);
        ASSERT_FALSE(result);
        // The error need only contain the reason. The broken PNG is still recognised as PNG, so
        // its reason is about the data and not about an unknown format.
        EXPECT_NE(result.Error().find(c.Reason), std::string::npos) << result.Error();
    }
}

} // namespace
} // namespace engine
