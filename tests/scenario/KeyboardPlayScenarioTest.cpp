/*
 * Checks that the drawing page can be played by keyboard: arrows move a cursor from cell to cell,
 * Space and Return act on its cell, plus and minus zoom the board. The KeyboardPlayScenario tests
 * press keys in this process and compare the figures, the cursor's cell and its frame on the
 * screen with taps or with the places of cells. The KeyboardPlayScript test plays two written
 * scripts, one of keys and one of taps, and compares what they leave on the sheet, then holds a
 * screenshot against a golden image.
 */
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/Pages/UIButtonLockable.h"
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/KeyboardCursor.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"
#include "tests/scenario/DrawingPageHarness.h"
#include "tests/scenario/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace gridgami {
namespace {

using engine::Key;

// The real drawing page, played by keys where the other tests tap.
class KeyboardPlayScenario : public test::DrawingPageHarness {
protected:
    KeyboardCursor& Cursor() const {
        return *Object("Root/DrawingPage/DrawingBoard/Board").GetComponent<KeyboardCursor>();
    }
    // Tells only whether the frame is active. The cursor keeps its column and row while the frame
    // is hidden.
    bool FrameShown() const { return Active("Root/DrawingPage/DrawingBoard/Board/MainBackground/Cursor"); }
    float Scale() const { return Board().GetTransform().LocalScale().x; }
    // Arrow keys from the cursor's cell to (h, v).
    void MoveCursorTo(int h, int v) {
        // The target must lie on the sheet, columns 0 to 13 and rows 0 to 11: the cursor stops at
        // the edge, so a cell beyond it would keep this loop going forever. If the cursor is
        // already on the target no key is pressed, and a hidden cursor stays hidden.
        while (Cursor().Column() != h)
            PressKey(Cursor().Column() < h ? Key::RightArrow : Key::LeftArrow);
        while (Cursor().Row() != v)
            PressKey(Cursor().Row() < v ? Key::UpArrow : Key::DownArrow);
    }
    // The figures as (h, v, shape, colour), sorted.
    std::vector<std::tuple<float, float, GameFigure, GameColor>> Picture() const {
        std::vector<std::tuple<float, float, GameFigure, GameColor>> cells;
        for (const Figure& figure : Sheet().Figures())
            cells.emplace_back(figure.CenterCoordInCells().x, figure.CenterCoordInCells().y, figure.FigureType(),
                               figure.FigureColor());
        // Makes two pictures equal whatever order their figures were placed in.
        std::ranges::sort(cells);
        return cells;
    }
    engine::Vector2 OnScreen(engine::Vector3 world) const {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // The frame's centre on the screen.
    engine::Vector2 FrameOnScreen() const {
        return OnScreen(Object("Root/DrawingPage/DrawingBoard/Board/MainBackground/Cursor").GetTransform().Position());
    }
};

// Draws the strokes by taps and keeps the picture, then clears the sheet and draws them again by
// keys with the zoom changing in between. The zoom presses add up to zero (+2 +2 -1 -1 -2), and
// the scale peaks at 2 without passing it, so no press is lost at a limit and the scale ends at 1
// again.
TEST_F(KeyboardPlayScenario, KeysDrawTheSamePictureAsTapsAtAnyZoom) {
    Open(engine::Boxed(0));
    struct Stroke {
        int H, V;
        GameFigure Figure;
        GameColor Color;
        // Zoom keys pressed before the stroke (+1 in, -1 out).
        int Zoom;
        engine::Key Act;
    };
    const Stroke strokes[] = {
        {7, 6, GameFigure::SmallSquare, GameColor::Red, 0, Key::Space},
        {8, 6, GameFigure::SmallSquare, GameColor::Red, +2, Key::Return},
        {0, 0, GameFigure::SmallLeftBotSector, GameColor::Blue, +2, Key::Space},
        {13, 11, GameFigure::SmallRightTopTriangle, GameColor::Green, 0, Key::Return},
        {13, 0, GameFigure::SmallSquare, GameColor::Yellow, -1, Key::Space},
        {0, 11, GameFigure::SmallSquare, GameColor::Black, 0, Key::Space},
        {8, 6, GameFigure::SmallSquare, GameColor::Red, -1, Key::Return},
        {5, 3, GameFigure::SmallRightBotSector, GameColor::Pink, -2, Key::Space},
    };
    for (const Stroke& s : strokes) {
        Controller().OnColorChanged(s.Color);
        Controller().OnFigureChanged(s.Figure);
        Tap(Cell(s.H, s.V));
    }
    const auto byTaps = Picture();
    // Of the eight strokes, the two on (8, 6) cancel each other: the same shape and colour placed
    // a second time removes the first. Six figures are left.
    ASSERT_EQ(byTaps.size(), std::size(strokes) - 2) << "one cell tapped twice is empty again";
    Sheet().Clear();

    // The first arrow only shows the cursor, on (7, 6), which is also the first stroke's cell.
    // Without this press MoveCursorTo would find nothing to do there, and Space would act on no
    // cell because the cursor is hidden.
    PressKey(Key::RightArrow);
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(std::to_string(s.H) + "," + std::to_string(s.V));
        Controller().OnColorChanged(s.Color);
        Controller().OnFigureChanged(s.Figure);
        for (int i = 0; i < std::abs(s.Zoom); ++i)
            PressKey(s.Zoom > 0 ? Key::Plus : Key::Minus);
        MoveCursorTo(s.H, s.V);
        PressKey(s.Act);
    }
    EXPECT_EQ(Picture(), byTaps);
    EXPECT_EQ(Scale(), 1.f);
}

// Follows the cursor through showing, stopping at the edges, hiding on a tap or click, and showing
// again.
TEST_F(KeyboardPlayScenario, TheCursorShowsFromTheFirstArrowHidesOnATapAndStaysOnTheSheet) {
    Open(engine::Boxed(0));
    EXPECT_FALSE(FrameShown());
    PressKey(Key::Space);
    EXPECT_TRUE(Sheet().IsEmpty()) << "no cell acts while the cursor is hidden";
    PressKey(Key::LeftArrow);
    EXPECT_TRUE(FrameShown());
    EXPECT_EQ(std::make_pair(Cursor().Column(), Cursor().Row()), std::make_pair(7, 6)) << "the first arrow only shows";
    const engine::Vector2 frame = FrameOnScreen();
    EXPECT_NEAR(frame.x, Cell(7, 6).x, 0.01f);
    EXPECT_NEAR(frame.y, Cell(7, 6).y, 0.01f);
    // From column 7 ten presses would lead to -3, and from row 6 fifteen would lead to 21; the
    // cursor must stop at 0 and 11.
    for (int i = 0; i < 10; ++i)
        PressKey(Key::LeftArrow);
    for (int i = 0; i < 15; ++i)
        PressKey(Key::UpArrow);
    EXPECT_EQ(std::make_pair(Cursor().Column(), Cursor().Row()), std::make_pair(0, 11)) << "kept on the sheet";

    Tap(Cell(3, 3));
    EXPECT_FALSE(FrameShown());
    EXPECT_EQ(Sheet().Figures().size(), 1u);
    // As at the start, the arrow that brings the cursor back does not move it: it shows on (0,
    // 11), where it was left, not on row 10 and not on the tapped cell (3, 3).
    PressKey(Key::DownArrow);
    EXPECT_TRUE(FrameShown());
    EXPECT_EQ(std::make_pair(Cursor().Column(), Cursor().Row()), std::make_pair(0, 11));
    Input().MouseDown(0, {5, 5});
    Frames(1);
    Input().MouseUp(0);
    Frames(1);
    EXPECT_FALSE(FrameShown()) << "a click anywhere hides it too";
}

TEST_F(KeyboardPlayScenario, PlusAndMinusZoomInQuarterStepsWithTheCursorsCellInView) {
    Open(engine::Boxed(0));
    // The board's area at the start, on the screen: a zoomed board shows what lies inside it.
    const engine::Vector2 low = Cell(0, 0) - engine::Vector2(1, 1) * (Cell(1, 1).x - Cell(0, 0).x) * 0.5f;
    // Half a cell is added beyond the centre of the corner cell to reach the board's edge: with
    // centres 48 apart, 24 more. Both corners are taken before any zoom, since Cell follows the
    // board as it grows and moves.
    const engine::Vector2 high = Cell(13, 11) + engine::Vector2(1, 1) * (Cell(1, 1).x - Cell(0, 0).x) * 0.5f;
    const auto inView = [&](engine::Vector2 p) { return p.x > low.x && p.x < high.x && p.y > low.y && p.y < high.y; };
    PressKey(Key::RightArrow);
    // A corner cell is the hardest to keep in view: a zoom about the board's middle alone would
    // push it out of the area.
    MoveCursorTo(13, 0);
    struct Step {
        Key Press;
        float Scale;
    };
    // Four presses lead from 1 to 2, the fifth must leave it there, and the last minus must
    // likewise stay at 1.
    const Step steps[] = {{Key::Plus, 1.25f}, {Key::Plus, 1.5f},   {Key::Plus, 1.75f}, {Key::Plus, 2.f},
                          {Key::Plus, 2.f},   {Key::Minus, 1.75f}, {Key::Minus, 1.5f}, {Key::Minus, 1.25f},
                          {Key::Minus, 1.f},  {Key::Minus, 1.f}};
    for (const Step& step : steps) {
        PressKey(step.Press);
        EXPECT_FLOAT_EQ(Scale(), step.Scale);
        EXPECT_TRUE(inView(FrameOnScreen())) << Scale();
        EXPECT_TRUE(inView(Cell(13, 0))) << Scale();
    }
    // Zoomed in, the cursor travels to the far corner and the board follows it there.
    for (int i = 0; i < 4; ++i)
        PressKey(Key::Plus);
    // At scale 2 the whole board no longer fits its area, so each of these journeys needs the
    // board to move along with the cursor.
    for (const auto& [h, v] : {std::pair{0, 11}, std::pair{13, 11}, std::pair{0, 0}, std::pair{6, 5}}) {
        MoveCursorTo(h, v);
        EXPECT_TRUE(inView(Cell(h, v))) << h << "," << v;
        EXPECT_NEAR(FrameOnScreen().x, Cell(h, v).x, 0.01f);
    }
    // A pinch may leave the board between two steps; the keys go on from the next step.
    Board().ZoomAt(1.6f, Sheet().GetTransform().Position());
    // From 1.6 the key goes to the nearest step below, 1.5, not to 1.6 - 0.25 = 1.35. The plus
    // further down likewise gives 1.75, not 1.85.
    PressKey(Key::Minus);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    Board().ZoomAt(1.6f, Sheet().GetTransform().Position());
    PressKey(Key::Plus);
    EXPECT_FLOAT_EQ(Scale(), 1.75f);
}

// Holds each acting key, then an arrow, for many frames and expects the effect of a single press.
TEST_F(KeyboardPlayScenario, AKeyHeldDownActsOnceForItsPress) {
    Open(engine::Boxed(0));
    PressKey(Key::RightArrow);
    for (Key key : {Key::Space, Key::Return}) {
        // The cursor stays on one cell for both keys, so the figure left by Space must go before
        // Return is tried; otherwise Return would remove it.
        Sheet().Clear();
        Input().KeyDown(key);
        // An odd number of frames more: acting on each of them would leave the cell as it was.
        Frames(62);
        Input().KeyUp(key);
        Frames(1);
        EXPECT_EQ(Sheet().Figures().size(), 1u);
    }
    Input().KeyDown(Key::RightArrow);
    Frames(31);
    Input().KeyUp(Key::RightArrow);
    Frames(1);
    // The cursor was first shown on column 7, so 32 frames with the arrow pressed have moved it by
    // one cell.
    EXPECT_EQ(Cursor().Column(), 8);
}

// Opens the save question over a drawing and presses the page's keys, which must change neither
// the sheet, the cursor nor the zoom.
TEST_F(KeyboardPlayScenario, KeysDoNothingWhileTheSaveQuestionIsOpen) {
    Open(engine::Boxed(0));
    PressKey(Key::RightArrow);
    PressKey(Key::Space);
    // The figure is needed for what follows: going back from an empty sheet leads straight to the
    // start page, without a question.
    ASSERT_EQ(Sheet().Figures().size(), 1u);
    Back();
    ASSERT_NE(Controller().CurrentSavePopUp(), nullptr);
    EXPECT_FALSE(FrameShown()) << "a capture must not show it";
    // A key that got through would leave a trace: Right would show the frame or change the column,
    // and Plus would raise the scale to 1.25.
    for (Key key : {Key::RightArrow, Key::Space, Key::Return, Key::Plus})
        PressKey(key);
    EXPECT_EQ(Sheet().Figures().size(), 1u);
    EXPECT_EQ(Cursor().Column(), 7);
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_FALSE(FrameShown());
}

// Holds the keys over a child-locked button for longer than its unlock time, first one by one and
// then together, and expects no click. A finger held at the same point for the same time then has
// to click it.
TEST_F(KeyboardPlayScenario, HeldKeysNeverCompleteAChildLockThatAFingerHeldAsLongCompletes) {
    Open(engine::Boxed(0));
    // Done on an empty sheet goes back to the start page. Its guarded rate button, which the desktop hides, is
    // shown for this test.
    Back();
    Wait(1.5);
    ASSERT_TRUE(Active("Root/MainMenuPage"));
    engine::SceneObject& rate = Object("Root/MainMenuPage/Content/Buttons/RateUs");
    rate.SetActive(true);
    Frames(1);
    auto* button = rate.GetComponent<BrightloomLib::UIButtonLockable>();
    ASSERT_NE(button, nullptr);
    // Without the lock, the long hold would say nothing about the unlocking.
    ASSERT_TRUE(button->UseChildLock);
    int clicks = 0;
    button->Click.Add([&](engine::Object*, const engine::EventArgs&) { ++clicks; });
    const engine::Vector2 at = ScreenOf(rate);
    // The unlock time in seconds with a second to spare: 3000 ms would give a hold of 4 s.
    const double hold = button->UnlockHoldMilliseconds / 1000.0 + 1;
    // The pointer rests on the button, so that a key taken for a press of the pointer would land
    // on it.
    Input().MouseMove(at);
    for (Key key : {Key::Space, Key::Return}) {
        Input().KeyDown(key);
        Wait(hold);
        Input().KeyUp(key);
        Frames(1);
    }
    Input().KeyDown(Key::Space);
    Input().KeyDown(Key::Return);
    Wait(hold);
    Input().KeyUp(Key::Space);
    Input().KeyUp(Key::Return);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    // The counterpart to the keys: without a click here, the zero above could just as well come
    // from a wrong point or too short a hold.
    Input().TouchDown(0, at);
    Wait(hold);
    Input().TouchUp(0);
    Frames(2);
    EXPECT_EQ(clicks, 1) << "the button is in reach there";
}

// The real desktop host, whose keys arrive as a keyboard sends them (a held key repeats).
using KeyboardPlayScript = test::ScriptScenario;

// Writes the script line that taps cell (h, v), with the point worked out from fixed layout
// numbers because the test has no access to the scene in the other process. Cells lie 71 apart at
// a scale of 2/3, about 47.33 on the screen. For (7, 6), x is 640 - 126.67 + 23.67 and y is 400 +
// 23.67, which gives "tap 537.00 423.67".
std::string CellTap(int h, int v) {
    std::ostringstream line;
    line.precision(2);
    line << std::fixed << "tap " << 640 - 190.f * 2 / 3 + (71 * h - 461.5f) * 2 / 3 << ' '
         << 400 + (71 * v - 390.5f) * 2 / 3 << '\n';
    return line.str();
}

// The sheet's shapes from a dump: sprite name and position of each.
std::vector<std::string> DumpedShapes(const std::filesystem::path& dump) {
    std::ifstream in(dump);
    const nlohmann::json sheet = nlohmann::json::parse(in, nullptr, false)["objects"][0];
    std::vector<std::string> shapes;
    // A sheet with no children gives an empty list, and a child lacking a name or position still
    // counts as a shape.
    for (const nlohmann::json& child : sheet.value("children", nlohmann::json::array()))
        shapes.push_back(child.value("name", "") + " " + child.value("position", nlohmann::json::array()).dump());
    // The two scripts may leave the same shapes in a different order, which must not count as a
    // difference.
    std::ranges::sort(shapes);
    return shapes;
}

// Plays the same picture by keys and by taps, each in its own run, and compares the dumps and the
// final screen.
TEST_F(KeyboardPlayScript, HeldKeysActOncePerPressAndTheCursorShowsOnTheGolden) {
    const std::string sheet = "Root/DrawingPage/DrawingBoard/Board/MainBackground/Sheet";
    // The first Right shows the cursor on (7, 6), where Space draws. The next leads to (8, 6), and
    // the two held Returns draw there and, after Up, on (8, 7). Space draws on (8, 8) while zoomed
    // in, and three Lefts lead to (5, 8) for the last Return. Each zoom in is followed by a zoom
    // out, so the screenshot is taken at scale 1.
    std::ofstream(work / "keys.txt") << "wait 3\n"
                                        "key Right\n"
                                        "key Space\n"
                                        "key Right\n"
                                        "# held past the first repeats, which must not act again: one repeat\n"
                                        "# apart, one of the two holds repeats an odd number of times\n"
                                        "key down Return\n"
                                        "wait 0.51\n"
                                        "key up Return\n"
                                        "key Up\n"
                                        "key down Return\n"
                                        "wait 0.5433\n"
                                        "key up Return\n"
                                        "key Up\n"
                                        "key +\n"
                                        "key Space\n"
                                        "key -\n"
                                        "key \"Keypad +\"\n"
                                        "key \"Keypad -\"\n"
                                        "key Left\n"
                                        "key Left\n"
                                        "key Left\n"
                                        "key Return\n"
                                        "dump keys.json " +
                                            sheet +
                                            "\n"
                                            "screenshot keyboard-play.png\n";
    // The five cells the keys reach, tapped in the same order.
    std::ofstream(work / "taps.txt") << "wait 3\n" + CellTap(7, 6) + CellTap(8, 6) + CellTap(8, 7) + CellTap(8, 8) +
                                            CellTap(5, 8) + "dump taps.json " + sheet + "\n";
    engine::LogCapture log;
    ASSERT_EQ(PlayOnFreeDrawing((work / "keys.txt").c_str()), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    ASSERT_EQ(PlayOnFreeDrawing((work / "taps.txt").c_str()), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    const std::vector<std::string> byKeys = DumpedShapes(work / "keys.json");
    // Guards the comparison below, which two empty dumps would pass as well.
    EXPECT_EQ(byKeys.size(), 5u);
    EXPECT_EQ(byKeys, DumpedShapes(work / "taps.json"));

    const engine::Image shot = ReadPng(work / "keyboard-play.png");
    // The frame lies on the edge of its cell, (5, 8); the cell's middle shows the shape the key placed.
    EXPECT_EQ(CellCentre(shot, 5, 8), engine::Color32(0xF8, 0xF8, 0xF4, 0xFF));
    // The dumps cover only what lies under Sheet, and the cursor's frame is its sibling, so the
    // frame's look is checked by this image.
    EXPECT_TRUE(testing::MatchesGolden(shot, "drawing/keyboard-play"));
}

} // namespace
} // namespace gridgami
