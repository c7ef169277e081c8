/*
 * Draws sprites and textures with the software renderer and checks single pixels, in places also a
 * whole stored image. Coordinates count from the screen centre, so a sprite 12 wide at x = 8
 * covers 2 to 14. The later tests place sprites at fractional positions and scan the drawn area
 * for background pixels. Scenes used for several cases are reset or cleared between them.
 */
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "tests/support/GoldenImage.h"
#include "tests/widgets/support/WidgetFixture.h"
#include "widgets/core/TextureWidget.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace widgets::testing {
namespace {

using engine::Vector3;
using gridgami::testing::MatchesGolden;
using SpriteRenderTest = WidgetFixture;

// Exact: point-sampled sprites at whole-pixel positions; blending is the software renderer's own rounding.
constexpr gridgami::testing::GoldenTolerance Exact{0, 0};

TEST_F(SpriteRenderTest, DrawsAtlasSpritesWithTintAndAlpha) {
    AddSprite("red", -24, 0, 12, 12);
    SpriteWidget& tinted = AddSprite("white", -8, 0, 12, 12);
    tinted.Color = {0.f, 1.f, 0.f, 1.f};
    SpriteWidget& faded = AddSprite("blue", 8, 0, 12, 12);
    faded.Color = {1.f, 1.f, 1.f, 0.5f};
    AddSprite("white", 16, 0, 12, 12, nullptr, -1);

    const engine::Image frame = Frame();
    EXPECT_EQ(At(frame, -24, 0), Red);
    EXPECT_EQ(At(frame, -8, 0), Green);
    // Half blue over the white sprite below it (drawn first by its lower depth).
    const engine::Color32 over = At(frame, 12, 0);
    // At x = 12 the blue sprite (2 to 14) overlaps the white one (10 to 22). Half of white's 255
    // leaves about 127 in red and green, while blue gets a half from each and stays at 255.
    EXPECT_NEAR(over.r, 127, 1);
    EXPECT_NEAR(over.g, 127, 1);
    EXPECT_EQ(over.b, 255);
    // Half blue over the black background.
    EXPECT_NEAR(At(frame, 4, 0).b, 128, 1);
    EXPECT_EQ(At(frame, 4, 0).r, 0);
    EXPECT_TRUE(MatchesGolden(frame, "widgets/sprites_tint_alpha", Exact));
}

TEST_F(SpriteRenderTest, MirrorsByFlipOrByTransform) {
    struct Case {
        const char* Name;
        SpriteFlip Flip;
        Vector3 Scale;
        float RotationZ;
        engine::Color32 TopLeft;
        engine::Color32 BottomRight;
    };
    // Two opposite corners are enough to tell the cases apart, except that a negative x scale must
    // look just like a horizontal flip. Half a turn swaps the two plain corners.
    const Case cases[] = {
        {"plain", SpriteFlip::Nothing, {1, 1, 1}, 0, Green, Blue},
        {"flip horizontally", SpriteFlip::Horizontally, {1, 1, 1}, 0, Blue, Red},
        {"flip vertically", SpriteFlip::Vertically, {1, 1, 1}, 0, Red, Blue},
        {"negative x scale", SpriteFlip::Nothing, {-1, 1, 1}, 0, Blue, Red},
        {"rotated half a turn", SpriteFlip::Nothing, {1, 1, 1}, 180, Blue, Green},
    };
    SpriteWidget& arrow = AddSprite("arrow", 0, 0, 32, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Flip, scale and rotation are all set in each case, so nothing carries over from the one
        // before.
        arrow.Flip = c.Flip;
        arrow.GetTransform().SetLocalScale(c.Scale);
        arrow.GetTransform().SetLocalEulerAngles({0, 0, c.RotationZ});
        const engine::Image frame = Frame();
        EXPECT_EQ(At(frame, -12, 12), c.TopLeft);
        EXPECT_EQ(At(frame, 12, -12), c.BottomRight);
        if (c.Flip == SpriteFlip::Horizontally) {
            EXPECT_TRUE(MatchesGolden(frame, "widgets/mirrored_sprite", Exact));
        }
    }
}

TEST_F(SpriteRenderTest, SlicedSpriteKeepsItsBorderAtPixelSize) {
    SpriteWidget& frameSprite = AddSprite("frame", 0, 0, 40, 24);
    frameSprite.Type = SpriteType::Sliced;
    engine::Image frame = Frame();
    // The sprite covers x from -20 to 19 and y from -12 to 11. Its border is 4 pixels wide: -17 is
    // the last yellow column on the left and 16 the first on the right.
    EXPECT_EQ(At(frame, -20, 0), Yellow);
    EXPECT_EQ(At(frame, -17, 0), Yellow);
    EXPECT_EQ(At(frame, -16, 0), Blue);
    EXPECT_EQ(At(frame, 15, 0), Blue);
    EXPECT_EQ(At(frame, 16, 0), Yellow);
    EXPECT_EQ(At(frame, 0, 11), Yellow);
    EXPECT_EQ(At(frame, 0, 7), Blue);

    frameSprite.FillCenter = false;
    frame = Frame();
    EXPECT_EQ(At(frame, 0, 0), Black);
    EXPECT_EQ(At(frame, -18, 0), Yellow);
}

// Slices meeting at fractional screen positions used to leave a pixel column or row of the background between
// them; every pixel wholly inside the sprite must be drawn.
TEST_F(SpriteRenderTest, SlicedSpriteLeavesNoSeamAtFractionalPlaces) {
    struct Case {
        float X, Y, Scale;
    };
    const Case cases[] = {
        {0.5f, 0.25f, 1.3f}, {0.3f, 0.7f, 0.7f}, {-0.6f, 0.4f, 1.55f}, {0.25f, -0.3f, 1.15f}, {0.9f, 0.9f, 1.f}};
    SpriteWidget& sliced = AddSprite("frame", 0, 0, 40, 24);
    sliced.Type = SpriteType::Sliced;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.X << ", " << c.Y << " scaled " << c.Scale);
        sliced.GetTransform().SetLocalPosition({c.X, c.Y, 0.f});
        sliced.GetTransform().SetLocalScale({c.Scale, c.Scale, 1.f});
        const engine::Image frame = Frame();
        // For the first case the sprite runs from 32 + 0.5 - 26 = 6.5 to 58.5. Rounding the left
        // up and the right down leaves columns 7 to 57, those covered in full; a partly covered
        // edge pixel may rightly be background.
        const float left = Width / 2.f + c.X - 20.f * c.Scale, right = Width / 2.f + c.X + 20.f * c.Scale;
        const float bottom = Height / 2.f + c.Y - 12.f * c.Scale, top = Height / 2.f + c.Y + 12.f * c.Scale;
        int seams = 0;
        std::string first;
        for (int y = static_cast<int>(std::ceil(bottom)); y < static_cast<int>(std::floor(top)); ++y)
            for (int x = static_cast<int>(std::ceil(left)); x < static_cast<int>(std::floor(right)); ++x)
                if (frame.GetPixel(x, y) == Black && seams++ == 0)
                    first = std::to_string(x) + ", " + std::to_string(y);
        EXPECT_EQ(seams, 0) << "background pixels inside the sprite, the first at (" << first << ")";
    }
}

