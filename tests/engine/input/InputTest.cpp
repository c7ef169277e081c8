/*
 * Tests what game code reads from Input, frame by frame. A test queues actions through
 * InputScript, or hands SDL events to InputSystem, then runs one engine frame and checks the state
 * that frame shows. Actions have no visible effect until a frame runs. When one finger or button
 * has several edges queued at once, they are spread over successive frames so that each can be
 * seen.
 */
#include "engine/input/Input.h"

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

// A quarter second is exact in binary, so sums such as 0.75 carry no rounding error.
constexpr double FrameSeconds = 0.25;

// Gives each test its own engine and a script to feed it. The engine member is constructed before
// the constructor body runs, so InputSystem::Current() has an engine behind it there.
class InputTest : public ::testing::Test {
protected:
    InputTest() { InputSystem::Current().SetScreenSize({800, 600}); }

    void Frame() { engine.RunFrames(1, FrameSeconds); }

    Engine engine;
    InputScript script;
};

// DeltaTime counts from the finger's last Began or Moved frame and keeps growing while it rests.
// The move in the fourth frame comes three frames after the touch, so it reports 0.75; the next
// frame starts again at 0.25.
TEST_F(InputTest, AFingerGoesThroughItsPhasesOneFrameEach) {
    struct Case {
        std::function<void(InputScript&)> Act;
        int Count;
        TouchPhase Phase;
        Vector2 Position;
        Vector2 Delta;
        float DeltaTime;
    };
    // Two moves in one frame merge into one Moved with the total delta, (20, -10). A move to the
    // same place stays Stationary and does not restart DeltaTime. A move and a lift together give
    // Ended with the move's delta, and one frame later the finger is gone.
    const Case cases[] = {
        {[](InputScript& s) {
             s.TouchDown(5, {100, 100});
         },
         1,
         TouchPhase::Began,
         {100, 100},
         {},
         0.f},
        {[](InputScript&) {}, 1, TouchPhase::Stationary, {100, 100}, {}, 0.25f},
        {[](InputScript&) {}, 1, TouchPhase::Stationary, {100, 100}, {}, 0.5f},
        {[](InputScript& s) {
             s.TouchMove(5, {110, 95}).TouchMove(5, {120, 90});
         },
         1,
         TouchPhase::Moved,
         {120, 90},
         {20, -10},
         0.75f},
        {[](InputScript& s) {
             s.TouchMove(5, {120, 90});
         },
         1,
         TouchPhase::Stationary,
         {120, 90},
         {},
         0.25f},
        {[](InputScript& s) {
             s.TouchMove(5, {125, 90}).TouchUp(5);
         },
         1,
         TouchPhase::Ended,
         {125, 90},
         {5, 0},
         0.5f},
        {[](InputScript&) {}, 0, {}, {}, {}, 0.f},
    };
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++frame);
        c.Act(script);
        Frame();
        ASSERT_EQ(Input::TouchCount(), c.Count);
        // With no touches, index 0 is out of range and GetTouch would throw.
        if (c.Count == 0)
            continue;
        const Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.FingerId, 5);
        EXPECT_EQ(touch.Phase, c.Phase);
        EXPECT_EQ(touch.Position, c.Position);
        EXPECT_EQ(touch.DeltaPosition, c.Delta);
        EXPECT_FLOAT_EQ(touch.DeltaTime, c.DeltaTime);
    }
}

// A finger shows one phase per frame, so a tap queued whole begins in one frame and ends in the
// next.
TEST_F(InputTest, ATapInsideOneFrameShowsBothEdgesAndARepeatedIdWaitsItsTurn) {
    script.TouchDown(1, {10, 10}).TouchUp(1);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);

    // Finger 1 has yet to show its end, so the new touch with the same id is held back along with
    // its move. When it begins a frame later, the move is already folded in and it starts at (310,
    // 300).
    script.TouchDown(1, {300, 300}).TouchMove(1, {310, 300});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(10, 10));

    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(310, 300));
}

// Touches are listed in the order the fingers went down, so finger 0 stays at index 0 when finger
// 1 joins. With two touches, index 2 is the first one past the end; it and -1 both throw.
TEST_F(InputTest, TwoFingersKeepTheirOrderAndIds) {
    script.TouchDown(0, {100, 100});
    Frame();
    script.TouchDown(1, {200, 200}).TouchMove(0, {90, 100});
    Frame();
    const std::vector<Touch>& touches = Input::Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].FingerId, 0);
    EXPECT_EQ(touches[0].Phase, TouchPhase::Moved);
    EXPECT_EQ(touches[1].FingerId, 1);
    EXPECT_EQ(touches[1].Phase, TouchPhase::Began);
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

// The second finger is ignored from its touch on: its later move adds nothing, and lifting the
// first finger does not promote it.
TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    Input::SetMultiTouchEnabled(false);
    script.TouchDown(0, {100, 100}).TouchDown(1, {200, 200});
    Frame();
    script.TouchMove(1, {210, 200}).TouchUp(0);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
}

