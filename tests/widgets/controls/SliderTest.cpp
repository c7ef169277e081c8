/*
 * Checks how a slider turns pointer positions and set values into a value from 0 to 1, and how the
 * fill bar, the thumb and the change listeners follow it. The fixture puts a 40-unit track in the
 * middle of the screen and collects each notification in Changes. Pointer tests queue input and
 * run a frame; the others call the slider directly.
 */
#include "widgets/controls/Slider.h"

#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "tests/widgets/support/WidgetFixture.h"
#include "widgets/input/UIEventSystem.h"

#include <gtest/gtest.h>
#include <vector>

namespace widgets::testing {
namespace {

// A 40-unit track centred on the 64 x 48 screen (screen x 12 to 52), with a fill bar and a thumb.
class SliderTest : public WidgetFixture {
protected:
    // The object is inactive while it is being set up, because the start value is applied on
    // waking. The listener is added before that as well, so a notification sent on waking would be
    // noticed.
    SliderTest() {
        engine::SceneObject& object = engine::SceneObject::Create("Slider", Root);
        object.SetActive(false);
        object.AddComponent<engine::BoxCollider>();
        Track = &object.AddComponent<Widget>();
        Track->Width = 40;
        Track->Height = 10;
        Track->AutoResizeBoxCollider = true;
        Fill = &AddSprite("red", -20, 0, 40, 10, &object);
        // Pinned by its left edge to the track's left end at -20, the fill grows to the right as
        // its width changes.
        Fill->Pivot = WidgetPivot::Left;
        Thumb = &engine::SceneObject::Create("Thumb", &object);
        TheSlider = &object.AddComponent<Slider>();
        TheSlider->Foreground = Fill;
        TheSlider->Thumb = Thumb;
        TheSlider->StartValue = 0.5f;
        TheSlider->OnChange.Add([this](float value) { Changes.push_back(value); });
        object.SetActive(true);
    }

    void Step() { TheEngine.RunFrames(1); }

    UIEventSystem Events{TheEngine};
    engine::InputScript Script;
    Widget* Track = nullptr;
    SpriteWidget* Fill = nullptr;
    engine::SceneObject* Thumb = nullptr;
    Slider* TheSlider = nullptr;
    std::vector<float> Changes;
};

TEST_F(SliderTest, WakesAtItsStartValueWithoutNotifying) {
    EXPECT_EQ(TheSlider->Value(), 0.5f);
    EXPECT_EQ(Fill->Width, 20);
    // The thumb's position is -20 + 40 * value, so a value of 0.5 puts it at 0.
    EXPECT_EQ(Thumb->GetTransform().LocalPosition().x, 0.f);
    EXPECT_TRUE(Changes.empty());
}

TEST_F(SliderTest, TheValueFollowsAPressAndADragAndStaysWithinZeroAndOne) {
    struct Case {
        const char* Name;
        float ScreenX;
        float Expected;
    };
    // The track starts at screen x 12, so 22 gives (22 - 12) / 40 = 0.25. At 63 the sum would be
    // 1.275 and at 1 it would be -0.275, which are held to 1 and 0.
    const Case cases[] = {
        {"press a quarter along", 22, 0.25f},
        {"drag to three quarters", 42, 0.75f},
        {"drag past the end", 63, 1.f},
        {"drag past the start", 1, 0.f},
    };
    Script.MouseDown(0, {cases[0].ScreenX, 24});
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The first move keeps the x of the press and changes only y, so the value stays the same
        // and no further notification may follow. This is why four changes are expected for a
        // press and four moves.
        Script.MouseMove({c.ScreenX, 26});
        Step();
        EXPECT_FLOAT_EQ(TheSlider->Value(), c.Expected);
        // Widths are whole units; adding 0.5 before the cast rounds to the nearest.
        EXPECT_EQ(Fill->Width, static_cast<int>(40 * c.Expected + 0.5f));
        EXPECT_FLOAT_EQ(Thumb->GetTransform().LocalPosition().x, -20.f + 40.f * c.Expected);
    }
    Script.MouseUp(0);
    Step();
    ASSERT_EQ(Changes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(Changes[i], cases[i].Expected);
}

TEST_F(SliderTest, StepsAndDirectionShapeTheValue) {
    // Three steps allow 0, 0.5 and 1, so 0.7 snaps to 0.5. The slider already had that value, so
    // only the later change to 1 is notified.
    TheSlider->NumberOfSteps = 3;
    TheSlider->SetValue(0.7f);
    EXPECT_EQ(TheSlider->Value(), 0.5f);
    TheSlider->SetValue(2.f);
    EXPECT_EQ(TheSlider->Value(), 1.f);
    TheSlider->FillDirection = Slider::Direction::RightToLeft;
    // Counted from the right end, x 22 is three quarters along. The result is not snapped to a
    // step, and asking for it neither moves the slider nor notifies.
    EXPECT_FLOAT_EQ(TheSlider->ValueAtScreenPoint({22, 24}), 0.75f);
    EXPECT_EQ(Changes, (std::vector<float>{1.f}));
}

} // namespace
} // namespace widgets::testing
