/*
 * Drives an image button and a text field through the UI event system with scripted mouse, touch
 * and key input. Both controls are built by the same helper, as a sprite with a collider in the
 * middle of the screen, and each queued input takes effect when Step runs a frame. The button is
 * judged by the sprite name it shows, the text field by its value, its label, its selection and
 * the strings it submits.
 */
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "tests/widgets/support/WidgetFixture.h"
#include "widgets/controls/ImageButton.h"
#include "widgets/controls/TextInput.h"
#include "widgets/input/UIEventSystem.h"
#include "widgets/text/LabelWidget.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace widgets::testing {
namespace {

// A 20 x 20 control at the screen centre (32, 24); elsewhere is empty.
class PointerControlTest : public WidgetFixture {
protected:
    // The collider has to be added before ResizeCollider, which fits it to the 20 x 20 sprite
    // without waiting for a frame.
    engine::SceneObject& AddControl(const std::string& sprite) {
        SpriteWidget& widget = AddSprite(sprite, 0, 0, 20, 20);
        widget.GetSceneObject().AddComponent<engine::BoxCollider>();
        widget.AutoResizeBoxCollider = true;
        widget.ResizeCollider();
        return widget.GetSceneObject();
    }
    void Step() { TheEngine.RunFrames(1); }

    // The engine belongs to the base class, so it exists before this member is built and outlives
    // it.
    UIEventSystem Events{TheEngine};
    engine::InputScript Script;
};

TEST_F(PointerControlTest, AnImageButtonShowsNormalHoverAndPressedSprites) {
    engine::SceneObject& object = AddControl("red");
    ImageButton& button = object.AddComponent<ImageButton>();
    button.NormalSprite = "red";
    button.HoverSprite = "green";
    button.PressedSprite = "blue";
    const SpriteWidget& sprite = *object.GetComponent<SpriteWidget>();
    struct Case {
        const char* Name;
        void (*Act)(engine::InputScript&);
        const char* Shown;
    };
    // These are successive states of one mouse, so their order matters: "released" shows green and
    // not red because the pointer is still over the button.
    const Case cases[] = {
        {"mouse over",
         [](engine::InputScript& s) {
             s.MouseMove({32, 24});
         },
         "green"},
        {"held",
         [](engine::InputScript& s) {
             s.MouseDown(0, {32, 24});
         },
         "blue"},
        {"released", [](engine::InputScript& s) { s.MouseUp(0); }, "green"},
        {"mouse away",
         [](engine::InputScript& s) {
             s.MouseMove({2, 2});
         },
         "red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Act(Script);
        Step();
        // The sprite must also hold through a frame without new input.
        Step();
        EXPECT_EQ(sprite.SpriteName, c.Shown);
    }
    Script.MouseDown(0, {32, 24});
    Step();
    // Deactivating the object in the middle of a press, with no release, has to put the normal
    // sprite back.
    object.SetActive(false);
    EXPECT_EQ(sprite.SpriteName, "red");
}

TEST_F(PointerControlTest, ATextInputTakesTypedTextWhileSelected) {
    engine::SceneObject& object = AddControl("white");
    // Label, placeholder and limit are set while the object is inactive, so they are in place when
    // it wakes and the placeholder shows at once.
    object.SetActive(false);
    LabelWidget& label = engine::SceneObject::Create("Text", &object).AddComponent<LabelWidget>();
    TextInput& input = object.AddComponent<TextInput>();
    input.Label = &label;
    input.Placeholder = "Name";
    input.CharacterLimit = 5;
    std::vector<std::string> submitted;
    input.OnSubmit.Add([&submitted](std::string value) { submitted.push_back(value); });
    object.SetActive(true);
    EXPECT_EQ(label.Text, "Name");

    // Text typed while the field is not selected is lost, not held back until it is.
    Script.Text("ignored");
    Step();
    EXPECT_EQ(input.Value(), "");
    Script.TouchDown(1, {32, 24});
    Step();
    Script.TouchUp(1);
    Step();
    EXPECT_TRUE(input.IsSelected());
    Script.Text("Zoë\n");
    Step();
    Script.KeyDown(engine::Key::Backspace);
    Step();
    EXPECT_EQ(input.Value(), "Zo");
    // "Zo" and "ëlla!" make seven characters, of which five stay. The limit counts characters and
    // not bytes, as "Zoëll" takes six bytes in UTF-8.
    Script.Text("ëlla!");
    Step();
    // The line break is dropped, the backspace takes the whole ë, and the limit cuts the rest.
    EXPECT_EQ(input.Value(), "Zoëll");
    // The Return key submits and deselects, whereas the line break inside typed text above did
    // neither.
    Script.KeyUp(engine::Key::Backspace).KeyDown(engine::Key::Return);
    Step();
    EXPECT_FALSE(input.IsSelected());
    EXPECT_EQ(submitted, (std::vector<std::string>{"Zoëll"}));
    EXPECT_EQ(label.Text, "Zoëll");

    Script.KeyUp(engine::Key::Return).TouchDown(1, {32, 24});
    Step();
    Script.TouchUp(1);
    Step();
    ASSERT_TRUE(input.IsSelected());
    // A second finger pressing outside the control, which covers x 22 to 42 and y 14 to 34, is
    // enough to deselect it.
    Script.TouchDown(2, {2, 2});
    Step();
    EXPECT_FALSE(input.IsSelected());
}

} // namespace
} // namespace widgets::testing
