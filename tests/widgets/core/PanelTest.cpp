/*
 * Checks the geometry of a panel's clip region, the offset that brings content back inside it, and
 * the choice of a free depth. The shared widget fixture supplies the screen and the panels. Clip
 * regions hold a centre and a size in panel units, while corners are in world units, where the
 * height of the screen spans 2.
 */
#include "tests/widgets/support/WidgetFixture.h"

#include <gtest/gtest.h>

namespace widgets::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using PanelTest = WidgetFixture;

TEST_F(PanelTest, RegionsViewSizeAndCorners) {
    Panel& panel = AddPanel("panel", 1);
    panel.GetSceneObject().GetTransform().SetLocalPosition({10, 0, 0});
    panel.Clipping = PanelClipping::SoftClip;
    panel.BaseClipRegion = {2, 3, 40, 20};
    panel.ClipOffset = {5, -1};
    // The offset moves only the centre, to 2 + 5 = 7 and 3 - 1 = 2; the size stays as it was.
    EXPECT_EQ(panel.FinalClipRegion(), (Vector4{7, 2, 40, 20}));
    EXPECT_EQ(panel.GetViewSize(), (Vector2{40, 20}));
    const auto corners = panel.WorldCorners();
    // The left edge is the panel's x plus the region's centre less half its width: 10 + 7 - 20 =
    // -3. The top edge is 2 + 10 = 12. Corner 0 is the bottom left and corner 2 the top right.
    EXPECT_NEAR(corners[0].x, -3.f * 2.f / Height, 1e-6f);
    EXPECT_NEAR(corners[2].y, 12.f * 2.f / Height, 1e-6f);

    panel.Clipping = PanelClipping::None;
    const Vector4 whole = panel.FinalClipRegion();
    // Without clipping the region is the whole screen, seen from the panel. As the panel stands at
    // x 10, the screen's centre is at -10 for it, and the base region and offset no longer count.
    EXPECT_NEAR(whole.x, -10.f, 1e-3f);
    EXPECT_NEAR(whole.z, static_cast<float>(Width), 1e-3f);
    EXPECT_NEAR(whole.w, static_cast<float>(Height), 1e-3f);
}

TEST_F(PanelTest, ConstrainOffsetPullsContentIntoTheRegion) {
    struct Case {
        const char* Name;
        Vector2 Min;
        Vector2 Max;
        Vector3 Expected;
    };
    // The region spans x -20 to 20 and y -10 to 10. Content from -30 needs 10 to the right.
    // Content 60 wide cannot fit, so it moves only to close a gap: starting at -10 it shifts by
    // -10, and when it covers both edges it stays.
    const Case cases[] = {
        {"inside", {-10, -5}, {10, 5}, {0, 0, 0}},
        {"out on the left", {-30, -5}, {-10, 5}, {10, 0, 0}},
        {"out at the top", {-5, 0}, {5, 20}, {0, -10, 0}},
        {"larger with a gap on the left", {-10, -5}, {50, 5}, {-10, 0, 0}},
        {"larger covering the region", {-40, -5}, {50, 5}, {0, 0, 0}},
    };
    Panel& panel = AddPanel("panel", 1);
    panel.Clipping = PanelClipping::AlphaClip;
    panel.BaseClipRegion = {0, 0, 40, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(panel.CalculateConstrainOffset(c.Min, c.Max), c.Expected);
    }
    // A panel that does not clip has nothing to hold content in, however far out it lies.
    panel.Clipping = PanelClipping::None;
    EXPECT_EQ(panel.CalculateConstrainOffset({-100, 0}, {-90, 1}), Vector3::Zero());
}

TEST_F(PanelTest, ConstrainTargetMovesItsWidgetsInside) {
    Panel& panel = AddPanel("panel", 1);
    panel.Clipping = PanelClipping::AlphaClip;
    panel.BaseClipRegion = {0, 0, 40, 20};
    engine::SceneObject& content = engine::SceneObject::Create("content", &panel.GetSceneObject());
    // Centred at 25 and 10 wide, the sprite ends at 30, which is 10 beyond the region's edge at
    // 20.
    AddSprite("red", 25, 0, 10, 10, &content);
    EXPECT_TRUE(panel.ConstrainTargetToBounds(content.GetTransform()));
    EXPECT_NEAR(content.GetTransform().LocalPosition().x, -10.f, 1e-4f);
    // The return value tells whether the target was moved, so a second call on content already
    // inside gives false.
    EXPECT_FALSE(panel.ConstrainTargetToBounds(content.GetTransform()));
}

TEST_F(PanelTest, NextUnusedDepthIsAboveEveryEnabledPanel) {
    Panel& a = AddPanel("a", 3);
    Panel& b = AddPanel("b", 7);
    EXPECT_EQ(Panel::NextUnusedDepth(), 8);
    // A disabled panel no longer counts, so the answer falls from 7 + 1 to 3 + 1.
    b.SetEnabled(false);
    EXPECT_EQ(Panel::NextUnusedDepth(), 4);
    a.Depth = -2;
    // The answer stops at 1 and does not follow this panel down to -1.
    EXPECT_EQ(Panel::NextUnusedDepth(), 1);
}

} // namespace
} // namespace widgets::testing
