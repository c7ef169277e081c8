/*
 * Checks textures, the sprites cut from them and the blend mode a material takes from its shader
 * name. Pixels are followed from PNG data or the rendered screen into a texture, and bad input
 * must leave the texture as it was. Most checks need no renderer; copying from the screen does, so
 * that test runs on the render fixture and draws a frame first. Failures come in two forms:
 * impossible sizes and rectangles throw, while undecodable images and reads off the screen return
 * false and log an error.
 */
#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "tests/engine/image/ImagePrinting.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0, 255, 0, 255};

TEST(Texture, LoadsPngAndKeepsItsPixelsOnBadData) {
    // Unequal sides and a single green pixel in the last column and row would give away swapped
    // axes or flipped rows.
    Image picture(3, 2, Red);
    picture.SetPixel(2, 1, Green);
    const std::vector<std::uint8_t> png = PngCodec::Encode(picture).Value();

    Texture texture(1, 1);
    texture.SetName("board");
    const std::uint64_t revision = texture.Revision();
    ASSERT_TRUE(texture.LoadImage(png));
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.GetPixel(2, 1), Green);
    EXPECT_EQ(texture.Format(), PixelFormat::RGBA32);
    EXPECT_NE(texture.Revision(), revision) << "loading applies";

    LogCapture log;
    // 30 bytes end inside the PNG's first chunk, which needs 8 bytes of signature and 25 of its
    // own.
    const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 30);
    EXPECT_FALSE(texture.LoadImage(truncated));
    EXPECT_FALSE(texture.LoadImage(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0x00}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture 'board': cannot load the image"));
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.GetPixel(2, 1), Green);

    // Runs after both failed loads, so equality with the first picture shows that no pixel was
    // lost to them.
    const DecodeResult again = PngCodec::Decode(texture.EncodeToPNG().Value());
    EXPECT_EQ(again.Value(), picture);
}

TEST(Texture, RefusesPixelsOfTheWrongCountAndEmptySizes) {
    Texture texture(2, 2);
    // A 2 x 2 texture takes exactly 4 pixels, so 3 are refused.
    EXPECT_THROW(texture.SetPixels(std::vector<Color32>(3)), std::invalid_argument);
    EXPECT_THROW(Texture(0, 4), std::invalid_argument);
    EXPECT_THROW(texture.Resize(4, 0), std::invalid_argument);
    EXPECT_EQ(texture.Width(), 2);
    texture.SetPixels(std::vector<Color32>(4, Red));
    EXPECT_EQ(texture.GetPixels(), std::vector<Color32>(4, Red));
}

using TextureReadPixels = RenderFixture;

TEST_F(TextureReadPixels, CopiesTheRenderedFrameIntoTheTexture) {
    auto red = SolidTexture(Red);
    auto green = SolidTexture(Green);
    Producer.Items = {Quad(10, 10, 4, 4, red.get()), Quad(12, 12, 2, 2, green.get())};
    TheEngine.RunFrames(1);

    Texture capture(8, 8);
    // Screen pixel (10, 10) lands at (1, 2), so (12, 12), where green was drawn over red, lands at
    // (3, 4). Pixels outside the target area keep the transparent black of a new texture.
    ASSERT_TRUE(capture.ReadPixels({10, 10, 4, 4}, 1, 2));
    EXPECT_EQ(capture.GetPixel(1, 2), Red);
    EXPECT_EQ(capture.GetPixel(3, 4), Green);
    EXPECT_EQ(capture.GetPixel(0, 0), Color32(0, 0, 0, 0));

    // A rectangle hanging off the screen reads the part on it, where it would have landed.
    ASSERT_TRUE(capture.ReadPixels({-2, 10, 4, 4}, 0, 0));
    // Screen columns -2 and -1 do not exist, so target columns 0 and 1 stay untouched. Column 2
    // receives screen column 0, which is opaque black.
    EXPECT_EQ(capture.GetPixel(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(capture.GetPixel(2, 0), Color32(0, 0, 0, 255));

    LogCapture log;
    // The area starts at column 64, just past the last one, so nothing of it is on the screen.
    EXPECT_FALSE(capture.ReadPixels({Width, 0, 4, 4}, 0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outside"));
}

TEST(Sprite, ChecksItsRectangleAgainstTheTexture) {
    Texture texture(64, 32);
    struct Case {
        Rect Area;
        bool Valid;
    };
    // The whole texture is allowed. The refused ones start below zero, end at 60 + 5 = 65 of 64 or
    // 30 + 3 = 33 of 32, or have no width.
    const Case cases[] = {
        {{0, 0, 64, 32}, true}, {{16, 8, 16, 8}, true}, {{-1, 0, 4, 4}, false},
        {{60, 0, 5, 4}, false}, {{0, 30, 4, 3}, false}, {{4, 4, 0, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Area);
        if (c.Valid)
            EXPECT_NO_THROW(Sprite::Create(&texture, c.Area));
        else
            EXPECT_THROW(Sprite::Create(&texture, c.Area), std::invalid_argument);
    }
    EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 1, 1}), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(&texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.f), std::invalid_argument);

    const auto sprite = Sprite::Create(&texture, {16, 8, 16, 8}, {0.f, 1.f}, 71.f);
    // Coordinates are fractions of the texture: 16/64 and 8/32 are both 0.25, for the corner as
    // well as the size.
    EXPECT_EQ(sprite->UvRect(), Rect(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(sprite->Pivot(), Vector2(0.f, 1.f));
}

TEST(Material, ShaderNameSelectsTheBlendMode) {
    struct Case {
        const char* Shader;
        BlendMode Blend;
    };
    // Additive is recognised after different prefixes and in capitals, so neither the folder part
    // nor the case of the name matters.
    const Case cases[] = {
        {"Unlit/Transparent Colored", BlendMode::Alpha},
        {"Particles/Additive", BlendMode::Additive},
        {"Unlit/Premultiplied Colored", BlendMode::Premultiplied},
        {"unlit/ADDITIVE colored", BlendMode::Additive},
        {"", BlendMode::Alpha},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Material(c.Shader).Blend(), c.Blend) << c.Shader;
}

} // namespace
} // namespace engine::testing
