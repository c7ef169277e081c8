/*
 * Exercises the small helpers that adapt a scene to its screen: ratio-based moves, safe-area
 * shifts, orientation events, animated sprite fields and texture widget accessors. The tests share
 * a 2050 x 1000 scene and drive the components through Resize or RunFrames, then read the
 * resulting transform, widget or event. Components that take their starting state on activation
 * are set up while their object is inactive.
 */
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/Layout/NotchLayoutWidgets.h"
#include "framework/Layout/OrientationManager.h"
#include "framework/Layout/ScreenRatioManager.h"
#include "framework/Layout/SpriteAnimationAdapter.h"
#include "framework/Layout/UITextureExtendedMethods.h"
#include "tests/framework/support/UIScene.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/TextureWidget.h"

#include <gtest/gtest.h>
#include <vector>

namespace BrightloomLib::testing {
namespace {

class ScreenHelpersTest : public UIScene {
protected:
    ScreenHelpersTest() : UIScene(2050, 1000) {}
};

TEST_F(ScreenHelpersTest, ScreenRatioRulesMoveBetweenTheirPositionsByTheRatioAndFollowResizes) {
    engine::SceneObject& moved = engine::SceneObject::Create("Moved", Root);
    moved.GetTransform().SetLocalPosition({10, 20, 0});
    engine::SceneObject& holder = engine::SceneObject::Create("Rules", Root);
    holder.SetActive(false);
    ScreenRatioManager& manager = holder.AddComponent<ScreenRatioManager>();
    // The default position is left empty on purpose: activating the holder fills it from the
    // target's current place, as the check below shows.
    manager.MoveRules.push_back({{}, {110, 20, 0}, &moved.GetTransform()});
    holder.SetActive(true);
    EXPECT_EQ(manager.MoveRules[0].DefaultLocalPosition, engine::Vector3(10, 20, 0));

    struct Case {
        int Width;
        float X;
    };
    // The target moves between the ratios 2.05 and 2.165 and is clamped outside them. For 2107 x
    // 1000 the share is (2.107 - 2.05) / 0.115 = 0.4957, so x = 10 + 100 * 0.4957 = 59.565.
    const Case cases[] = {{2050, 10}, {1600, 10}, {2165, 110}, {3000, 110}, {2107, 59.565f}};
    for (const Case& c : cases) {
        Resize(c.Width, 1000);
        EXPECT_NEAR(moved.GetTransform().LocalPosition().x, c.X, 1e-2f) << c.Width;
    }
}

TEST_F(ScreenHelpersTest, AWidgetOutsideTheSafeAreaIsLeftAloneAndReturnsToItsPlaceAfterAResize) {
    engine::SceneObject& object = engine::SceneObject::Create("Badge", Root);
    object.GetTransform().SetLocalPosition({-1000, 0, 0});
    auto& widget = object.AddComponent<widgets::Widget>();
    widget.Width = 100;
    object.SetActive(false);
    NotchLayoutWidgets& notch = object.AddComponent<NotchLayoutWidgets>();
    notch.Widget = &widget;
    notch.Offset = 5;
    object.SetActive(true);
    TheEngine.RunFrames(1);
    // The desktop's safe area is the screen: the widget's left half sticks out by 25 pixels, so it moves in by
    // that and the offset.
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, -1000 + 25 + 5);
    // Half the width is now 1100, so the left edge at -1050 fits. The position is worked out from
    // the authored -1000, not from the shifted -970, so offsets do not pile up over resizes.
    Resize(2200, 1000);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, -1000) << "inside now: back where it was authored";
}

