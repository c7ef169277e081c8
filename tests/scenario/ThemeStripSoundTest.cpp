/*
 * Swipes one or two simulated fingers over the theme page and checks how many slider sounds each
 * gesture adds. The test walks through the menu once by taps, then runs its whole table of cases
 * on the same page. Each case therefore compares the play counts before and after itself, and ends
 * with a wait and a check that the page is still active, so that the next case can start from
 * there.
 */
#include "engine/input/InputScript.h"
#include "game/Scripts/MediaPlayer.h"
#include "tests/scenario/MenuSceneHarness.h"

#include <gtest/gtest.h>
#include <vector>

namespace gridgami {
namespace {

using ThemeStripSound = test::MenuSceneHarness;

// Fingers on the theme page: each goes down, moves 200 pixels sideways over 4 frames (a swipe, never a card's
// tap) and lifts, all in step. At 1280 × 800 the cards' row (560 design units high at 2/3) spans screen y 213 to
// 587.
struct Swipe {
    engine::Vector2 From;
    engine::Vector2 To;
};

TEST_F(ThemeStripSound, EachFingerLiftedOnTheStripPlaysTheSliderSoundOnceAndOneLiftedOffItNone) {
    struct Case {
        const char* Name;
        std::vector<Swipe> Fingers;
        // Plays this case adds, not a running total. What counts is where a finger lifts: the one
        // dragged from y 500 to y 700 starts inside the row and adds none.
        int Sounds;
    };
    const Case cases[] = {
        {"one finger on the strip", {{{700, 400}, {500, 400}}}, 1},
        {"one finger above the strip", {{{1000, 700}, {800, 700}}}, 0},
        {"one finger below the strip", {{{1000, 120}, {800, 120}}}, 0},
        {"dragged off the strip before it lifts", {{{700, 500}, {700, 700}}}, 0},
        {"two fingers on the strip", {{{500, 300}, {300, 300}}, {{900, 500}, {700, 500}}}, 2},
        {"one finger on the strip, one off it", {{{500, 300}, {300, 300}}, {{900, 700}, {700, 700}}}, 1},
    };
    Open();
    TapObject("Root/MainMenuPage/Content/Play");
    Wait(1.5);
    TapObject("Root/MenuModePage/Content/Modes/Stencil");
    Wait(1.5);
    ASSERT_TRUE(Active("Root/MenuThemePage"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int before = Plays(MediaPlayer::SliderSound);
        for (std::size_t finger = 0; finger < c.Fingers.size(); ++finger)
            Input().TouchDown(static_cast<int>(finger), c.Fingers[finger].From);
        Frames(1);
        for (int step = 1; step <= 4; ++step) {
            for (std::size_t finger = 0; finger < c.Fingers.size(); ++finger) {
                const Swipe& swipe = c.Fingers[finger];
                // The division has to be in floats, as step / 4 would stay 0 until the last step.
                // From x 700 to 500 the finger passes 650, 600 and 550 and ends on 500.
                Input().TouchMove(static_cast<int>(finger), swipe.From + (swipe.To - swipe.From) * (step / 4.f));
            }
            Frames(1);
        }
        for (std::size_t finger = 0; finger < c.Fingers.size(); ++finger)
            Input().TouchUp(static_cast<int>(finger));
        Frames(1);
        EXPECT_EQ(Plays(MediaPlayer::SliderSound) - before, c.Sounds);
        Wait(2);
        ASSERT_TRUE(Active("Root/MenuThemePage")) << "a swipe is not a card's tap";
    }
}

} // namespace
} // namespace gridgami
