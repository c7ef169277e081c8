/*
 * Plays timed touch, mouse, key and focus scripts against lockable buttons and counts the clicks
 * that come out. With the child lock on, a click needs one pointer to press the button and stay on
 * it for two seconds, and it comes from a timer while the pointer is still down.
 * GuardedButtonScene carries the clock, the scripted input and the click counts by button name: At
 * runs the scene up to a time and performs an action there, and Until just runs on. The button
 * being held is static state shared by all buttons, so the tests look at it as well.
 */
#include "framework/Pages/UIButtonLockable.h"

#include "engine/application/Application.h"
#include "engine/input/InputSystem.h"
#include "tests/framework/support/GuardedButtonScene.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace BrightloomLib {
namespace {

using testing::GuardedButtonScene;

// A at screen pixel (400, 900), B at (1500, 300); (960, 600) is empty floor.
constexpr engine::Vector2 OnA{400, 900};
constexpr engine::Vector2 OnB{1500, 300};
constexpr engine::Vector2 Floor{960, 600};

struct Step {
    // Scene time in seconds. The scene only moves forward, so the steps of a case are listed in
    // rising order.
    double At;
    std::function<void(GuardedButtonScene&)> Do;
};

void LoseFocus(GuardedButtonScene&) {
    // What the host does with a focus-lost window event.
    engine::Application::ReportFocus(false);
    // Lets go of all scripted input, which is why the focus-lost case has no TouchUp of its own.
    engine::InputScript().ReleaseAll();
}

// A second pointer anywhere spoils the hold, be it finger or mouse, on another button or on the
// floor, and even if it is lifted within 0.05 s. A spoiled hold does not start again by itself: in
// "a finger already down elsewhere" the remaining finger stays alone on A from 2 to 5, longer than
// a full hold, and still no click comes.
TEST(UIButtonLockable, OnlyOnePointerHeldToTheEndOnTheButtonClicksAndOnlyOnce) {
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        int ClicksOfA;
        // Zero unless stated, so most cases give the count for A alone.
        int ClicksOfB = 0;
    };
    // The press at 1 is due to click at 3. Holding on to 4 still gives one click, letting go at
    // 2.999 gives none, and two holds of 2.5 s each (1 to 3.5 and 4 to 6.5) give two.
    const Case cases[] = {
        {"a finger held to the tick",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }}, {4, [](auto& s) { s.Script.TouchUp(0); }}},
         1},
        {"the mouse held to the tick",
         {{1, [](auto& s) { s.Script.MouseDown(0, OnA); }}, {4, [](auto& s) { s.Script.MouseUp(0); }}},
         1},
        {"two holds in a row click twice",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {3.5, [](auto& s) { s.Script.TouchUp(0); }},
          {4, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {6.5, [](auto& s) { s.Script.TouchUp(0); }}},
         2},
        {"released at 1999 ms",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }}, {2.999, [](auto& s) { s.Script.TouchUp(0); }}},
         0},
        {"a quick tap",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }}, {1.1, [](auto& s) { s.Script.TouchUp(0); }}},
         0},
        {"moved on the button, not off it",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {1.5,
           [](auto& s) {
               // 60 pixels to the side is still on the button, so the hold goes on.
               s.Script.TouchMove(0, {OnA.x + 60, OnA.y});
           }},
          {4, [](auto& s) { s.Script.TouchUp(0); }}},
         1},
        {"dragged off the button",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {1.5,
           [](auto& s) {
               // 300 pixels to the side is off the button, which ends the hold for good.
               s.Script.TouchMove(0, {OnA.x + 300, OnA.y});
           }},
          {4, [](auto& s) { s.Script.TouchUp(0); }}},
         0},
        {"dragged off and back on",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {1.5,
           [](auto& s) {
               // The finger is back at 1.7 and stays until 4, which is 2.3 s and enough for a full
               // hold, yet returning does not begin a new one.
               s.Script.TouchMove(0, {OnA.x + 300, OnA.y});
           }},
          {1.7, [](auto& s) { s.Script.TouchMove(0, OnA); }},
          {4, [](auto& s) { s.Script.TouchUp(0); }}},
         0},
        {"a second finger on the floor mid-hold",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {2, [](auto& s) { s.Script.TouchDown(1, Floor); }},
          {4, [](auto& s) { s.Script.TouchUp(0).TouchUp(1); }}},
         0},
        {"a second finger for a moment in the frame the hold would end",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {3, [](auto& s) { s.Script.TouchDown(1, Floor); }},
          {3.05, [](auto& s) { s.Script.TouchUp(1); }},
          {5, [](auto& s) { s.Script.TouchUp(0); }}},
         0},
        {"a finger already down elsewhere starts no hold",
         {{1, [](auto& s) { s.Script.TouchDown(1, Floor); }},
          {1.5, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {2, [](auto& s) { s.Script.TouchUp(1); }},
          {5, [](auto& s) { s.Script.TouchUp(0); }}},
         0},
        {"the mouse held elsewhere starts no hold",
         {{1, [](auto& s) { s.Script.MouseDown(0, Floor); }},
          {1.5, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {5, [](auto& s) { s.Script.TouchUp(0).MouseUp(0); }}},
         0},
        {"the mouse pressed elsewhere mid-hold",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {2, [](auto& s) { s.Script.MouseDown(0, Floor); }},
          {2.2, [](auto& s) { s.Script.MouseUp(0); }},
          {5, [](auto& s) { s.Script.TouchUp(0); }}},
         0},
        {"a second guarded button pressed mid-hold",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {1.5, [](auto& s) { s.Script.TouchDown(1, OnB); }},
          {5, [](auto& s) { s.Script.TouchUp(0).TouchUp(1); }}},
         0,
         0},
        {"focus lost mid-hold, the finger still down after it returns",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {2, LoseFocus},
          {2.5, [](auto&) { engine::Application::ReportFocus(true); }}},
         0},
        {"minimised mid-hold",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {2, [](auto&) { engine::Application::ReportPause(true); }},
          {2.5, [](auto&) { engine::Application::ReportPause(false); }},
          {5, [](auto& s) { s.Script.TouchUp(0); }}},
         0},
        {"the held button deactivated",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {1.5, [](auto& s) { s.Root->Find("A")->SetActive(false); }},
          {1.8, [](auto& s) { s.Root->Find("A")->SetActive(true); }},
          {5, [](auto& s) { s.Script.TouchUp(0); }}},
         0},
        {"another guarded button deactivated mid-hold, then an early release",
         {{1, [](auto& s) { s.Script.TouchDown(0, OnA); }},
          {1.5, [](auto& s) { s.Root->Find("B")->SetActive(false); }},
          {2, [](auto& s) { s.Script.TouchUp(0); }},
          {5, [](auto&) {}}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new scene for each case, so that the clock and the click counts start from nothing.
        GuardedButtonScene scene;
        scene.AddButton("A", OnA.x, OnA.y);
        scene.AddButton("B", OnB.x, OnB.y);
        for (const Step& step : c.Steps)
            scene.At(step.At, [&] { step.Do(scene); });
        // Three more seconds are longer than a full hold, so a timer left running by mistake would
        // show up as an extra click.
        scene.Until(scene.now + 3);
        EXPECT_EQ(scene.clicks["A"].Count, c.ClicksOfA);
        // The click comes from the timer, so none may arrive together with the release of a
        // pointer.
        EXPECT_EQ(scene.clicks["A"].WithPointerUp, 0);
        EXPECT_EQ(scene.clicks["B"].Count, c.ClicksOfB);
        // With all pointers up no button may stay registered as held, since this static value
        // would carry over into the next scene.
        EXPECT_EQ(UIButtonLockableBase::PressedButton(), nullptr);
    }
}