// Cells of a grid are sprites laid edge to edge, scaled to a size that is rarely whole pixels; unsnapped, SDL's
// truncation left a column of the background between some of them.
TEST_F(SpriteRenderTest, SpritesLaidEdgeToEdgeMeetWithoutAGapWhenSnapped) {
    struct Case {
        float Scale, Start;
    };
    const Case cases[] = {{0.47f, -30.2f}, {0.529f, -31.6f}, {0.615f, -29.9f}, {0.355f, -20.45f}};
    constexpr int Count = 9;
    constexpr int CellSize = 10;
    for (const Case& c : cases) {
        // At scale 0.47 a cell is 4.7 px wide. The first runs from -30.2 to -25.5, where the
        // second begins, so the shared edges mostly fall inside a pixel.
        const float size = CellSize * c.Scale;
        SCOPED_TRACE(::testing::Message() << Count << " sprites of " << size << " px from " << c.Start);
        std::vector<SpriteWidget*> row;
        for (int i = 0; i < Count; ++i) {
            SpriteWidget& cell =
                AddSprite("red", c.Start + (static_cast<float>(i) + 0.5f) * size, 0.3f, CellSize, CellSize);
            cell.GetTransform().SetLocalScale({c.Scale, c.Scale, 1.f});
            cell.SnapToPixels = true;
            row.push_back(&cell);
        }
        const engine::Image frame = Frame();
        // Whole columns again: 1.8 to 44.1 becomes 2 to 43. One pixel row is enough, since the
        // gaps looked for are columns.
        const int left = static_cast<int>(std::ceil(Width / 2.f + c.Start));
        const int right = static_cast<int>(std::floor(Width / 2.f + c.Start + Count * size));
        std::vector<int> gaps;
        for (int x = left; x < right; ++x)
            if (frame.GetPixel(x, Height / 2) != Red)
                gaps.push_back(x);
        EXPECT_EQ(gaps, std::vector<int>{}) << "columns of the row not drawn";
        // The cells go at once, as a red row left behind would hide gaps in the next case.
        for (SpriteWidget* cell : row)
            engine::DestroyImmediate(&cell->GetSceneObject());
    }
}

