/*
 * Checks that widgets sized and placed relative to the screen, or to another widget, follow it
 * when it changes. A test changes the screen or the container, runs one frame and reads the
 * result. A component set to run once switches itself off after that frame and measures again when
 * enabled.
 */
#include "engine/render/Screen.h"
#include "tests/widgets/support/WidgetFixture.h"
#include "widgets/layout/WidgetAnchor.h"
#include "widgets/layout/WidgetStretch.h"

#include <gtest/gtest.h>

namespace widgets::testing {
namespace {

using engine::Vector3;

class ScreenLayoutTest : public WidgetFixture {
protected:
    // The screen size is static state that outlives the fixture, so the usual size is put back for
    // the tests that follow.
    ~ScreenLayoutTest() override { engine::Screen::SetSize(Width, Height); }
};

TEST_F(ScreenLayoutTest, AnchorAndStretchFollowAScreenResize) {
    SpriteWidget& body = AddSprite("white", 0, 0, 10, 10);
    WidgetStretch& stretch = body.GetSceneObject().AddComponent<WidgetStretch>();
    stretch.Stretch = WidgetStretch::Style::Both;
    stretch.RelativeSize = {0.5f, 0.25f};
    SpriteWidget& corner = AddSprite("red", 0, 0, 4, 4);
    WidgetAnchor& anchor = corner.GetSceneObject().AddComponent<WidgetAnchor>();
    anchor.AnchorSide = WidgetAnchor::Side::TopRight;
    anchor.RelativeOffset = {-0.25f, 0.f};
    anchor.PixelOffset = {0.f, -4.f};

    struct Case {
        int ScreenWidth;
        int ScreenHeight;
        int BodyWidth;
        int BodyHeight;
        Vector3 Corner;
    };
    // For 100 x 40 the body takes half and a quarter, 50 x 10. The top right corner is at (50, 20)
    // from the centre; the relative offset takes off a quarter of the width, 25, and the pixel
    // offset a fixed 4, leaving (25, 16).
    const Case cases[] = {
        {64, 48, 32, 12, {16, 20, 0}}, {128, 96, 64, 24, {32, 44, 0}}, {100, 40, 50, 10, {25, 16, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ScreenWidth);
        engine::Screen::SetSize(c.ScreenWidth, c.ScreenHeight);
        TheEngine.RunFrames(1);
        EXPECT_EQ(body.Width, c.BodyWidth);
        EXPECT_EQ(body.Height, c.BodyHeight);
        const Vector3 position = corner.GetTransform().LocalPosition();
        EXPECT_NEAR(position.x, c.Corner.x, 1e-3f);
        EXPECT_NEAR(position.y, c.Corner.y, 1e-3f);
    }
}

TEST_F(ScreenLayoutTest, StretchAndAnchorMeasureAContainerWidgetAndCanRunOnce) {
    SpriteWidget& box = AddSprite("white", 10, 0, 40, 20);
    SpriteWidget& inner = AddSprite("blue", 0, 0, 1, 1, &box.GetSceneObject());
    WidgetStretch& stretch = inner.GetSceneObject().AddComponent<WidgetStretch>();
    stretch.Container = &box;
    stretch.Stretch = WidgetStretch::Style::FitInternalKeepingRatio;
    // Here the size serves as a ratio, 2:1, which fills the 40 x 20 box exactly.
    stretch.InitialSize = {2, 1};
    stretch.RunOnlyOnce = true;
    WidgetAnchor& anchor = inner.GetSceneObject().AddComponent<WidgetAnchor>();
    anchor.Container = &box;
    anchor.AnchorSide = WidgetAnchor::Side::Left;
    TheEngine.RunFrames(1);
    EXPECT_EQ(inner.Width, 40);
    EXPECT_EQ(inner.Height, 20);
    // The anchor puts the widget's position on the box's left edge, x = 10 - 20 = -10.
    EXPECT_NEAR(inner.GetTransform().Position().x, box.WorldCorners()[0].x, 1e-6f);
    EXPECT_FALSE(stretch.Enabled());
    box.Width = 80;
    TheEngine.RunFrames(1);
    EXPECT_EQ(inner.Width, 40);
    // Enabled again it measures once more: a 2:1 box fits 20 x 20 at 20 x 10.
    box.Width = 20;
    stretch.SetEnabled(true);
    TheEngine.RunFrames(1);
    EXPECT_EQ(inner.Width, 20);
    EXPECT_EQ(inner.Height, 10);
}

} // namespace
} // namespace widgets::testing
