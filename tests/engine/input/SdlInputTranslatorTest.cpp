/*
 * Tests how single SDL events become InputAction lists. The helpers build events, and the fixture
 * passes them to one translator that lives for the whole test, so finger ids and the window size
 * carry over from call to call. One event can give no action, one, or a move followed by a press
 * or lift. Positions come out in pixels with y counted from the bottom, while SDL counts from the
 * top.
 */
#include "engine/input/SdlInputTranslator.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

using Kind = InputAction::Kind;

// x and y are fractions of the window, from 0 to 1, unlike the pixel positions of MouseButton. The
// device matters only to tests that mix touch devices or imitate a touch made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// A nonzero repeat marks the event as the keyboard's auto-repeat of a key already held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

// The fallback size of 800 x 600 is the scale behind the expected positions, until a size event
// replaces it.
class SdlInputTranslatorTest : public ::testing::Test {
protected:
    SdlInputTranslatorTest() { translator.SetFallbackWindowSize({800, 600}); }

    // Starts each call with an empty list, so the result holds this event's actions alone.
    std::vector<InputAction> Translate(const SDL_Event& event) {
        std::vector<InputAction> out;
        translator.Translate(event, out);
        return out;
    }

    SdlInputTranslator translator;
};

TEST_F(SdlInputTranslatorTest, FingerEventsScaleNormalisedPositionsAndFlipY) {
    struct Case {
        Uint32 Type;
        float X, Y;
        std::vector<Kind> Kinds;
        Vector2 Position;
    };
    // The rows are steps of one gesture and must keep their order: the motion and the lift count
    // only because finger 42 went down first. 0.25 of 800 gives x = 200, and y = 0 at the top
    // gives 600. The lift yields a move first, so the finger's last position is not lost.
    const Case cases[] = {
        {SDL_FINGERDOWN, 0.25f, 0.f, {Kind::TouchDown}, {200, 600}},
        {SDL_FINGERMOTION, 0.5f, 0.5f, {Kind::TouchMove}, {400, 300}},
        {SDL_FINGERUP, 1.f, 1.f, {Kind::TouchMove, Kind::TouchUp}, {800, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        const std::vector<InputAction> actions = Translate(Finger(c.Type, 42, c.X, c.Y));
        ASSERT_EQ(actions.size(), c.Kinds.size());
        for (std::size_t i = 0; i < actions.size(); ++i) {
            EXPECT_EQ(actions[i].Type, c.Kinds[i]);
            EXPECT_EQ(actions[i].Id, 0);
        }
        EXPECT_EQ(actions[0].Position, c.Position);
    }
}

TEST_F(SdlInputTranslatorTest, WindowSizeEventsChangeTheScale) {
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1000;
    resize.window.data2 = 500;
    // A resize gives no action of its own but changes later positions: 0.5 * 1000 = 500 and (1 -
    // 0.2) * 500 = 400.
    EXPECT_TRUE(Translate(resize).empty());
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.2f))[0].Position, Vector2(500, 400));
}

// SDL's finger ids can be any number, so each finger gets the lowest free small id, shared across
// touch devices: the finger on device 8 gets 2. Id 0 stays taken after its finger lifts, so the
// next touch gets 3. Only ReleaseLiftedFingers frees it; otherwise one batch could use the same id
// for two different fingers.
TEST_F(SdlInputTranslatorTest, SmallFingerIdsAreReusedOnlyAfterTheBatchThatFreedThem) {
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 1001, 0, 0))[0].Id, 0);
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 2002, 0, 0))[0].Id, 1);
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 3003, 0, 0, 8))[0].Id, 2);
    EXPECT_EQ(Translate(Finger(SDL_FINGERMOTION, 2002, 0.1f, 0))[0].Id, 1);
    Translate(Finger(SDL_FINGERUP, 1001, 0, 0));
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 4004, 0, 0))[0].Id, 3);
    translator.ReleaseLiftedFingers();
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 5005, 0, 0))[0].Id, 0);
}

// Without a touch-down the finger has no small id, so its moves and lift give no actions.
TEST_F(SdlInputTranslatorTest, FingersThatWentDownUnseenAreIgnored) {
    EXPECT_TRUE(Translate(Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f)).empty());
    EXPECT_TRUE(Translate(Finger(SDL_FINGERUP, 9, 0.5f, 0.5f)).empty());
}

