/*
 * Exercises the storage order, bounds handling and ownership of the pixel container. Pixels are
 * four bytes in r, g, b, a order, with row 0 at the bottom. Reads outside clamp to the nearest
 * edge, whereas writes, fills and copies are clipped, and sizes that cannot be held throw. The
 * copy and flip tests start from a picture whose pixels carry their own coordinates.
 */
#include "engine/image/Image.h"

#include "tests/engine/image/ImagePrinting.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};

// Each pixel encodes its own coordinates, so a misplaced copy or flip names where it came from.
Image Numbered(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, {std::uint8_t(x), std::uint8_t(y), 0, 255});
    return image;
}

TEST(Image, StoresRowsBottomUpAndClampsReadsOutside) {
    Image image(3, 2);
    image.SetPixel(0, 0, Red);
    image.SetPixel(2, 1, Blue);
    const auto bytes = image.Pixels();
    EXPECT_EQ((Color32{bytes[0], bytes[1], bytes[2], bytes[3]}), Red); // bottom-left comes first
    // The offset is one whole row, two pixels of four bytes, and 2 more for the blue channel.
    EXPECT_EQ(bytes[image.RowBytes() + 8 + 2], 255);                   // top-right is the last pixel
    EXPECT_EQ(image.GetPixel(-5, -1), Red);
    EXPECT_EQ(image.GetPixel(9, 9), Blue);
    EXPECT_EQ(Image().GetPixel(0, 0), Color32(0, 0, 0, 0));
}

TEST(Image, ClipsWritesAndFillsToItsBounds) {
    Image image(4, 3, Red);
    const Image before = image.Clone();
    image.SetPixel(-1, 0, Blue);
    image.SetPixel(0, 3, Blue);
    EXPECT_EQ(image, before);

    // The rectangle is x, y, width, height. It spans rows -1 and 0 and columns 2 to 11, so only
    // columns 2 and 3 of row 0 lie inside the image.
    image.Fill({2, -1, 10, 2}, Blue);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.GetPixel(x, y), x >= 2 && y == 0 ? Blue : Red) << x << ", " << y;
}

TEST(Image, CopyFromClipsToBothImagesAndHandlesOverlapWithItself) {
    struct Case {
        const char* name;
        PixelRect region;
        int destX, destY;
        // Where destination pixel (x, y) should come from, or none if it keeps the fill.
        bool (*copied)(int x, int y);
        // Added to a destination position to get its source: for "inside", destination (3, 0)
        // reads (3 - 2, 0 + 1) = (1, 1).
        int shiftX, shiftY;
    };
    const Case cases[] = {
        {"inside", {1, 1, 2, 2}, 3, 0, [](int x, int y) { return x >= 3 && x < 5 && y < 2; }, -2, 1},
        {"region past the source edge", {4, 3, 9, 9}, 0, 0, [](int x, int y) { return x < 2 && y < 2; }, 4, 3},
        {"destination off the bottom-left", {0, 0, 6, 5}, -4, -3, [](int x, int y) { return x < 2 && y < 2; }, 4, 3},
    };
    const Image source = Numbered(6, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image target(6, 5, Red);
        target.CopyFrom(source, c.region, c.destX, c.destY);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(target.GetPixel(x, y), c.copied(x, y) ? source.GetPixel(x + c.shiftX, y + c.shiftY) : Red)
                    << x << ", " << y;
    }

    // Source and destination overlap here. With shift 1, a copy running from low to high
    // coordinates would overwrite (2, 2) before reading it as the source of (3, 3); shift -1
    // catches the opposite order.
    for (const int shift : {1, -1}) {
        SCOPED_TRACE(shift);
        Image image = Numbered(5, 5);
        image.CopyFrom(image, {1, 1, 3, 3}, 1 + shift, 1 + shift);
        const Image original = Numbered(5, 5);
        for (int y = 1 + shift; y < 4 + shift; ++y)
            for (int x = 1 + shift; x < 4 + shift; ++x)
                EXPECT_EQ(image.GetPixel(x, y), original.GetPixel(x - shift, y - shift)) << x << ", " << y;
    }
}

TEST(Image, FlipsMirrorRowsAndColumns) {
    Image image = Numbered(3, 2);
    image.FlipVertically();
    EXPECT_EQ(image.GetPixel(2, 0), (Color32{2, 1, 0, 255}));
    EXPECT_EQ(image.GetPixel(0, 1), (Color32{0, 0, 0, 255}));
    // This works on the already flipped rows, so (0, 0) ends up with what began at (2, 1).
    image.FlipHorizontally();
    EXPECT_EQ(image.GetPixel(0, 0), (Color32{2, 1, 0, 255}));
    EXPECT_EQ(image.GetPixel(1, 1), (Color32{1, 0, 0, 255}));
    EXPECT_EQ(image.GetPixel(2, 1), (Color32{0, 0, 0, 255}));
}

TEST(Image, MovesLeaveTheSourceEmptyAndClonesAreIndependent) {
    Image first(2, 2, Red);
    Image clone = first.Clone();
    Image moved = std::move(first);
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_TRUE(first.Pixels().empty());
    clone.SetPixel(0, 0, Blue);
    EXPECT_EQ(moved.GetPixel(0, 0), Red);
    // ReleasePixels hands over the 2 x 2 x 4 = 16 bytes and leaves the image empty, as a move
    // does.
    const std::vector<std::uint8_t> bytes = moved.ReleasePixels();
    EXPECT_EQ(bytes.size(), 16u);
    EXPECT_TRUE(moved.IsEmpty());
}

TEST(Image, RefusesSizesItCannotHold) {
    EXPECT_THROW(Image(-1, 4), std::invalid_argument);
    EXPECT_THROW(Image(4, Image::MaxDimension + 1), std::invalid_argument);
    // The buffer is one byte short of the 16 that 2 x 2 pixels take.
    EXPECT_THROW(Image::FromPixels(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    EXPECT_EQ(Image::FromPixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8}).GetPixel(1, 0), (Color32{5, 6, 7, 8}));
}

} // namespace
} // namespace engine
