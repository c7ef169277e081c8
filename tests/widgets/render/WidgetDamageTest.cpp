/*
 * Checks that a frame redraws only the pixels whose widgets changed, and that the result equals a
 * full redraw. The fixture lays out a row of touching sprites and draws them once, so each test
 * starts with no damage pending. Tests then alter sprites, run a frame and read the renderer's
 * damage rectangles or the captured screen.
 */
#include "engine/render/PixelRects.h"
#include "tests/widgets/support/WidgetFixture.h"

#include <gtest/gtest.h>

namespace widgets::testing {
namespace {

using WidgetDamageTest = WidgetFixture;

// Twenty sprites in a row, bottom-left pivots at whole pixels; the first frame draws everything.
class RowOfSprites : public WidgetFixture {
protected:
    RowOfSprites() {
        for (int i = 0; i < 20; ++i) {
            SpriteWidget& sprite = AddSprite(i % 2 ? "red" : "blue", -30.f + 3.f * i, -4.f, 3, 8);
            sprite.Pivot = WidgetPivot::BottomLeft;
            Sprites.push_back(&sprite);
        }
        Frame();
    }

    std::vector<SpriteWidget*> Sprites;
};

TEST_F(RowOfSprites, UnchangedFrameDrawsNothing) {
    EXPECT_TRUE(TheRenderer.FrameDrawn());
    Frame();
    EXPECT_FALSE(TheRenderer.FrameDrawn());
    EXPECT_EQ(TheRenderer.LastFrameStats().GeometryCalls, 0);
    EXPECT_EQ(Widgets.LastWidgetCount(), 20);
}

// The cases run on the same sprite without a reset, so each one has to differ from the look the
// previous case left.
TEST_F(RowOfSprites, OneSpriteChangeRedrawsOnlyItsRectangle) {
    struct Case {
        const char* Name;
        void (*Change)(SpriteWidget&);
    };
    const Case cases[] = {
        {"sprite name", [](SpriteWidget& s) { s.SpriteName = "green"; }},
        {"colour",
         [](SpriteWidget& s) {
             s.Color = {1.f, 1.f, 1.f, 0.5f};
         }},
        {"marked as changed",
         [](SpriteWidget& s) {
             s.SpriteName = "white";
             s.MarkAsChanged();
         }},
    };
    // Sprite 5 covers screen x 17..19 and y 20..27.
    const engine::PixelRect expected{17, 20, 3, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change(*Sprites[5]);
        Frame();
        ASSERT_TRUE(TheRenderer.FrameDrawn());
        ASSERT_EQ(TheRenderer.LastDamage().size(), 1u);
        EXPECT_EQ(TheRenderer.LastDamage()[0], expected);
        // A second frame with no change proves the damage was used up and is not drawn again.
        Frame();
        EXPECT_FALSE(TheRenderer.FrameDrawn());
    }
}

// Moving from y -4 to 10 takes the sprite from rows 20..27 to 34..41, and their union is 22 rows
// high from 20.
TEST_F(RowOfSprites, MovingOneSpriteDamagesWhereItWasAndWhereItIs) {
    Sprites[0]->GetTransform().SetLocalPosition({-30.f, 10.f, 0.f});
    Frame();
    engine::PixelRect damaged;
    for (const engine::PixelRect& rect : TheRenderer.LastDamage())
        damaged = engine::BoundingUnion(damaged, rect);
    EXPECT_EQ(damaged, (engine::PixelRect{2, 20, 3, 22}));
}

TEST_F(RowOfSprites, MatchesAFullRedrawAfterChanges) {
    Sprites[3]->Depth = 5;
    // Nine pixels from x 11 reach 19, covering sprites 4 and 5, so depth matters.
    Sprites[3]->Width = 9;
    Sprites[7]->SetAlpha(0.f);
    Sprites[9]->GetSceneObject().SetActive(false);
    const engine::Image incremental = Frame();
    TheRenderer.RequestFullRedraw();
    TheRenderer.SetAlwaysFullRedraw(true);
    EXPECT_EQ(Frame(), incremental);
}

} // namespace
} // namespace widgets::testing