TEST_F(ScreenHelpersTest, OrientationChangesAreRaisedOnce) {
    std::vector<engine::ScreenOrientation> seen;
    // The event is static while the handler refers to the local vector, so the subscription must
    // end with this test.
    const engine::ScopedSubscription subscription = OrientationManager::orientationChangedEvent().AddScoped(
        [&](engine::ScreenOrientation o) { seen.push_back(o); });
    engine::SceneObject::Create("Orientation", Root).AddComponent<OrientationManager>();
    TheEngine.RunFrames(2);
    EXPECT_TRUE(seen.empty());
    Resize(800, 1200);
    // 700 x 1200 is still portrait, so this resize adds no event. The scene starts in landscape,
    // which is why the first two frames are silent too.
    Resize(700, 1200);
    Resize(1200, 800);
    EXPECT_EQ(seen, (std::vector{engine::ScreenOrientation::Portrait, engine::ScreenOrientation::Landscape}));
}

TEST_F(ScreenHelpersTest, TheSpriteAdapterPassesChangedFieldsToTheSpriteWidget) {
    engine::SceneObject& object = engine::SceneObject::Create("Animated", Root);
    auto& widget = object.AddComponent<widgets::SpriteWidget>();
    widget.SpriteName = "first";
    auto& adapter = object.AddComponent<SpriteAnimationAdapter>();
    EXPECT_EQ(widget.Color, engine::Color::White());
    engine::Texture texture(4, 4);
    // The sprite refers to the texture declared before it. Locals are destroyed in reverse order,
    // so the texture outlives the sprite.
    const std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(&texture, {0, 0, 4, 4});
    sprite->SetName("second");
    adapter.Sprite = sprite.get();
    adapter.Depth = 7.8f;
    adapter.Color = engine::Color(1, 0, 0, 1);
    TheEngine.RunFrames(1);
    EXPECT_EQ(widget.SpriteName, "second");
    // The adapter's float depth loses its fraction on the way to the widget: 7.8 becomes 7.
    EXPECT_EQ(widget.Depth, 7);
    EXPECT_EQ(widget.Color, engine::Color(1, 0, 0, 1));
    // The adapter's own fields stay the same here, so the next frame must not write "second" back
    // over this name.
    widget.SpriteName = "changed elsewhere";
    TheEngine.RunFrames(1);
    EXPECT_EQ(widget.SpriteName, "changed elsewhere") << "only changes are passed on";
    // The adapter stays in the scene after the local sprite is destroyed, so its raw pointer is
    // cleared first.
    adapter.Sprite = nullptr;
}

TEST_F(ScreenHelpersTest, TextureWidgetHelpersReadZeroForNoWidget) {
    engine::SceneObject& object = engine::SceneObject::Create("Picture", Root);
    auto& widget = object.AddComponent<widgets::TextureWidget>();
    UITextureExtendedMethods::SetScale(&widget, {12.9f, 7.2f});
    // Fractions are cut, not rounded: 12.9 becomes 12 and 7.2 becomes 7.
    EXPECT_EQ(UITextureExtendedMethods::GetScale(&widget), engine::Vector2(12, 7));
    object.GetTransform().SetLocalScale({2, 3, 1});
    // Widht and Height follow the transform's local scale, so they return the 2 and 3 set just
    // above rather than a size in pixels.
    EXPECT_EQ(UITextureExtendedMethods::Widht(&widget), 2.f);
    EXPECT_EQ(UITextureExtendedMethods::Height(&widget), 3.f);
    UITextureExtendedMethods::SetPosition(&widget, {4, 5, 6});
    EXPECT_EQ(UITextureExtendedMethods::X(&widget), 4.f);
    EXPECT_EQ(UITextureExtendedMethods::Y(&widget), 5.f);
    EXPECT_EQ(UITextureExtendedMethods::Height(nullptr), 0.f);
    EXPECT_EQ(UITextureExtendedMethods::GetScale(static_cast<const widgets::TextureWidget*>(nullptr)),
              engine::Vector2::Zero());
    engine::LogCapture log;
    // With no resource loader set up, loading returns false and logs an error instead of throwing.
    EXPECT_FALSE(UITextureExtendedMethods::LoadTexture(&widget, "Graphics/none"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no resource loader"));
}

} // namespace
} // namespace BrightloomLib::testing