TEST(UIButtonLockable, TheClickComesAtTheHoldTimeWithTheFingerStillDown) {
    GuardedButtonScene scene;
    scene.AddButton("A", OnA.x, OnA.y);
    scene.At(1, [&] { scene.Script.TouchDown(0, OnA); });
    // 1.99 s after the press, just short of the hold time.
    scene.Until(2.99);
    EXPECT_EQ(scene.clicks["A"].Count, 0);
    // The timer counts in fixed steps of 0.02 s.
    scene.Until(3.05);
    // The check waits 0.05 s past the due time of 3, because the timer moves in steps of 0.02 s
    // and may be a little late.
    EXPECT_EQ(scene.clicks["A"].Count, 1);
    EXPECT_EQ(scene.clicks["A"].WithPointerUp, 0);
    // The click does not end the press: A stays registered as held while the finger is down.
    EXPECT_EQ(UIButtonLockableBase::PressedButton(), scene.Root->Find("A"));
}

TEST(UIButtonLockable, KeysHeldAsTheKeyboardRepeatsThemNeitherPressNorHold) {
    GuardedButtonScene scene;
    scene.AddButton("A", OnA.x, OnA.y);
    // Built by hand instead of through AddButton, so counting its clicks has to be asked for
    // below.
    auto& plain = scene.AddButtonObject("Plain", 960, 300).AddComponent<UIButtonLockable>();
    scene.CountClicks(plain);
    // The mouse rests over the guarded button, where a keyboard shortcut would aim.
    scene.At(0.5, [&] { scene.Script.MouseMove(OnA); });
    for (const SDL_Keycode key : {SDLK_SPACE, SDLK_RETURN, SDLK_a, SDLK_z, SDLK_ESCAPE}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        // Counted from the current time, so the five keys follow one another on the same scene.
        const double start = scene.now + 0.1;
        // The event is captured by reference and changed afterwards. This works because At
        // performs the action before it returns.
        scene.At(start, [&] { engine::InputSystem::Current().HandleEvent(event); });
        event.key.repeat = 1;
        // Repeats every 0.033 s, from half a second after the press until 3 s, which is longer
        // than the two-second hold a pointer would need.
        for (double t = start + 0.5; t < start + 3; t += 0.033)
            scene.At(t, [&] { engine::InputSystem::Current().HandleEvent(event); });
        event.type = SDL_KEYUP;
        event.key.repeat = 0;
        scene.At(start + 3, [&] { engine::InputSystem::Current().HandleEvent(event); });
        scene.Until(scene.now + 1);
    }
    EXPECT_EQ(scene.clicks["A"].Count, 0);
    EXPECT_EQ(scene.clicks["Plain"].Count, 0);
    EXPECT_EQ(scene.BannerCount(), 0);
}

// Without the lock the roles are swapped: the 0.1 s tap clicks. The second press at 2 passes the
// two-second mark at 4 without a click, and the release at 4.5 happens off the button, so the
// total stays at 1.
TEST(UIButtonLockable, WithoutTheChildLockATapClicksAndAHoldDoesNot) {
    GuardedButtonScene scene;
    scene.AddButton("A", OnA.x, OnA.y).UseChildLock = false;
    scene.At(1, [&] { scene.Script.TouchDown(0, OnA); });
    scene.At(1.1, [&] { scene.Script.TouchUp(0); });
    scene.At(2, [&] { scene.Script.TouchDown(0, OnA); });
    scene.At(4.5, [&] { scene.Script.TouchMove(0, {OnA.x + 300, OnA.y}).TouchUp(0); });
    scene.Until(5);
    EXPECT_EQ(scene.clicks["A"].Count, 1);
}

} // namespace
} // namespace BrightloomLib
