#pragma once

#include "engine/image/Image.h"
#include "tests/engine/image/ImagePrinting.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

namespace engine::test {

// Expected pixels are listed top-down, as image files store them; the image holds them bottom-up.
inline void ExpectTopDown(const Image& image, int width, const std::vector<Color32>& topDown) {
    ASSERT_EQ(image.Width(), width);
    ASSERT_EQ(std::size_t(image.Width()) * std::size_t(image.Height()), topDown.size());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(image.GetPixel(x, image.Height() - 1 - y), topDown[std::size_t(y * width + x)])
                << "at column " << x << " of row " << y << " from the top";
}

// Three columns, so 24-bit rows need padding; distinct values in every channel of every pixel.
inline const std::vector<Color32> SamplePixels = {{10, 20, 30, 40},     {50, 60, 70, 80},     {90, 100, 110, 120},
                                                  {130, 140, 150, 160}, {170, 180, 190, 200}, {210, 220, 230, 255}};

inline std::vector<Color32> Opaque(std::vector<Color32> pixels) {
    for (Color32& pixel : pixels)
        pixel.a = 255;
    return pixels;
}

} // namespace engine::test