TEST_F(SdlInputTranslatorTest, MouseButtonsMoveThenPressWithTheRowsFlipped) {
    struct Case {
        Uint8 SdlButton;
        int Button;
    };
    // The output order is left, right, middle, while SDL numbers the middle button 2 and the right
    // one 3, so the ids need a mapping and not just a subtraction.
    const Case cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (const Case& c : cases) {
        // The move comes first, so the pointer is in place when the press takes effect. Mouse rows
        // are whole pixels, so row 0 of 600 becomes 600 - 1 - 0 = 599, whereas a finger at y = 0
        // gives 600.
        const std::vector<InputAction> actions = Translate(MouseButton(SDL_MOUSEBUTTONDOWN, c.SdlButton, 10, 0));
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_EQ(actions[0].Type, Kind::MouseMove);
        EXPECT_EQ(actions[0].Position, Vector2(10, 599));
        EXPECT_EQ(actions[1].Type, Kind::MouseDown);
        EXPECT_EQ(actions[1].Id, c.Button);
    }
    EXPECT_EQ(Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 3, 599))[0].Position, Vector2(3, 0));
    // An extra button gives nothing at all, not even the move.
    EXPECT_TRUE(Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 3, 3)).empty());
}

// SDL can mirror touches as mouse events and mouse presses as touches, marking each with a special
// device id. Passing these on would report one press twice, as a finger and as a button.
TEST_F(SdlInputTranslatorTest, EventsSynthesisedFromTheOtherDeviceAreDropped) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    const SDL_Event dropped[] = {
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
        MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
        motion,
        wheel,
        Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
    };
    for (const SDL_Event& event : dropped)
        EXPECT_TRUE(Translate(event).empty()) << event.type;
}

TEST_F(SdlInputTranslatorTest, KeysMapAndAutoRepeatIsNotAPress) {
    struct Case {
        SDL_Keycode Code;
        Key Expected;
    };
    // Several codes may share one Key: the Android back button acts as Escape, both enter keys as
    // Return, and equals as Plus. No key is released between the rows, so every non-repeat press
    // gives a KeyDown, even if another code has just pressed the same Key.
    const Case cases[] = {{SDLK_ESCAPE, Key::Escape},
                          {SDLK_AC_BACK, Key::Escape},
                          {SDLK_RETURN, Key::Return},
                          {SDLK_KP_ENTER, Key::Return},
                          {SDLK_BACKSPACE, Key::Backspace},
                          {SDLK_LEFT, Key::LeftArrow},
                          {SDLK_a, Key::A},
                          {SDLK_z, Key::Z},
                          {SDLK_0, Key::Alpha0},
                          {SDLK_9, Key::Alpha9},
                          {SDLK_PLUS, Key::Plus},
                          {SDLK_EQUALS, Key::Plus},
                          {SDLK_KP_PLUS, Key::Plus},
                          {SDLK_MINUS, Key::Minus},
                          {SDLK_KP_MINUS, Key::Minus}};
    for (const Case& c : cases) {
        const std::vector<InputAction> actions = Translate(KeyEvent(SDL_KEYDOWN, c.Code));
        ASSERT_EQ(actions.size(), 1u) << c.Code;
        EXPECT_EQ(actions[0].Type, Kind::KeyDown);
        EXPECT_EQ(actions[0].KeyCode, c.Expected);
    }
    // A repeated press and an unmapped key both give an empty list, not an action with some
    // default key.
    EXPECT_TRUE(Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1)).empty());
    EXPECT_TRUE(Translate(KeyEvent(SDL_KEYDOWN, SDLK_F5)).empty());
    EXPECT_EQ(Translate(KeyEvent(SDL_KEYUP, SDLK_ESCAPE))[0].Type, Kind::KeyUp);
}

TEST_F(SdlInputTranslatorTest, WheelTextAndFocusLoss) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise field is set, so the fraction must come from there and not from the
    // whole-step count. The flipped direction reverses its sign.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(Translate(wheel)[0].Position, Vector2(0, -1.5f));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One character of two UTF-8 bytes, which must arrive unchanged and together.
    SDL_strlcpy(text.text.text, "\xc3\xa4", sizeof(text.text.text));
    EXPECT_EQ(Translate(text)[0].Text, "\xc3\xa4");

    // After focus is lost, key and button releases may go to another window, so everything held is
    // let go at once; otherwise a key could stay down.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(Translate(focus)[0].Type, Kind::ReleaseAll);
}

} // namespace
} // namespace engine
