/*
 * Plays scripted mouse and touch input against two buttons and compares the notifications they
 * receive, in order, with an expected list. Input queued on the script is taken up by the next
 * engine frame, so the tests alternate between queuing and stepping. The handlers append to one
 * journal shared by the whole fixture and keep a copy of the pointer state they saw. Reading the
 * journal also empties it, which lets the cases of a table run one after another on the same
 * scene.
 */
#include "widgets/input/UIEventSystem.h"

#include "engine/application/Application.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Lifecycle.h"
#include "tests/widgets/support/WidgetFixture.h"
#include "widgets/core/Panel.h"
#include "widgets/input/IPointerHandler.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace widgets::testing {
namespace {

using engine::Vector2;

// Writes "<object>.<notification>" for everything it hears, with the pointer id where it matters.
class RecordingHandler : public engine::Component, public IPointerHandler {
public:
    explicit RecordingHandler(std::vector<std::string>& journal) : _journal(&journal) {}

    void OnPress(bool pressed) override { Note(pressed ? "Press" : "Release"); }
    void OnClick() override { Note("Click"); }
    void OnDragStart() override { Note("DragStart"); }
    void OnDrag(Vector2 delta) override {
        std::ostringstream line;
        line << "Drag(" << delta.x << "," << delta.y << ")";
        Note(line.str());
    }
    void OnDragEnd() override { Note("DragEnd"); }
    void OnDragOut(engine::SceneObject* dragged) override { Note("DragOut:" + (dragged ? dragged->Name() : "-")); }
    void OnDragOver(engine::SceneObject* dragged) override { Note("DragOver:" + (dragged ? dragged->Name() : "-")); }
    void OnHover(bool over) override { Note(over ? "HoverIn" : "HoverOut"); }

    // One entry per notification, in step with this handler's own journal lines. Take does not
    // clear it, so it covers the whole test.
    std::vector<PointerInfo> Seen;

private:
    // Must be called from within a notification: outside one CurrentTouch is null. The state is
    // copied because it is read after the frame has ended.
    void Note(const std::string& what) {
        _journal->push_back(GetSceneObject().Name() + "." + what);
        Seen.push_back(*UIEventSystem::CurrentTouch());
    }
    std::vector<std::string>* _journal;
};

// Two 20 x 20 buttons: A centred on screen pixel (16, 24), B on (48, 24); the screen is 64 x 48.
class UIEventSystemTest : public WidgetFixture {
protected:
    UIEventSystemTest() {
        A = &AddButton("A", -16, 0);
        B = &AddButton("B", 16, 0);
    }

    // One unit is one pixel and the origin is pixel (32, 24), so A at x = -16 covers pixels 6 to
    // 26 across and 14 to 34 in height. A lower z is nearer the camera.
    RecordingHandler& AddButton(const std::string& name, float x, float z) {
        engine::SceneObject& object = engine::SceneObject::Create(name, Root);
        object.GetTransform().SetLocalPosition({x, 0.f, z});
        object.AddComponent<engine::BoxCollider>();
        auto& widget = object.AddComponent<Widget>();
        widget.Width = 20;
        widget.Height = 20;
        widget.AutoResizeBoxCollider = true;
        // The size was set after the widget was added, so the collider is fitted here; a test may
        // touch the button in its very first frame.
        widget.ResizeCollider();
        return object.AddComponent<RecordingHandler>(Journal);
    }

    std::vector<std::string> Take() { return std::exchange(Journal, {}); }
    void Step() { TheEngine.RunFrames(1); }

