/*
 * Checks that animation reaches widgets, first through a whole animator and then by setting
 * properties directly. In the first test a controller parsed from JSON drives a child sprite
 * widget frame by frame, and both the widget's state and the drawn pixel are compared. The second
 * calls the setters by property name and checks which names each widget type accepts.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "tests/widgets/support/WidgetFixture.h"

#include <gtest/gtest.h>

namespace widgets::testing {
namespace {

// Fades the "Icon" child in over a second while switching it from red to blue halfway.
constexpr const char* FadeIn = R"({"states": [{"name": "Show", "clip": {"length": 1,
    "curves": [{"path": "Icon", "property": "alpha", "linear": true,
                "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}],
    "spriteKeys": [{"path": "Icon", "keys": [{"time": 0, "sprite": "red"}, {"time": 0.5, "sprite": "blue"}]}]}}]})";

class WidgetAnimationTest : public WidgetFixture {};

TEST_F(WidgetAnimationTest, AnAnimatorFadesASpriteWidgetAndSwitchesItsSprite) {
    auto controller = engine::AnimatorController::FromJson(FadeIn, "FadeIn");
    ASSERT_TRUE(controller) << controller.Error();
    // Green appears in neither sprite key, so a red or blue result can only come from the
    // animation.
    SpriteWidget& icon = AddSprite("green", 0, 0, 16, 16);
    // The clip finds its target by this name, which must match the "Icon" path in its curves and
    // sprite keys.
    icon.GetSceneObject().SetName("Icon");
    // The animator gets a bare pointer, so the local `controller` has to stay in scope while the
    // frames run.
    Root->AddComponent<engine::Animator>().controller = controller.Value().get();

    struct Case {
        int Frames;
        float Alpha;
        const char* Sprite;
        engine::Color32 Drawn;
    };
    // Frames of 1/60 s run one after another; the widget is drawn over the black background.
    const Case cases[] = {
        {15, 0.25f, "red", {64, 0, 0, 255}},
        {30, 0.75f, "blue", {0, 0, 191, 255}},
        {15, 1.f, "blue", Blue},
    };
    for (const Case& c : cases) {
        engine::Image frame;
        for (int i = 0; i < c.Frames; ++i)
            frame = Frame();
        EXPECT_NEAR(icon.Alpha(), c.Alpha, 1e-3f) << c.Frames;
        EXPECT_EQ(icon.SpriteName, c.Sprite) << c.Frames;
        const engine::Color32 pixel = At(frame, 0, 0);
        EXPECT_NEAR(pixel.r, c.Drawn.r, 2) << c.Frames;
        EXPECT_NEAR(pixel.b, c.Drawn.b, 2) << c.Frames;
    }
}

TEST_F(WidgetAnimationTest, OnlySpriteWidgetsTakeASpriteNameAndEveryWidgetTakesAlpha) {
    Widget& plain = Root->AddComponent<Widget>();
    SpriteWidget& sprite = AddSprite("red", 0, 0, 8, 8);
    EXPECT_TRUE(plain.SetAnimatedFloat("alpha", 0.5f));
    EXPECT_FLOAT_EQ(plain.Alpha(), 0.5f);
    // The return value tells whether the widget knows the property: a plain widget refuses a
    // sprite name, and a sprite widget refuses "text".
    EXPECT_FALSE(plain.SetAnimatedString("spriteName", "blue"));
    EXPECT_FALSE(plain.SetAnimatedFloat("localScale.x", 2));
    EXPECT_TRUE(sprite.SetAnimatedString("spriteName", "blue"));
    EXPECT_EQ(sprite.SpriteName, "blue");
    EXPECT_FALSE(sprite.SetAnimatedString("text", "blue"));
}

} // namespace
} // namespace widgets::testing
