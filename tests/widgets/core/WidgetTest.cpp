/*
 * Checks where a widget's corners lie for each pivot and under a parent's transform, which panel
 * it belongs to, and how its collider and its size adapt to it and its sprite. The plain tests
 * create an engine of their own before any scene object, while the collider and sprite tests use
 * the shared fixture, whose Frame call gives widgets the chance to update.
 */
#include "widgets/core/Widget.h"

#include "engine/physics/BoxCollider.h"
#include "tests/widgets/support/WidgetFixture.h"

#include <gtest/gtest.h>

namespace widgets::testing {
namespace {

using engine::Vector3;

TEST(WidgetPivotTest, LocalCornersPlaceThePivotAtTheOrigin) {
    struct Case {
        WidgetPivot Pivot;
        Vector3 BottomLeft;
    };
    // The bottom left corner is minus the pivot's share of the 40 x 20 size: Center takes half of
    // each and gives (-20, -10), while TopRight takes all and gives (-40, -20).
    const Case cases[] = {
        {WidgetPivot::BottomLeft, {0, 0, 0}},    {WidgetPivot::Bottom, {-20, 0, 0}},
        {WidgetPivot::BottomRight, {-40, 0, 0}}, {WidgetPivot::Left, {0, -10, 0}},
        {WidgetPivot::Center, {-20, -10, 0}},    {WidgetPivot::Right, {-40, -10, 0}},
        {WidgetPivot::TopLeft, {0, -20, 0}},     {WidgetPivot::Top, {-20, -20, 0}},
        {WidgetPivot::TopRight, {-40, -20, 0}},
    };
    engine::Engine engine;
    auto& widget = engine::SceneObject::Create("w").AddComponent<Widget>();
    widget.Width = 40;
    widget.Height = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Pivot));
        widget.Pivot = c.Pivot;
        const auto corners = widget.LocalCorners();
        // Corners run clockwise from the bottom left: top left, top right, bottom right. Other
        // code indexes them by this order.
        EXPECT_EQ(corners[0], c.BottomLeft);
        EXPECT_EQ(corners[1], c.BottomLeft + Vector3(0, 20, 0));
        EXPECT_EQ(corners[2], c.BottomLeft + Vector3(40, 20, 0));
        EXPECT_EQ(corners[3], c.BottomLeft + Vector3(40, 0, 0));
    }
}

TEST(WidgetTest, WorldCornersFollowTheTransform) {
    engine::Engine engine;
    engine::SceneObject& parent = engine::SceneObject::Create("parent");
    parent.GetTransform().SetLocalScale({2, 2, 1});
    engine::SceneObject& child = engine::SceneObject::Create("child", &parent);
    child.GetTransform().SetLocalPosition({5, 0, 0});
    auto& widget = child.AddComponent<Widget>();
    widget.Width = 10;
    widget.Height = 4;
    widget.Pivot = WidgetPivot::BottomLeft;
    const auto corners = widget.WorldCorners();
    // The parent's scale applies to the child's position as well as to its size: 5 * 2 = 10 for
    // the near corner, (5 + 10) * 2 = 30 and 4 * 2 = 8 for the far one.
    EXPECT_EQ(corners[0], Vector3(10, 0, 0));
    EXPECT_EQ(corners[2], Vector3(30, 8, 0));
}

TEST(WidgetTest, FindsTheNearestEnabledPanelAbove) {
    engine::Engine engine;
    engine::SceneObject& outer = engine::SceneObject::Create("outer");
    auto& outerPanel = outer.AddComponent<Panel>();
    engine::SceneObject& inner = engine::SceneObject::Create("inner", &outer);
    auto& innerPanel = inner.AddComponent<Panel>();
    auto& widget = engine::SceneObject::Create("w", &inner).AddComponent<Widget>();
    EXPECT_EQ(widget.FindPanel(), &innerPanel);
    // A panel's parent is looked for above it, so it does not find itself.
    EXPECT_EQ(innerPanel.ParentPanel(), &outerPanel);
    // The search passes over a disabled panel and goes on to the next one above, without the
    // widget being moved or told.
    innerPanel.SetEnabled(false);
    EXPECT_EQ(widget.FindPanel(), &outerPanel);
}

using WidgetColliderTest = WidgetFixture;

TEST_F(WidgetColliderTest, AutoResizedColliderCoversTheWidgetAndFollowsItsSize) {
    SpriteWidget& sprite = AddSprite("red", 0, 0, 20, 10);
    sprite.Pivot = WidgetPivot::BottomLeft;
    auto& collider = sprite.GetSceneObject().AddComponent<engine::BoxCollider>();
    sprite.AutoResizeBoxCollider = true;
    // Run for its effect on the collider; the image it returns is not needed.
    Frame();
    // With the pivot at the bottom left, the box's centre is half the widget's size away from the
    // origin.
    EXPECT_EQ(collider.Center, Vector3(10, 5, 0));
    EXPECT_EQ(collider.Size, Vector3(20, 10, 1));
    // Only the width is changed; the next frame has to carry it over to the collider's size and
    // centre.
    sprite.Width = 30;
    Frame();
    EXPECT_EQ(collider.Center, Vector3(15, 5, 0));
    EXPECT_EQ(collider.Size, Vector3(30, 10, 1));
}

TEST_F(WidgetColliderTest, MakePixelPerfectTakesTheSpritesSize) {
    struct Case {
        const char* Sprite;
        SpriteType Type;
        int Width;
        int Height;
        int ExpectedWidth;
        int ExpectedHeight;
    };
    // A simple sprite takes the picture's own size, whatever it was before. A sliced one is only
    // raised to a minimum, which is 8 for the frame's width: 3 becomes 8, while 50, 40 and 30 are
    // kept.
    const Case cases[] = {
        {"arrow", SpriteType::Simple, 3, 3, 16, 16},
        {"frame", SpriteType::Sliced, 3, 50, 8, 50},
        {"frame", SpriteType::Sliced, 40, 30, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sprite);
        SpriteWidget& sprite = AddSprite(c.Sprite, 0, 0, c.Width, c.Height);
        sprite.Type = c.Type;
        sprite.MakePixelPerfect();
        EXPECT_EQ(sprite.Width, c.ExpectedWidth);
        EXPECT_EQ(sprite.Height, c.ExpectedHeight);
    }
}

} // namespace
} // namespace widgets::testing
