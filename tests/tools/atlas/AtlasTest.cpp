/*
 * Builds one small atlas from three sprites and compares the resulting texture with the source
 * images pixel by pixel. SetUp adds the sprites and calls Build, so each test starts from a fresh
 * atlas and its finished result. The tests look up a sprite's place in the JSON description
 * through Sprite and then read the texture at that place, which ties description and pixels
 * together.
 */
#include "tools/gridgami-assets/atlas/Atlas.h"

#include "tools/gridgami-assets/core/PipelineError.h"

#include <gtest/gtest.h>

namespace gridgami::pipeline {
namespace {

// A sprite whose every pixel is different, so a misplaced copy or a wrong extrusion shows.
engine::Image Numbered(int width, int height, std::uint8_t tag) {
    // The tag differs between the sprites, so pixels copied from the wrong sprite show as well.
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 20), tag, 255});
    return image;
}

class AtlasTest : public testing::Test {
protected:
    void SetUp() override {
        atlas.Add({"wide", Numbered(9, 3, 1)});
        atlas.Add({"tall", Numbered(2, 8, 2), 0.0f, 1.0f, {1, 2, 1, 2}});
        atlas.Add({"dot", Numbered(1, 1, 3)});
        built = atlas.Build();
    }

    // The reference points into built.description and is valid only while that stays unchanged. An
    // unknown name throws, which fails the test that asked.
    const nlohmann::json& Sprite(const std::string& name) const {
        for (const nlohmann::json& sprite : built.description["sprites"])
            if (sprite["name"] == name)
                return sprite;
        throw std::runtime_error("no sprite " + name);
    }

    Atlas atlas{"Graphics/Atlases/Test/Test"};
    BuiltAtlas built;
};

TEST_F(AtlasTest, DescribesWhereEachSpriteLandedWithItsPixels) {
    // The texture is named without its folder: only the last part of the atlas path, plus the
    // ending.
    EXPECT_EQ(built.description["texture"], "Test.png");
    ASSERT_EQ(built.description["sprites"].size(), 3u);
    for (const AtlasSprite& source : atlas.Sprites()) {
        const nlohmann::json& sprite = Sprite(source.name);
        const int x = sprite["x"], y = sprite["y"];
        ASSERT_EQ(sprite["width"], source.image.Width());
        ASSERT_EQ(sprite["height"], source.image.Height());
        for (int row = 0; row < source.image.Height(); ++row)
            for (int column = 0; column < source.image.Width(); ++column)
                ASSERT_EQ(built.texture.GetPixel(x + column, y + row), source.image.GetPixel(column, row))
                    << source.name << " at " << column << ", " << row;
    }
    const nlohmann::json& tall = Sprite("tall");
    EXPECT_EQ(tall["pivotX"], 0.0);
    EXPECT_EQ(tall["pivotY"], 1.0);
    EXPECT_EQ(tall["border"], nlohmann::json::array({1, 2, 1, 2}));
    EXPECT_EQ(tall["pixelsPerUnit"], Atlas::PixelsPerUnit);
}

TEST_F(AtlasTest, ExtrudesEveryEdgeAndCornerOnePixel) {
    for (const AtlasSprite& source : atlas.Sprites()) {
        const nlohmann::json& sprite = Sprite(source.name);
        const int x = sprite["x"], y = sprite["y"], w = sprite["width"], h = sprite["height"];
        // Runs from -1 to w and h inclusive, so it covers the sprite and the ring one pixel around
        // it.
        for (int row = -1; row <= h; ++row)
            for (int column = -1; column <= w; ++column) {
                // Clamping finds the nearest source pixel: for the 9 wide sprite, column -1 reads
                // 0 and column 9 reads 8. Around the one-pixel dot the whole 3 by 3 block has the
                // same colour.
                const int inX = std::clamp(column, 0, w - 1);
                const int inY = std::clamp(row, 0, h - 1);
                ASSERT_EQ(built.texture.GetPixel(x + column, y + row), source.image.GetPixel(inX, inY))
                    << source.name << " at " << column << ", " << row;
            }
    }
}

TEST_F(AtlasTest, RefusesADuplicateNameAndAnEmptyImage) {
    EXPECT_THROW(atlas.Add({"dot", Numbered(1, 1, 9)}), PipelineError);
    EXPECT_THROW(atlas.Add({"empty", engine::Image()}), PipelineError);
    // A refused Add must leave the list as it was, with the three sprites from SetUp.
    EXPECT_EQ(atlas.Sprites().size(), 3u);
}

} // namespace
} // namespace gridgami::pipeline
