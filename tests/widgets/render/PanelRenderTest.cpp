#include "tests/support/GoldenImage.h"
#include "tests/widgets/support/WidgetFixture.h"

#include <gtest/gtest.h>

namespace widgets::testing {
namespace {

using gridgami::testing::MatchesGolden;
using PanelRenderTest = WidgetFixture;

constexpr gridgami::testing::GoldenTolerance Exact{0, 0};

TEST_F(PanelRenderTest, PanelDepthOrdersBeforeWidgetDepth) {
    Panel& low = AddPanel("low", 1);
    Panel& high = AddPanel("high", 2);
    // The red sprite has the higher widget depth but sits in the lower panel, so green covers it.
    AddSprite("red", -4, 0, 20, 20, &low.GetSceneObject(), 100);
    AddSprite("green", 4, 0, 20, 20, &high.GetSceneObject(), 0);
    // Within one panel widget depth decides, then hierarchy order.
    AddSprite("blue", -20, -12, 12, 12, &low.GetSceneObject(), 5);
    AddSprite("white", -16, -12, 12, 12, &low.GetSceneObject(), 4);
    AddSprite("red", 20, -12, 12, 12, &high.GetSceneObject(), 3);
    AddSprite("blue", 24, -12, 12, 12, &high.GetSceneObject(), 3);

    engine::Image frame = Frame();
    EXPECT_EQ(At(frame, 0, 4), Green);
    EXPECT_EQ(At(frame, -13, 4), Red);
    EXPECT_EQ(At(frame, -18, -12), Blue);
    EXPECT_EQ(At(frame, 22, -12), Blue);
    EXPECT_TRUE(MatchesGolden(frame, "widgets/panel_depth", Exact));

    high.Depth = 0;
    frame = Frame();
    EXPECT_EQ(At(frame, 0, 4), Red);
}

TEST_F(PanelRenderTest, ClipsToThePanelAndItsClippedChildPanel) {
    Panel& outer = AddPanel("outer", 1);
    outer.Clipping = PanelClipping::SoftClip;
    outer.BaseClipRegion = {0, 0, 40, 30};
    AddSprite("blue", 0, 0, 60, 40, &outer.GetSceneObject());
    Panel& inner = AddPanel("inner", 2, &outer.GetSceneObject());
    inner.GetSceneObject().GetTransform().SetLocalPosition({16, 0, 0});
    inner.Clipping = PanelClipping::AlphaClip;
    inner.BaseClipRegion = {0, 0, 20, 10};
    AddSprite("red", 0, 0, 40, 40, &inner.GetSceneObject());

    engine::Image frame = Frame();
    EXPECT_EQ(At(frame, -20, 0), Blue);
    EXPECT_EQ(At(frame, -21, 0), Black);
    EXPECT_EQ(At(frame, 0, 14), Blue);
    EXPECT_EQ(At(frame, 0, 15), Black);
    // The child panel is cut to its own region and, on the right, to its parent's.
    EXPECT_EQ(At(frame, 6, 0), Red);
    EXPECT_EQ(At(frame, 5, 0), Blue);
    EXPECT_EQ(At(frame, 19, 4), Red);
    EXPECT_EQ(At(frame, 19, 5), Blue);
    EXPECT_EQ(At(frame, 20, 0), Black);
    EXPECT_TRUE(MatchesGolden(frame, "widgets/clipped_panels", Exact));

    // The clip offset moves the region within the panel.
    outer.ClipOffset = {-10, 0};
    frame = Frame();
    EXPECT_EQ(At(frame, -30, 0), Blue);
    EXPECT_EQ(At(frame, 10, 0), Black);
}

TEST_F(PanelRenderTest, AlphaMultipliesThroughPanelsAndParentWidgets) {
    Panel& outer = AddPanel("outer", 1);
    outer.Alpha = 0.5f;
    Panel& inner = AddPanel("inner", 2, &outer.GetSceneObject());
    inner.Alpha = 0.5f;
    SpriteWidget& parent = AddSprite("white", -20, -8, 12, 12, &outer.GetSceneObject());
    AddSprite("white", 0, 16, 12, 12, &parent.GetSceneObject());
    AddSprite("white", 16, 0, 12, 12, &inner.GetSceneObject());

    engine::Image frame = Frame();
    EXPECT_NEAR(At(frame, -20, -8).r, 128, 1);
    EXPECT_NEAR(At(frame, -20, 8).r, 128, 1);
    EXPECT_NEAR(At(frame, 16, 0).r, 64, 1);

    // A parent widget's alpha reaches its children.
    parent.SetAlpha(0.5f);
    frame = Frame();
    EXPECT_NEAR(At(frame, -20, -8).r, 64, 1);
    EXPECT_NEAR(At(frame, -20, 8).r, 64, 1);
    EXPECT_NEAR(At(frame, 16, 0).r, 64, 1);
    EXPECT_EQ(outer.FinalAlpha(), 0.5f);
    EXPECT_EQ(inner.FinalAlpha(), 0.25f);

    outer.Alpha = 0.f;
    frame = Frame();
    EXPECT_EQ(At(frame, -20, -8), Black);
    EXPECT_EQ(At(frame, 16, 0), Black);
}

TEST_F(PanelRenderTest, RefreshRebuildsItsWidgets) {
    Panel& panel = AddPanel("panel", 1);
    SpriteWidget& sprite = AddSprite("red", 0, 0, 10, 10, &panel.GetSceneObject());
    Frame();
    // The atlas changing under the widget is not a field change: Refresh makes the widget look again.
    engine::Image replaced(64, 32, Green);
    AtlasTexture->SetImage(std::move(replaced));
    AtlasTexture->Apply();
    panel.Refresh();
    EXPECT_EQ(At(Frame(), 0, 0), Green);
    EXPECT_EQ(sprite.FindPanel(), &panel);
}

} // namespace
} // namespace widgets::testing
