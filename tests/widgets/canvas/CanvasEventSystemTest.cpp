/*
 * Checks which objects hear about scripted touches and mouse moves on a canvas, and in what order.
 * Recorder components append "Object.Event" lines to one shared journal; a test queues input in
 * Script, runs a frame with Step so that it is handled, and compares what Take returns. Ray casts
 * and the choice of the current event system are also queried directly.
 */
#include "widgets/canvas/CanvasEventSystem.h"

#include "engine/input/InputScript.h"
#include "tests/widgets/support/WidgetFixture.h"
#include "widgets/canvas/Canvas.h"
#include "widgets/canvas/CanvasImage.h"
#include "widgets/canvas/CanvasPointerHandlers.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace widgets::testing {
namespace {

// Handles five pointer events in one component, so the journal shows their order relative to each
// other and not just that they arrived.
class Recorder : public engine::Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // Keeps the journal's address, so recorders on different objects write into a single sequence.
    explicit Recorder(std::vector<std::string>& journal) : _journal(&journal) {}
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }

private:
    void Note(const std::string& what) { _journal->push_back(GetSceneObject().Name() + "." + what); }
    std::vector<std::string>* _journal;
};

// A canvas with a 20 x 20 image "Left" at screen (16, 24), and "Right" at (48, 24) holding a child image that
// draws over its right half; "Decor" over Left lets pointers through.
class CanvasEventSystemTest : public WidgetFixture {
protected:
    // Positions are relative to the canvas centre at screen (32, 24): -16 lands on x 16 and 16 on
    // x 48. Child sits at 48 + 5 = 53 and is 10 wide, covering 48 to 58, the right half of Right.
    CanvasEventSystemTest() {
        engine::SceneObject& canvasObject = engine::SceneObject::Create("Canvas");
        canvasObject.AddComponent<Canvas>();
        AddImage("Left", -16, &canvasObject).GetSceneObject().AddComponent<Recorder>(Journal);
        CanvasImage& right = AddImage("Right", 16, &canvasObject);
        right.GetSceneObject().AddComponent<Recorder>(Journal);
        // Child gets no Recorder, so a touch on it shows up in the journal only if the event
        // climbs to Right.
        CanvasImage& child = AddImage("Child", 5, &right.GetSceneObject());
        child.Width = 10;
        CanvasImage& decor = AddImage("Decor", -16, &canvasObject);
        decor.RaycastTarget = false;
        decor.Depth = 5;
        // Decor could record events too, so a "Decor" line would appear if it caught a pointer
        // meant for Left below it.
        decor.GetSceneObject().AddComponent<Recorder>(Journal);
        System = &engine::SceneObject::Create("Events").AddComponent<CanvasEventSystem>();
    }

    CanvasImage& AddImage(const std::string& name, float x, engine::SceneObject* parent) {
        engine::SceneObject& object = engine::SceneObject::Create(name, parent);
        object.GetTransform().SetLocalPosition({x, 0.f, 0.f});
        CanvasImage& image = object.AddComponent<CanvasImage>();
        image.Width = 20;
        image.Height = 20;
        return image;
    }
    // Empties the journal while returning it, so each case starts from nothing.
    std::vector<std::string> Take() { return std::exchange(Journal, {}); }
    void Step() { TheEngine.RunFrames(1); }

    std::vector<std::string> Journal;
    engine::InputScript Script;
    CanvasEventSystem* System = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(CanvasEventSystemTest, ATouchReachesTheHandlerOfTheGraphicUnderIt) {
    struct Case {
        const char* Name;
        engine::Vector2 Down;
        engine::Vector2 Up;
        Lines Expected;
    };
    // In the third case the release goes to Left, where the press began, although the finger is
    // over Right by then; the differing objects rule out a click. The last point is above the
    // images, which end at y 34.
    const Case cases[] = {
        {"tap on Left, through the decoration",
         {16, 24},
         {16, 24},
         {"Left.Enter", "Left.Down", "Left.Up", "Left.Click", "Left.Exit"}},
        {"tap on Right's child bubbles to Right",
         {54, 24},
         {54, 24},
         {"Right.Enter", "Right.Down", "Right.Up", "Right.Click", "Right.Exit"}},
        {"down on Left, up on Right: no click",
         {16, 24},
         {48, 24},
         {"Left.Enter", "Left.Down", "Left.Exit", "Right.Enter", "Left.Up", "Right.Exit"}},
        {"tap beside everything", {32, 44}, {32, 44}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Script.TouchDown(3, c.Down);
        Step();
        // Sent for taps as well, where it moves the finger to the place it already has and must
        // add no events.
        Script.TouchMove(3, c.Up);
        Step();
        Script.TouchUp(3);
        Step();
        // The extra frame lets a late event fall into this case instead of the next one.
        Step();
        EXPECT_EQ(Take(), c.Expected);
    }
}

TEST_F(CanvasEventSystemTest, TheMouseHoversAndOnlyTheCurrentSystemSends) {
    EXPECT_EQ(CanvasEventSystem::Current(), System);
    // A second enabled system must stay silent. If it sent events as well, the journal below would
    // hold each line twice.
    CanvasEventSystem& spare = engine::SceneObject::Create("Spare").AddComponent<CanvasEventSystem>();
    Script.MouseMove({16, 24});
    Step();
    Script.MouseDown(0, {16, 24});
    Step();
    Script.MouseUp(0);
    Step();
    // Unlike a lifted finger, a released mouse button leaves the pointer over Left, so the exit
    // comes only with this move.
    Script.MouseMove({32, 2});
    Step();
    EXPECT_EQ(Take(), (Lines{"Left.Enter", "Left.Down", "Left.Up", "Left.Click", "Left.Exit"}));
    // Disabling the current system makes the spare one take its place.
    System->SetEnabled(false);
    EXPECT_EQ(CanvasEventSystem::Current(), &spare);
    const engine::SceneObject* right = TheEngine.LiveScene().Find("Canvas/Right");
    // Raycast returns the graphic that was hit, without climbing to a handler. Right covers x 38
    // to 58 and Child 48 to 58, so 44 hits Right and 54 hits Child.
    EXPECT_EQ(CanvasEventSystem::Raycast({44, 24}), right);
    EXPECT_EQ(CanvasEventSystem::Raycast({54, 24}), right->Find("Child"));
    EXPECT_EQ(CanvasEventSystem::Raycast({16, 24}), TheEngine.LiveScene().Find("Canvas/Left"));
}

} // namespace
} // namespace widgets::testing
