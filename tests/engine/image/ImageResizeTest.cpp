/*
 * Pins down the sampling rule of both resize filters with tiny pictures whose results can be
 * worked out by hand. Destination pixel i samples source position i * sourceSize /
 * destinationSize, with no half-pixel offset; bilinear blends from there towards the next pixel,
 * and point takes the pixel it falls in. The threaded variants are then held to the
 * single-threaded results, which serve as their reference.
 */
#include "engine/image/ImageResize.h"

#include "tests/engine/image/ImagePrinting.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Bottom-up: (0, 0) is the bottom-left pixel.
Image Quad() {
    Image image(2, 2);
    image.SetPixel(0, 0, {0, 0, 0, 0});
    image.SetPixel(1, 0, {100, 0, 0, 255});
    image.SetPixel(0, 1, {0, 200, 0, 255});
    image.SetPixel(1, 1, {100, 200, 40, 255});
    return image;
}

TEST(ImageResize, BilinearBlendsTowardsTheNextPixelAndClampsAtTheEdges) {
    const Image big = ImageResize::Bilinear(Quad(), 4, 4);
    ASSERT_EQ(big.Width(), 4);
    ASSERT_EQ(big.Height(), 4);
    struct Case {
        int x, y;
        Color32 expected;
    };
    // Doubling 2 to 4 gives a step of 0.5, so x = 1 samples 0.5. At (1, 1) all four source pixels
    // weigh a quarter: alpha is (0 + 255 + 255 + 255) / 4 = 191.25, stored as 191.
    const Case cases[] = {
        {0, 0, {0, 0, 0, 0}},        // samples (0, 0) exactly
        {1, 0, {50, 0, 0, 128}},     // halfway to the right neighbour; 127.5 rounds up
        {1, 1, {50, 100, 10, 191}},  // halfway in both directions
        {2, 1, {100, 100, 20, 255}}, // on the right column, halfway up
        {3, 3, {100, 200, 40, 255}}, // past the last pixel: its neighbour is itself
        {0, 3, {0, 200, 0, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(big.GetPixel(c.x, c.y), c.expected) << "at " << c.x << ", " << c.y;
}

TEST(ImageResize, BilinearShrinksAtAFractionalRatio) {
    Image row(3, 1);
    row.SetPixel(0, 0, {0, 0, 0, 255});
    row.SetPixel(1, 0, {10, 20, 30, 255});
    row.SetPixel(2, 0, {30, 60, 90, 255});
    const Image small = ImageResize::Bilinear(row, 2, 1);
    EXPECT_EQ(small.GetPixel(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(small.GetPixel(1, 0), (Color32{20, 40, 60, 255})); // samples x = 1.5
}

TEST(ImageResize, PointTakesThePixelTheSamplePointFallsIn) {
    const Image source = Quad();
    const Image big = ImageResize::Point(source, 4, 3);
    // Integer division gives the expected rounding down: y * 2 / 3 maps rows 0, 1 and 2 to source
    // rows 0, 0 and 1.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(big.GetPixel(x, y), source.GetPixel(x / 2, y * 2 / 3)) << "at " << x << ", " << y;
    const Image small = ImageResize::Point(big, 2, 2);
    EXPECT_EQ(small.GetPixel(1, 1), big.GetPixel(2, 1)); // 3 / 2 * 1 = 1.5 falls in row 1
}

Image Noise(int width, int height) {
    Image image(width, height);
    // The fixed seed makes the noise the same on each run. Unsigned arithmetic wraps by
    // definition, and the shift skips the low bits, which repeat in short cycles in this kind of
    // generator.
    std::uint32_t seed = 7;
    for (std::uint8_t& byte : image.Pixels())
        byte = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    return image;
}

TEST(ImageResize, ThreadedGivesExactlyTheSinglethreadedPixels) {
    const Image source = Noise(97, 61);
    struct Size {
        int width, height;
    };
    // With 64 threads, the results of 7, 3 and 1 rows have fewer rows than threads; a count of 0
    // has to give the same pixels too.
    const Size sizes[] = {{200, 160}, {13, 7}, {1, 1}, {97, 3}};
    for (const Size size : sizes)
        for (unsigned threads : {0u, 2u, 3u, 7u, 64u}) {
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << " on " << threads);
            EXPECT_EQ(ImageResize::BilinearThreaded(source, size.width, size.height, threads),
                      ImageResize::Bilinear(source, size.width, size.height));
            EXPECT_EQ(ImageResize::PointThreaded(source, size.width, size.height, threads),
                      ImageResize::Point(source, size.width, size.height));
        }
}

TEST(ImageResize, RefusesAnEmptySourceAndSizesOutsideTheLimits) {
    EXPECT_THROW(ImageResize::Bilinear(Image(), 4, 4), std::invalid_argument);
    EXPECT_THROW(ImageResize::Point(Quad(), 0, 4), std::invalid_argument);
    EXPECT_THROW(ImageResize::BilinearThreaded(Quad(), 4, -1), std::invalid_argument);
    EXPECT_THROW(ImageResize::PointThreaded(Quad(), Image::MaxDimension + 1, 1), std::invalid_argument);
}

} // namespace
} // namespace engine
