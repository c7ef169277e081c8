/*
 * Converts raw pixel bytes to an image and back for each listed layout, and checks that wrong
 * sizes and unknown format codes are refused without an exception.
 */
#include "engine/image/PixelConversion.h"

#include "tests/engine/image/ImagePrinting.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PixelConversion, ReadsAndWritesEachStoredLayout) {
    struct Case {
        PixelFormat format;
        std::vector<std::uint8_t> raw;
        Color32 color; // what raw reads as, and what writes back as raw
    };
    // Channels that a layout lacks are filled in: Alpha8 reads as white and RGB24 as opaque.
    // ARGB32 stores alpha first, so the bytes 4, 1, 2, 3 read as (1, 2, 3, 4).
    const Case cases[] = {
        {PixelFormat::Alpha8, {7}, {255, 255, 255, 7}},    {PixelFormat::RGB24, {1, 2, 3}, {1, 2, 3, 255}},
        {PixelFormat::RGBA32, {1, 2, 3, 4}, {1, 2, 3, 4}}, {PixelFormat::ARGB32, {4, 1, 2, 3}, {1, 2, 3, 4}},
        {PixelFormat::BGRA32, {3, 2, 1, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.format));
        // Two equal pixels, one above the other, keep the expected bytes the same whichever row is
        // stored first.
        std::vector<std::uint8_t> twoPixels = c.raw;
        twoPixels.insert(twoPixels.end(), c.raw.begin(), c.raw.end());
        const DecodeResult image = PixelConversion::ToImage(twoPixels, 1, 2, c.format);
        ASSERT_TRUE(image) << image.Error();
        EXPECT_EQ(image.Value().GetPixel(0, 1), c.color);
        EXPECT_EQ(PixelConversion::FromImage(image.Value(), c.format), twoPixels);
        EXPECT_EQ(BytesPerPixel(c.format), int(c.raw.size()));
        EXPECT_EQ(PixelFormatFromCode(int(c.format)), c.format);
    }
}

TEST(PixelConversion, RefusesDataOfTheWrongSizeAndUnknownCodes) {
    const DecodeResult wrong = PixelConversion::ToImage(std::vector<std::uint8_t>(11), 2, 2, PixelFormat::RGB24);
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.Error(), "raw RGB24 data of 11 bytes is not a 2 x 2 image (12 bytes)");
    // A negative width comes back as an error result here, unlike in the Image constructor, which
    // throws.
    EXPECT_FALSE(PixelConversion::ToImage({}, -1, 2, PixelFormat::RGBA32));
    for (int code : {0, 2, 13, 63, -4})
        EXPECT_EQ(PixelFormatFromCode(code), std::nullopt) << code;
}

} // namespace
} // namespace engine