TEST_F(InputTest, QuickTapsNearEachOtherCountUp) {
    struct Case {
        Vector2 Position;
        int Waits;
        int TapCount;
    };
    // A tap takes two frames, so presses are 0.5 s apart without waits. The second lies about 11
    // pixels from the first and still counts; the fourth is 300 pixels away and starts again at 1.
    // The last is in the same place, but three idle frames put 1.25 s between the presses, so it
    // also counts as 1.
    const Case cases[] = {
        {{100, 100}, 0, 1}, {{110, 105}, 0, 2}, {{100, 100}, 0, 3}, {{400, 100}, 0, 1}, {{400, 100}, 3, 1}};
    for (const Case& c : cases) {
        engine.RunFrames(c.Waits, FrameSeconds);
        script.TouchDown(0, c.Position);
        Frame();
        EXPECT_EQ(Input::GetTouch(0).TapCount, c.TapCount) << c.Position;
        script.TouchUp(0);
        Frame();
    }
}

TEST_F(InputTest, MouseButtonsHoldDownAndUpForExactlyOneFrame) {
    struct Case {
        std::function<void(InputScript&)> Act;
        bool Held, Down, Up;
    };
    // Down, up and down queued together take three frames: the first shows the press, the next the
    // release with the button not held, the third the second press. No edge is lost and no frame
    // shows two edges of the button.
    const Case cases[] = {
        {[](InputScript& s) {
             s.MouseDown(0, {40, 50});
         },
         true, true, false},
        {[](InputScript&) {}, true, false, false},
        {[](InputScript& s) { s.MouseUp(0); }, false, false, true},
        {[](InputScript&) {}, false, false, false},
        {[](InputScript& s) {
             s.MouseDown(0, {40, 50}).MouseUp(0).MouseDown(0, {60, 70});
         },
         true, true, false},
        {[](InputScript&) {}, false, false, true},
        {[](InputScript&) {}, true, true, false},
    };
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++frame);
        c.Act(script);
        Frame();
        EXPECT_EQ(Input::GetMouseButton(0), c.Held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), c.Down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), c.Up);
        EXPECT_FALSE(Input::GetMouseButton(1));
    }
    // The position is that of the last press. An unknown button reads as not held, where a bad
    // touch index would throw, and mouse input creates no touches.
    EXPECT_EQ(Input::MousePosition(), Vector3(60, 70, 0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Within a frame, text pieces are joined and scroll steps added: (0, 1) and (0, 2) give (0, 3).
// Both are empty again in the next frame, while a held key stays held until its release.
TEST_F(InputTest, KeysTextAndScrollBelongToTheirFrame) {
    script.KeyDown(Key::Escape).Text("ab").Text("c").Scroll({0, 1}).Scroll({0, 2});
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Return));
    EXPECT_EQ(Input::TextInput(), "abc");
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 3));

    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_EQ(Input::TextInput(), "");
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));

    script.KeyUp(Key::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

// A released finger ends as Canceled rather than Ended, so game code can tell it from a real lift.
// It stays listed for that one frame, while buttons and keys report an ordinary release.
TEST_F(InputTest, ReleaseAllCancelsFingersAndLiftsButtonsAndKeys) {
    script.TouchDown(0, {1, 1}).MouseDown(0, {1, 1}).KeyDown(Key::Space);
    Frame();
    script.ReleaseAll();
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, HandedOverSdlEventsAreSeenInTheNextFrame) {
    // SDL gives finger positions as fractions from the top left. On the 800 x 600 screen, 0.5
    // becomes 400 and 0.25 becomes 600 * (1 - 0.25) = 450, since rows count from the bottom.
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 3;
    down.tfinger.fingerId = 77;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    // The mouse press SDL derives from a touch, marked by its mouse id. It must be dropped, or one
    // tap would also press the left button.
    SDL_Event synthesised{};
    synthesised.type = SDL_MOUSEBUTTONDOWN;
    synthesised.button.which = SDL_TOUCH_MOUSEID;
    synthesised.button.button = SDL_BUTTON_LEFT;
    InputSystem::Current().HandleEvent(down);
    InputSystem::Current().HandleEvent(synthesised);
    EXPECT_EQ(Input::TouchCount(), 0);

    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(400, 450));
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::TouchSupported());
}

// Uses no fixture, because the fixture's engine would stay alive through the check made between
// the two engines.
TEST(InputLifetimeTest, EachEngineStartsWithFreshInput) {
    {
        Engine engine;
        // The script is a temporary, gone before the frame runs; the key press is already queued
        // with the engine's input.
        InputScript().KeyDown(Key::A);
        engine.RunFrames(1);
        EXPECT_TRUE(Input::GetKey(Key::A));
    }
    // With no engine alive, reading input is an error rather than a silent false.
    EXPECT_THROW(Input::GetKey(Key::A), std::logic_error);
    Engine engine;
    engine.RunFrames(1);
    EXPECT_FALSE(Input::GetKey(Key::A));
}

} // namespace
} // namespace engine
