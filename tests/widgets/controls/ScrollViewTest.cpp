/*
 * Scrolls a clipped column of items by direct calls, through a scroll bar and by dragging with the
 * mouse. Scrolling moves the view's own object and shifts the panel's clip offset by the opposite
 * amount, so the visible window stays put on the screen while the content passes behind it. The
 * tests watch these two values together, along with the bar's value.
 */
#include "widgets/controls/ScrollView.h"

#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "tests/widgets/support/WidgetFixture.h"
#include "widgets/controls/DragScrollView.h"
#include "widgets/controls/Slider.h"
#include "widgets/input/UIEventSystem.h"

#include <gtest/gtest.h>

namespace widgets::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// A vertical view 20 units high (screen y 14 to 34) over a column of five 10-unit items, the first at the
// top of the view; a scroll bar follows it.
class ScrollViewTest : public WidgetFixture {
protected:
    // The view object stays inactive until its panel, scroll bar and items are in place, so the
    // view wakes with everything it refers to.
    ScrollViewTest() {
        engine::SceneObject& object = engine::SceneObject::Create("View", Root);
        object.SetActive(false);
        Clip = &object.AddComponent<Panel>();
        Clip->Clipping = PanelClipping::SoftClip;
        Clip->BaseClipRegion = {0, 0, 40, 20};
        engine::SceneObject& barObject = engine::SceneObject::Create("Bar", Root);
        barObject.AddComponent<Widget>().Height = 20;
        Bar = &barObject.AddComponent<Slider>();
        // With this direction the bar reads 0 when the content is at its top and 1 at its bottom.
        Bar->FillDirection = Slider::Direction::TopToBottom;
        View = &object.AddComponent<ScrollView>();
        View->VerticalScrollBar = Bar;
        // Item centres run from y 5 down to -35, so the content reaches from 10 to -40. That is 50
        // units in a view of 20, which leaves 30 to scroll.
        for (int i = 0; i < 5; ++i) {
            SpriteWidget& item =
                AddSprite(i % 2 ? "red" : "blue", 0, 5.f - 10.f * static_cast<float>(i), 40, 10, &object);
            item.GetSceneObject().AddComponent<engine::BoxCollider>();
            item.AutoResizeBoxCollider = true;
            // The items carry the colliders and pass drags on to the view; the view object has no
            // collider of its own here.
            item.GetSceneObject().AddComponent<DragScrollView>();
        }
        object.SetActive(true);
        // Taken at rest, as the reference for showing that scrolling leaves the window where it
        // was.
        ScreenCorners = Clip->WorldCorners();
    }

    void Step(int frames = 1) { TheEngine.RunFrames(frames); }

    UIEventSystem Events{TheEngine};
    engine::InputScript Script;
    Panel* Clip = nullptr;
    ScrollView* View = nullptr;
    Slider* Bar = nullptr;
    std::array<Vector3, 4> ScreenCorners;
};

TEST_F(ScrollViewTest, MovingRelativelyShiftsTheContentButNotTheViewAndResetReturns) {
    EXPECT_EQ(View->GetViewSize(), Vector2(40, 20));
    View->MoveRelative({0, 20, 0});
    EXPECT_EQ(View->GetTransform().LocalPosition(), Vector3(0, 20, 0));
    // The clip offset is in the panel's local space, so content moved up by 20 needs -20 to hold
    // the window still.
    EXPECT_EQ(Clip->ClipOffset, Vector2(0, -20));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR((Clip->WorldCorners()[i] - ScreenCorners[i]).Magnitude(), 0.f, 1e-5f);
    const engine::Image frame = Frame();
    // Items 2 and 3 now fill the view: blue over red from the top.
    EXPECT_EQ(At(frame, 0, 7), Blue);
    EXPECT_EQ(At(frame, 0, -7), Red);
    View->UpdateScrollbars();
    // 20 of the 30 units that can be scrolled.
    EXPECT_FLOAT_EQ(Bar->Value(), 20.f / 30.f);

    View->ResetPosition();
    EXPECT_NEAR(View->GetTransform().LocalPosition().y, 0.f, 1e-4f);
    EXPECT_NEAR(Clip->ClipOffset.y, 0.f, 1e-4f);
    EXPECT_EQ(Bar->Value(), 0.f);
}

TEST_F(ScrollViewTest, TheScrollBarScrollsTheView) {
    // Works in the other direction too: setting the bar moves the content, and its end means the
    // full 30 units.
    Bar->SetValue(1.f);
    EXPECT_FLOAT_EQ(View->GetTransform().LocalPosition().y, 30.f);
    // A reset goes to this relative position and not necessarily to the top: half of 30 is 15.
    View->RelativePositionOnReset = {0, 0.5f};
    View->ResetPosition();
    EXPECT_FLOAT_EQ(View->GetTransform().LocalPosition().y, 15.f);
}

TEST_F(ScrollViewTest, DraggingScrollsAndAPullPastTheEndSpringsBack) {
    Script.MouseDown(0, {32, 24});
    Step();
    // The pointer goes 16 units up here and 4 more in the next move, which together make the 20
    // expected below.
    Script.MouseMove({32, 40});
    Step();
    Script.MouseMove({32, 44});
    Step();
    // From the threshold on the content follows the pointer, the move that crossed it included.
    EXPECT_NEAR(View->GetTransform().LocalPosition().y, 20.f, 1e-4f);
    Script.MouseMove({32, 24});
    Step();
    EXPECT_TRUE(View->IsDragging());
    EXPECT_LT(View->GetTransform().LocalPosition().y, 0.f);
    Script.MouseUp(0);
    // The return is animated, so it gets 60 frames, and the checks allow for a small remainder.
    Step(60);
    EXPECT_FALSE(View->IsDragging());
    EXPECT_NEAR(View->GetTransform().LocalPosition().y, 0.f, 0.06f);
    EXPECT_NEAR(Clip->ClipOffset.y, 0.f, 0.06f);
}

} // namespace
} // namespace widgets::testing