    std::vector<std::string> Journal;
    UIEventSystem Events{TheEngine};
    engine::InputScript Script;
    RecordingHandler* A = nullptr;
    RecordingHandler* B = nullptr;
};

using Lines = std::vector<std::string>;

// Each press starts at (16, 20) and the longest move ends at y = 31, still over A, so distance
// alone separates a click from a drag. The first Drag carries the whole move, (0,11), not just the
// part past the threshold.
TEST_F(UIEventSystemTest, TapClicksButADragBeyondTheThresholdDoesNot) {
    struct Case {
        const char* Name;
        bool Mouse;
        float Move;
        Lines Expected;
    };
    const Case cases[] = {
        {"touch within 10 px", false, 8, {"A.Press", "A.Release", "A.Click"}},
        {"touch beyond 10 px", false, 11, {"A.Press", "A.DragStart", "A.Drag(0,11)", "A.DragEnd", "A.Release"}},
        {"mouse within 5 px", true, 4, {"A.HoverIn", "A.Press", "A.Release", "A.Click"}},
        {"mouse beyond 5 px",
         true,
         6,
         {"A.HoverIn", "A.Press", "A.DragStart", "A.Drag(0,6)", "A.DragEnd", "A.Release"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A mouse is brought over A in a frame of its own, so that HoverIn comes before the press.
        // A finger has no hover and presses at once.
        if (c.Mouse) {
            Script.MouseMove({16, 20});
            Step();
            Script.MouseDown(0, {16, 20});
        } else {
            Script.TouchDown(1, {16, 20});
        }
        Step();
        c.Mouse ? Script.MouseMove({16, 20 + c.Move}) : Script.TouchMove(1, {16, 20 + c.Move});
        Step();
        c.Mouse ? Script.MouseUp(0) : Script.TouchUp(1);
        Step();
        Step();
        if (c.Mouse) {
            // This point is outside both buttons. Leaving A gives the HoverOut expected below and
            // lets the next mouse case begin with a fresh HoverIn.
            Script.MouseMove({32, 2});
            Step();
        }
        Lines expected = c.Expected;
        if (c.Mouse)
            expected.push_back("A.HoverOut");
        EXPECT_EQ(Take(), expected);
    }
}

TEST_F(UIEventSystemTest, PointersLetGoBecauseTheFocusWentAwayNeverClick) {
    struct Case {
        const char* Name;
        bool Mouse;
    };
    for (const Case c : {Case{"mouse", true}, Case{"finger", false}}) {
        SCOPED_TRACE(c.Name);
        c.Mouse ? Script.MouseDown(0, {16, 20}) : Script.TouchDown(1, {16, 20});
        Step();
        // What the host does with a focus-lost window event: the focus report, then every pointer let go.
        engine::Application::ReportFocus(false);
        // No frame runs between the focus report and the release, so the event system meets both
        // together and must tell this release from an ordinary one.
        Script.ReleaseAll();
        Step();
        Step();
        // Focus is set through a static call, not through the fixture, so it is put back before
        // the next case.
        engine::Application::ReportFocus(true);
        const Lines journal = Take();
        EXPECT_NE(std::find(journal.begin(), journal.end(), "A.Release"), journal.end());
        EXPECT_EQ(std::find(journal.begin(), journal.end(), "A.Click"), journal.end());
    }
    // Once back, a tap clicks as before.
    Script.MouseDown(0, {16, 20});
    Step();
    Script.MouseUp(0);
    Step();
    const Lines journal = Take();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "A.Click"), journal.end());
}

// The points are A's centre, the gap between the buttons (26 to 38) and B's centre. Each Drag
// carries the step since the last frame, 16 twice and not 32. A took the press, so it also gets
// DragEnd and Release, even with the pointer over B.
TEST_F(UIEventSystemTest, PressThenDragOffAndOntoAnotherButton) {
    Script.TouchDown(3, {16, 24});
    Step();
    Script.TouchMove(3, {32, 24});
    Step();
    Script.TouchMove(3, {48, 24});
    Step();
    Script.TouchUp(3);
    Step();
    EXPECT_EQ(Take(), (Lines{"A.Press", "A.DragStart", "A.Drag(16,0)", "A.DragOut:A", "A.Drag(16,0)", "B.DragOver:A",
                             "A.DragEnd", "A.Release"}));
}

TEST_F(UIEventSystemTest, TwoFingersPressTwoButtonsIndependently) {
    Script.TouchDown(1, {16, 24}).TouchDown(2, {48, 24});
    Step();
    Script.TouchUp(2);
    Step();
    // Passes both the 10 px threshold and A's upper edge at 34 in one frame, so DragStart, Drag
    // and DragOut come together.
    Script.TouchMove(1, {16, 40});
    Step();
    Script.TouchUp(1);
    Step();
    EXPECT_EQ(Take(), (Lines{"A.Press", "B.Press", "B.Release", "B.Click", "A.DragStart", "A.Drag(0,16)", "A.DragOut:A",
                             "A.DragEnd", "A.Release"}));
    ASSERT_FALSE(B->Seen.empty());
    EXPECT_EQ(B->Seen.front().Id, 2);
    EXPECT_EQ(A->Seen.front().Id, 1);
}

TEST_F(UIEventSystemTest, NearColliderBlocksTheOneBehind) {
    RecordingHandler& front = AddButton("Front", -16, -1);
    Script.TouchDown(1, {16, 24});
    Step();
    Script.TouchUp(1);
    Step();
    EXPECT_EQ(Take(), (Lines{"Front.Press", "Front.Release", "Front.Click"}));
    // Behind A instead, it is blocked by A.
    front.GetTransform().SetLocalPosition({-16, 0, 1});
    Script.TouchDown(1, {16, 24});
    Step();
    Script.TouchUp(1);
    Step();
    EXPECT_EQ(Take(), (Lines{"A.Press", "A.Release", "A.Click"}));
}

// A's twin over A at the same distance: the one drawn on top takes the pointer, whichever was enabled first.
TEST_F(UIEventSystemTest, OfCollidersAtTheSameDistanceTheOneDrawnOnTopIsPressed) {
    struct Case {
        const char* Name;
        int APanelDepth;
        int TwinPanelDepth;
        int TwinWidgetDepth;
        bool TwinFirstInHierarchy;
        const char* Pressed;
    };
    // Panel depth decides first, then widget depth, then the hierarchy, where the later one wins.
    // In the first case panel 5 beats panel 0 despite the twin's widget depth of -3.
    const Case cases[] = {
        {"a higher panel", 0, 5, -3, false, "Twin"},
        {"a lower panel, though enabled later", 5, 0, 3, false, "A"},
        {"the same panel, a higher widget depth", 0, 0, 2, true, "Twin"},
        {"the same depths, later in the hierarchy", 0, 0, 0, false, "Twin"},
        {"the same depths, earlier in the hierarchy", 0, 0, 0, true, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::SceneObject& layer = engine::SceneObject::Create("Layer", Root);
        layer.AddComponent<Panel>().Depth = c.TwinPanelDepth;
        RecordingHandler& twin = AddButton("Twin", -16, 0);
        twin.GetSceneObject().SetParent(&layer, false);
        twin.GetSceneObject().GetComponent<Widget>()->Depth = c.TwinWidgetDepth;
        if (c.TwinFirstInHierarchy)
            layer.SetSiblingIndex(0);
        auto& aPanel = A->GetSceneObject().AddComponent<Panel>();
        aPanel.Depth = c.APanelDepth;
        Script.TouchDown(1, {16, 24});
        Step();
        Script.TouchUp(1);
        Step();
        EXPECT_EQ(Take(), (Lines{std::string(c.Pressed) + ".Press", std::string(c.Pressed) + ".Release",
                                 std::string(c.Pressed) + ".Click"}));
        // A lives on through the cases, so its panel must go before the next case adds another.
        // Destroying the layer takes the twin along, which would otherwise still compete for the
        // pointer.
        engine::DestroyImmediate(&aPanel);
        engine::DestroyImmediate(&layer);
    }
}

// A under one or two panels around (−16, 0), with a button behind it that no panel clips. Where a panel over A
// cuts it away, A is not drawn, so the pointer there goes through to what lies behind.
TEST_F(UIEventSystemTest, APartOfAColliderThatAPanelClipsAwayCannotBePressed) {
    struct Clip {
        bool On;
        float CentreY;
        float Height;
    };
    struct Case {
        const char* Name;
        Clip Outer;
        Clip Inner;
        float Y;
        const char* Pressed;
    };
    const Clip none{false, 0, 0};
    // A clip of {0, 10} keeps y from -5 to 5 and {5, 10} from 0 to 10, so nested they leave 0 to
    // 5. The tap at 3 is in both, -3 in the inner one alone and 8 in the outer one alone. The taps
    // all lie within A's own -10 to 10, so clipping decides.
    const Case cases[] = {
        {"no clipping", none, none, 8, "A"},
        {"inside its panel's region", none, {true, 0, 10}, 3, "A"},
        {"outside its panel's region", none, {true, 0, 10}, 8, "Behind"},
        {"below its panel's region", none, {true, 0, 10}, -8, "Behind"},
        {"an unclipped panel under a clipping one, inside", {true, 0, 10}, none, -3, "A"},
        {"an unclipped panel under a clipping one, outside", {true, 0, 10}, none, 8, "Behind"},
        {"nested, inside both", {true, 5, 10}, {true, 0, 10}, 3, "A"},
        {"nested, inside its own, outside the outer", {true, 5, 10}, {true, 0, 10}, -3, "Behind"},
        {"nested, inside the outer, outside its own", {true, 5, 10}, {true, 0, 10}, 8, "Behind"},
    };
    RecordingHandler& behind = AddButton("Behind", -16, 1);
    behind.GetSceneObject().GetComponent<Widget>()->Height = 40;
    // AddButton fitted the collider to a height of 20, so it has to be fitted again.
    behind.GetSceneObject().GetComponent<Widget>()->ResizeCollider();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Panel& outer = AddPanel("Outer", 1);
        Panel& inner = AddPanel("Inner", 2, &outer.GetSceneObject());
        for (auto [panel, clip] : {std::pair{&outer, c.Outer}, std::pair{&inner, c.Inner}}) {
            panel->Clipping = clip.On ? PanelClipping::SoftClip : PanelClipping::None;
            panel->BaseClipRegion = {-16, clip.CentreY, 20, clip.Height};
        }
        A->GetSceneObject().SetParent(&inner.GetSceneObject(), false);
        Script.TouchDown(1, {16, 24 + c.Y});
        Step();
        Script.TouchUp(1);
        Step();
        EXPECT_EQ(Take(), (Lines{std::string(c.Pressed) + ".Press", std::string(c.Pressed) + ".Release",
                                 std::string(c.Pressed) + ".Click"}));
        // A is taken out first, as it would otherwise be destroyed with the panels and be gone for
        // the next case.
        A->GetSceneObject().SetParent(Root, false);
        engine::DestroyImmediate(&outer.GetSceneObject());
    }
}

TEST_F(UIEventSystemTest, InactiveObjectsDisabledCollidersAndHandlersGetNothing) {
    struct Case {
        const char* Name;
        void (*Switch)(RecordingHandler&, bool on);
    };
    const Case cases[] = {
        {"inactive object", [](RecordingHandler& h, bool on) { h.GetSceneObject().SetActive(on); }},
        {"disabled collider",
         [](RecordingHandler& h, bool on) { h.GetSceneObject().GetComponent<engine::BoxCollider>()->SetEnabled(on); }},
        {"disabled handler", [](RecordingHandler& h, bool on) { h.SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Switched off for one tap and on again below, so that each case starts with a working
        // button.
        c.Switch(*A, false);
        Script.TouchDown(1, {16, 24});
        Step();
        Script.TouchUp(1);
        Step();
        EXPECT_EQ(Take(), Lines{});
        c.Switch(*A, true);
    }
    // Deactivated while pressed: the release goes nowhere.
    Script.TouchDown(1, {16, 24});
    Step();
    A->GetSceneObject().SetActive(false);
    Script.TouchUp(1);
    Step();
    EXPECT_EQ(Take(), Lines{"A.Press"});
}

TEST_F(UIEventSystemTest, CurrentTouchDescribesThePointerDuringANotification) {
    Script.TouchDown(7, {16, 24});
    Step();
    // Moves (-6, 6), about 8.5 px and under the threshold, so nothing is sent. The next move
    // brings the total to (-8, 9), about 12 px: the straight distance counts, as neither axis
    // alone reaches 10.
    Script.TouchMove(7, {10, 30});
    Step();
    Script.TouchMove(7, {8, 33});
    Step();
    ASSERT_EQ(A->Seen.size(), 3u);
    const PointerInfo& drag = A->Seen.back();
    EXPECT_EQ(drag.Id, 7);
    EXPECT_EQ(drag.Position, (Vector2{8, 33}));
    EXPECT_EQ(drag.Delta, (Vector2{-2, 3}));
    EXPECT_EQ(drag.TotalDelta, (Vector2{-8, 9}));
    EXPECT_EQ(drag.Pressed.Get(), &A->GetSceneObject());
    EXPECT_TRUE(drag.DragStarted);
    EXPECT_EQ(UIEventSystem::CurrentTouch(), nullptr);
}

TEST_F(UIEventSystemTest, ThresholdsAreSettings) {
    Events.TouchDragThreshold = 30;
    Script.TouchDown(1, {16, 24});
    Step();
    // These 20 px would be a drag at a threshold of 10. The pointer ends above A's edge at 34, so
    // the release brings no click either.
    Script.TouchMove(1, {16, 44});
    Step();
    Script.TouchUp(1);
    Step();
    EXPECT_EQ(Take(), (Lines{"A.Press", "A.Release"}));
}

} // namespace
} // namespace widgets::testing