TEST_F(SpriteRenderTest, TiledSpriteRepeatsAtPixelSizeAndCutsTheLastTile) {
    SpriteWidget& tiled = AddSprite("arrow", -20, 0, 40, 16);
    tiled.Type = SpriteType::Tiled;
    // Makes the position the lower left corner, so the tiles start at x = -20 and the row y = 0 is
    // their lowest.
    tiled.Pivot = WidgetPivot::BottomLeft;
    const engine::Image frame = Frame();
    // A tile is 16 wide, its bottom row red on the left half and blue on the right. Tiles start at
    // -20, -4 and 12; the width of 40 leaves 8 pixels for the third, which therefore shows red up
    // to 19 and no blue.
    const struct {
        int X;
        engine::Color32 Expected;
    } columns[] = {{-20, Red}, {-12, Blue}, {-4, Red}, {4, Blue}, {12, Red}, {19, Red}, {20, Black}};
    for (const auto& column : columns) {
        SCOPED_TRACE(column.X);
        EXPECT_EQ(At(frame, column.X, 0), column.Expected);
    }
}

TEST_F(SpriteRenderTest, UnknownSpriteDrawsNothingAndIsReportedOnce) {
    engine::LogCapture log;
    AddSprite("missing", 0, 0, 10, 10);
    Frame();
    // The second frame meets the same missing sprite again and must not add another warning.
    const engine::Image frame = Frame();
    EXPECT_EQ(At(frame, 0, 0), Black);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no sprite 'missing'"));
}

TEST_F(SpriteRenderTest, TextureWidgetDrawsItsUvRectTintedByItsMaterial) {
    engine::Material material;
    material.SetMainTexture(AtlasTexture.get());
    material.SetColor({1.f, 0.f, 0.f, 1.f});
    engine::SceneObject& object = engine::SceneObject::Create("texture", Root);
    auto& widget = object.AddComponent<TextureWidget>();
    widget.Material = &material;
    // Position and size as fractions of the 64 x 32 atlas: the 8 x 8 pixels starting at (24, 0),
    // which are white. The material's red tint therefore shows unmixed.
    widget.UvRect = {24.f / 64.f, 0.f, 8.f / 64.f, 8.f / 32.f};
    widget.Width = 10;
    widget.Height = 10;
    EXPECT_EQ(At(Frame(), 0, 0), Red);
    // With its own texture and no material the widget draws the same pixels untinted.
    widget.Texture = AtlasTexture.get();
    widget.Material = nullptr;
    EXPECT_EQ(At(Frame(), 0, 0), White);
}

} // namespace
} // namespace widgets::testing
