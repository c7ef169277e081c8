/*
 * Checks how a corner layout sizes a widget, pins it to a corner or side and resizes its touch
 * collider. The fixture puts a widget, a collider and the layout on one inactive object, so tests
 * can choose settings before activation. After a setting changes, a test calls Redraw to apply it,
 * whereas a screen resize is picked up without that call. Positions are measured from the centre
 * of the area to the centre of the widget.
 */
#include "framework/Layout/UICornerLayout.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "tests/framework/support/UIScene.h"
#include "widgets/core/Widget.h"

#include <gtest/gtest.h>

namespace BrightloomLib::testing {
namespace {

// The corner layout's defaults on a 1296 x 776 screen: twice the standard size, so a 92 x 92 widget 20 from the
// corner.
class UICornerLayoutTest : public UIScene {
protected:
    UICornerLayoutTest() : UIScene(1296, 776) {
        engine::SceneObject& object = engine::SceneObject::Create("Back", Root);
        object.SetActive(false);
        TheWidget = &object.AddComponent<widgets::Widget>();
        Collider = &object.AddComponent<engine::BoxCollider>();
        Layout = &object.AddComponent<UICornerLayout>();
    }
    engine::Vector3 Placed() const { return Layout->GetTransform().LocalPosition(); }

    widgets::Widget* TheWidget = nullptr;
    engine::BoxCollider* Collider = nullptr;
    UICornerLayout* Layout = nullptr;
};

TEST_F(UICornerLayoutTest, PinsTheWidgetItsMarginFromEachCorner) {
    struct Case {
        Position Corner;
        engine::Vector3 Expected;
    };
    // Half the screen less the margin and half the widget gives 648 - 20 - 46 = 582 across and 388
    // - 20 - 46 = 322 up. The middle positions keep y at 0.
    const Case cases[] = {
        {Position::RightTop, {582, 322, 0}},     {Position::LeftTop, {-582, 322, 0}},
        {Position::LeftBottom, {-582, -322, 0}}, {Position::RightBottom, {582, -322, 0}},
        {Position::LeftMiddle, {-582, 0, 0}},    {Position::RightMiddle, {582, 0, 0}},
    };
    Layout->GetSceneObject().SetActive(true);
    for (const Case& c : cases) {
        Layout->PositionLayout = c.Corner;
        Layout->Redraw();
        EXPECT_EQ(Placed(), c.Expected) << static_cast<int>(c.Corner);
        EXPECT_EQ(TheWidget->Width, 92);
        EXPECT_EQ(TheWidget->Height, 92);
        EXPECT_FLOAT_EQ(Layout->ScaleCoefficient(), 2.f);
    }
}

TEST_F(UICornerLayoutTest, TheTouchAreaGrowsAsTheExtensionModeSays) {
    struct Case {
        BoxColliderExtension Mode;
        Position Corner;
        engine::Vector3 Size;
        engine::Vector3 Centre;
    };
    // FillCorner adds the 20 margin once, 92 + 20 = 112, and moves the centre 10 towards the
    // corner so the area reaches both screen edges. EquallyAndFillCorner adds it on both sides, 92
    // + 40 = 132, and stays centred. Equally enlarges by a fifth to 110.4.
    const Case cases[] = {
        {BoxColliderExtension::FillCorner, Position::LeftBottom, {112, 112, 1}, {-10, -10, 0}},
        {BoxColliderExtension::FillCorner, Position::RightTop, {112, 112, 1}, {10, 10, 0}},
        {BoxColliderExtension::EquallyAndFillCorner, Position::LeftTop, {132, 132, 1}, {0, 0, 0}},
        {BoxColliderExtension::Equally, Position::LeftTop, {92 * 1.2f, 92 * 1.2f, 1}, {0, 0, 0}},
        {BoxColliderExtension::None, Position::LeftTop, {92, 92, 1}, {0, 0, 0}},
    };
    Layout->GetSceneObject().SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        // Clears the offset left by the previous case, so a centred result does not depend on the
        // order of the cases.
        Collider->Center = engine::Vector3::Zero();
        Layout->ColliderExtensionMode = c.Mode;
        Layout->PositionLayout = c.Corner;
        Layout->Redraw();
        // Sizes are compared with a tolerance because 92 * 1.2 has no exact float value.
        EXPECT_NEAR(Collider->Size.x, c.Size.x, 1e-3f);
        EXPECT_NEAR(Collider->Size.y, c.Size.y, 1e-3f);
        EXPECT_EQ(Collider->Center, c.Centre);
    }
}

TEST_F(UICornerLayoutTest, ARunOnceLayoutIsRedoneAfterAResizeAndScalesByItsMode) {
    Layout->PositionLayout = Position::RightTop;
    Layout->GetSceneObject().SetActive(true);
    TheEngine.RunFrames(1);
    EXPECT_EQ(Placed(), engine::Vector3(582, 322, 0));
    // Three times the standard size gives a widget of 46 * 3 = 138 with a margin of 30. It ends at
    // 873, 483 although the test calls no Redraw.
    Resize(648 * 3, 388 * 3);
    EXPECT_EQ(TheWidget->Width, 138);
    EXPECT_EQ(Placed(), engine::Vector3(972 - 30 - 69, 582 - 30 - 69, 0));

    struct Case {
        ScaleMode Mode;
        int Size;
    };
    // Width and height now call for different factors, 2 and 4, so each mode gives a result that
    // shows which one it used: 46 * 2 = 92 or 46 * 4 = 184.
    Resize(648 * 2, 388 * 4);
    widgets::Widget& base = engine::SceneObject::Create("Base", Root).AddComponent<widgets::Widget>();
    // 324 is half the standard width of 648, so the mode based on another widget yields 46 / 2 =
    // 23.
    base.Width = 324;
    Layout->BaseWidget = &base;
    const Case cases[] = {{ScaleMode::ScreenWidth, 92},
                          {ScaleMode::ScreenHeight, 184},
                          {ScaleMode::MinOfWidthAndHeight, 92},
                          {ScaleMode::MaxOfWidthAndHeight, 184},
                          {ScaleMode::BasedOnOtherWidgetKeepingRatio, 23}};
    for (const Case& c : cases) {
        Layout->ScaleMode = c.Mode;
        Layout->Redraw();
        EXPECT_EQ(TheWidget->Width, c.Size) << static_cast<int>(c.Mode);
    }
}

TEST_F(UICornerLayoutTest, AParentWidgetGivesTheAreaAndAMissingWidgetIsLogged) {
    widgets::Widget& parent = engine::SceneObject::Create("Bar", Root).AddComponent<widgets::Widget>();
    parent.Width = 400;
    parent.Height = 200;
    Layout->ParentWidget = &parent;
    Layout->PositionLayout = Position::LeftBottom;
    Layout->GetSceneObject().SetActive(true);
    TheEngine.RunFrames(1);
    // The corner is now that of the 400 x 200 parent, at -200, -100. The inset of 66 is the margin
    // 20 plus half of 92, so the widget's size still follows the screen and not the parent.
    EXPECT_EQ(Placed(), engine::Vector3(66 - 200, 66 - 100, 0));

    engine::LogCapture log;
    // This object has no widget beside the layout, which is enough to trigger the error once it
    // runs a frame.
    engine::SceneObject::Create("Bare", Root).AddComponent<UICornerLayout>();
    TheEngine.RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UICornerLayout: I can not find widget"));
}

} // namespace
} // namespace BrightloomLib::testing
