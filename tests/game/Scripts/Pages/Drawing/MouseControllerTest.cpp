/*
 * Drives a drawing board with scripted touches and mouse events and checks how MouseController
 * reads them: as a tap that draws, a pan that moves the zoomed board, or a pinch that scales it.
 * Input queued on the script reaches the controller when Frame steps the engine, and the results
 * are read from the sheet's figure count, the board's transform and the count of draw actions.
 * Figures, scale and position last from one gesture to the next, so loops over cases clear the
 * sheet or reset the board where a case needs a fresh start.
 */
#include "game/Scripts/Pages/Drawing/MouseController.h"

#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "tests/game/Scripts/Pages/Drawing/DrawingFixture.h"
#include "widgets/core/Panel.h"

#include <gtest/gtest.h>
#include <string>

namespace gridgami {
namespace {

// A board at the world origin with a background of 1094 × 952 units (the sheet and its 50-unit margins) at scale
// 1, so the start rectangle is screen 143..1137 × −26..826 and sheet-local (x, y) is screen (640 + x, 400 + y).
class MouseControllerTest : public test::DrawingFixture {
protected:
    MouseControllerTest() {
        engine::SceneObject& board = engine::SceneObject::Create("Board");
        // The board stays inactive until its references are filled in, so nothing that runs on
        // activation meets a half-built controller.
        board.SetActive(false);
        auto& panel = board.AddComponent<widgets::Panel>();
        panel.Clipping = widgets::PanelClipping::SoftClip;
        panel.BaseClipRegion = {0, 0, 1094, 952};
        controller = &board.AddComponent<MouseController>();
        engine::SceneObject& mainBackground = engine::SceneObject::Create("MainBackground", &board);
        auto& background =
            engine::SceneObject::Create("Background", &mainBackground).AddComponent<widgets::TextureWidget>();
        background.Width = 1094;
        background.Height = 952;
        sheet = &engine::SceneObject::Create("Sheet", &mainBackground).AddComponent<DrawingSheet>();
        auto& area = engine::SceneObject::Create("ScreenShotArea", &mainBackground).AddComponent<engine::BoxCollider>();
        area.Size = {994, 852, 1};
        sheet->TouchReporter = &engine::SceneObject::Create("TouchReporter", &board)
                                    .AddComponent<BrightloomLib::PointerManipulationReporter>();
        sheet->MouseController = controller;
        // With shape, colour and mode chosen, a tap that draws adds one figure, which is what the
        // tests count.
        sheet->SetFigureType(GameFigure::SmallSquare);
        sheet->SetFigureColor(GameColor::Red);
        sheet->SetMode(GameMode::Drawing);
        controller->Background = &background;
        controller->MainBackground = &mainBackground.GetTransform();
        controller->BoardAnchorTop = &engine::SceneObject::Create("BoardAnchorTop", &board).GetTransform();
        controller->BoardAnchorBottom = &engine::SceneObject::Create("BoardAnchorBottom", &board).GetTransform();
        // Unlike the two anchors, BoardCenter is not a child of the board and inherits nothing
        // from it. The tests expect its scale and position to match the board's all the same.
        controller->BoardCenter = &engine::SceneObject::Create("BoardCenter").GetTransform();
        controller->ScreenShotArea = &area;
        controller->DrawingSheet = sheet;
        controller->OnDrawAction.Add([this] { ++drawActions; });
        board.SetActive(true);
        sheet->Init();
        Frame();
    }

    // Input sent before a call is seen in its first step. Two moves sent without a Frame between
    // them would not be told apart as separate reports, so tests step after each change.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine.Step(1.0 / 60);
    }
    engine::Transform& Board() const { return controller->GetTransform(); }
    float Scale() const { return Board().LocalScale().x; }
    std::size_t Figures() const { return sheet->Figures().size(); }

    // Two fingers down at distance `start` along y from the sheet centre, the second moved away by each spread in
    // turn (one report each), then both lifted.
    void Pinch(float start, std::initializer_list<float> spreads, engine::Vector2 first = {640, 300}) {
        // Both fingers land in the same frame, so the controller gets no report of a single finger
        // first.
        input.TouchDown(1, first).TouchDown(2, {first.x, first.y + start});
        Frame();
        float distance = start;
        for (float spread : spreads) {
            // Spreads add up: a start of 200 with {150, -300} puts the fingers 200, 350 and then
            // 50 pixels apart.
            distance += spread;
            input.TouchMove(2, {first.x, first.y + distance});
            Frame();
        }
        input.TouchUp(1).TouchUp(2);
        // One frame reports the lift and the next lets the empty report through, so a later
        // gesture starts from rest.
        Frame(2);
    }

    engine::InputScript input;
    MouseController* controller = nullptr;
    DrawingSheet* sheet = nullptr;
    int drawActions = 0;
};

TEST_F(MouseControllerTest, ATapDrawsOnlyWhenTheFingerStaysWithinThirtyPixels) {
    struct Case {
        engine::Vector2 move;
        bool draws;
    };
    // The limit is on straight-line distance and includes 30 itself. The move (20, 23) is about
    // 30.5 pixels long, so it fails although each part is under 30.
    const Case cases[] = {{{0, 0}, true}, {{30, 0}, true}, {{0, -30}, true}, {{31, 0}, false}, {{20, 23}, false}};
    for (const Case& c : cases) {
        // Clearing first makes the count after each case 0 or 1, whatever the case before it drew.
        sheet->Clear();
        input.TouchDown(0, {640, 400});
        Frame();
        input.TouchMove(0, engine::Vector2(640, 400) + c.move);
        Frame();
        input.TouchUp(0);
        Frame(2);
        EXPECT_EQ(Figures(), c.draws ? 1u : 0u) << c.move.x << "," << c.move.y;
        EXPECT_EQ(Board().Position(), engine::Vector3::Zero()) << "no panning at scale 1";
    }
}

// The expected scales follow from a gain of 1 per 300 pixels of spread, whatever the starting
// distance: 150 pixels give 1 + 150 / 300 = 1.5. The limits apply at each report, so {150, 300}
// stops at 2 instead of 2.5, and {150, -300} goes to 1.5 and then stops at 1.
TEST_F(MouseControllerTest, APinchZoomsIncrementallyBetweenOneAndTwo) {
    struct Case {
        float start;
        std::initializer_list<float> spreads;
        float scale;
    };
    // The second finger starts at y 600 for the thresholds: 600.1 is the float 600.09998, a change of at most 0.1.
    const Case cases[] = {
        {200, {150}, 1.5f},      {200, {100, 50}, 1.5f}, {200, {150, 300}, 2.f},
        {200, {150, -300}, 1.f}, {300, {0.1f}, 1.f},     {300, {0.125f}, 1.f + 0.125f / 300},
    };
    for (const Case& c : cases) {
        // Scale carries over between pinches, so without the reset a case would start from the
        // zoom left by the one before.
        controller->ResetSheetPosition();
        Pinch(c.start, c.spreads);
        EXPECT_FLOAT_EQ(Scale(), c.scale) << "case " << (&c - cases);
        // Only x and y zoom; depth stays at 1.
        EXPECT_EQ(Board().LocalScale().z, 1.f);
        EXPECT_EQ(controller->BoardCenter->LocalScale(), Board().LocalScale());
    }
    EXPECT_EQ(Figures(), 0u) << "a pinch never draws";
}

TEST_F(MouseControllerTest, BothPinchFingersLiftingInOneFrameDoNotCarryIntoTheNextPinch) {
    Pinch(200, {150});
    Pinch(100, {150});
    EXPECT_FLOAT_EQ(Scale(), 2.f) << "the second pinch starts from its own distance";
}

TEST_F(MouseControllerTest, APinchFingerThatWandersOffTheBoardStaysInThePinch) {
    Pinch(200, {0}, {1000, 300});
    ASSERT_EQ(Scale(), 1.f);
    input.TouchDown(1, {1000, 300}).TouchDown(2, {1100, 300});
    Frame();
    // x = 1250 is past the start rectangle's right edge at 1137, yet the spread from 100 to 250
    // pixels must still count in full: 1 + 150 / 300 = 1.5.
    input.TouchMove(2, {1250, 300});
    Frame();
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    input.TouchUp(1).TouchUp(2);
    Frame(2);
}

TEST_F(MouseControllerTest, WhileZoomedAPanFollowsTheFingerUntilAnEdgeWouldComeInside) {
    // Spreading by 300 pixels reaches the top scale of 2, which leaves the most room to pan.
    Pinch(100, {300});
    ASSERT_EQ(Scale(), 2.f);
    const float startX = Board().Position().x;
    input.TouchDown(0, {700, 400});
    Frame();
    input.TouchMove(0, {500, 400});
    Frame();
    EXPECT_FLOAT_EQ(Board().Position().x, startX - 200) << "within bounds the board follows the finger";
    // Far enough that the right edge (the board's x + 2 × 497) would end left of the start right edge, 497.
    input.TouchMove(0, {186, 400});
    Frame();
    input.TouchUp(0);
    Frame(2);
    // By now the finger has gone 700 - 186 = 514 pixels left, but the board stops at x = -497,
    // where its right edge is -497 + 994 = 497.
    EXPECT_FLOAT_EQ(Board().Position().x + 2 * 497, 497);
    // The top anchor moves and scales with the board as its child, and here it sits on the board's
    // right edge.
    EXPECT_FLOAT_EQ(controller->BoardAnchorTop->Position().x, 497);
    EXPECT_EQ(controller->BoardCenter->Position(), Board().Position());
    EXPECT_EQ(Figures(), 0u) << "a pan never draws";
}

TEST_F(MouseControllerTest, PointersOutsideTheStartRectangleNeverDraw) {
    // Each point is one pixel beyond a side of the rectangle, which runs from x = 143 to 1137.
    const engine::Vector2 outside[] = {{142, 400}, {1138, 400}};
    for (engine::Vector2 point : outside) {
        input.TouchDown(0, point);
        Frame();
        input.TouchUp(0);
        Frame(2);
    }
    EXPECT_EQ(Figures(), 0u);
    input.TouchDown(0, {143, 400});
    Frame();
    input.TouchUp(0);
    Frame(2);
    EXPECT_EQ(Figures(), 1u) << "the start rectangle's edges are inside";
}

// The release happens where the board no longer takes pointers, so the controller must still end
// the drag there. If the 60 pixels or more already travelled were kept, the tap that follows would
// count as a drag and draw nothing.
TEST_F(MouseControllerTest, ADragReleasedOffTheStartRectangleDoesNotSpoilTheNextTap) {
    struct Case {
        const char* name;
        bool mouse;
        engine::Vector2 end;
    };
    const Case cases[] = {{"finger off the right", false, {1200, 400}},
                          {"finger off the left", false, {100, 400}},
                          {"mouse off the right", true, {1200, 400}}};
    for (const Case& c : cases) {
        sheet->Clear();
        for (engine::Vector2 point : {engine::Vector2(640, 400), engine::Vector2(700, 400), c.end}) {
            // The first point presses and the later ones move the same pointer, with one frame for
            // each.
            if (point == engine::Vector2(640, 400))
                c.mouse ? input.MouseDown(0, point) : input.TouchDown(0, point);
            else
                c.mouse ? input.MouseMove(point) : input.TouchMove(0, point);
            Frame();
        }
        c.mouse ? input.MouseUp(0) : input.TouchUp(0);
        Frame();
        ASSERT_EQ(Figures(), 0u) << c.name << ": a drag does not draw";
        // The tap follows at once, before the reporter's empty report.
        input.TouchDown(0, {640, 400});
        Frame();
        input.TouchUp(0);
        Frame(2);
        EXPECT_EQ(Figures(), 1u) << c.name << ": the next tap draws";
    }
}

// Lifting one finger turns a pinch into a pan, which must start from where the remaining finger
// is. The fingers end at y = 300 and y = 700, so a pan measured from the wrong one would throw the
// board 400 pixels up or down.
TEST_F(MouseControllerTest, AfterAPinchTheRemainingFingerPansFromWhereItIsAndTheNextTapDraws) {
    struct Case {
        const char* name;
        bool firstDownAlone;
        // 0: both lift in one frame, and no finger remains.
        int lifted;
        int remaining;
        engine::Vector2 remainingAt;
    };
    // The second finger spreads from 100 to 400 pixels away: scale 2, so the board can pan.
    const Case cases[] = {{"both down at once, the first stays", false, 2, 1, {640, 300}},
                          {"the first down alone, the second stays", true, 1, 2, {640, 700}},
                          {"both lift at once", false, 0, 0, {}}};
    for (const Case& c : cases) {
        sheet->Clear();
        controller->ResetSheetPosition();
        input.TouchDown(1, {640, 300});
        // The extra frame lets the controller see one finger on its own, as in a tap or pan,
        // before the second makes it a pinch.
        if (c.firstDownAlone)
            Frame();
        input.TouchDown(2, {640, 400});
        Frame();
        input.TouchMove(2, {640, 700});
        Frame();
        ASSERT_EQ(Scale(), 2.f) << c.name;
        c.lifted != 0 ? input.TouchUp(c.lifted) : input.TouchUp(1).TouchUp(2);
        Frame();
        if (c.remaining != 0) {
            // Taken after the frame that reports the lift, so only the 40-pixel move that follows
            // is measured.
            const engine::Vector3 before = Board().Position();
            input.TouchMove(c.remaining, c.remainingAt + engine::Vector2(-40, 0));
            Frame();
            EXPECT_NEAR(Board().Position().x, before.x - 40, 1e-3f) << c.name;
            EXPECT_NEAR(Board().Position().y, before.y, 1e-3f) << c.name << ": the board follows the finger, no jump";
            input.TouchUp(c.remaining);
            Frame();
        }
        EXPECT_EQ(Figures(), 0u) << c.name << ": a pinch and the finger left from it do not draw";
        // The tap starts right after the last lift was reported, with no idle frame for leftover
        // gesture state to clear in.
        input.TouchDown(0, {640, 400});
        Frame();
        input.TouchUp(0);
        Frame(2);
        EXPECT_EQ(Figures(), 1u) << c.name << ": the next tap draws";
    }
}

TEST_F(MouseControllerTest, AfterAResetTheNextReleaseDoesNotDrawAndTheBoardIsAtItsStart) {
    Pinch(100, {150});
    input.TouchDown(0, {640, 400});
    Frame();
    // The reset goes through the sheet, which must pass it on to the controller, and comes while
    // the finger is still down.
    sheet->ResetSheetPosition();
    EXPECT_EQ(Board().LocalScale(), engine::Vector3::One());
    EXPECT_EQ(Board().Position(), engine::Vector3::Zero());
    input.TouchUp(0);
    Frame(2);
    EXPECT_EQ(Figures(), 0u);
    input.TouchDown(0, {640, 400});
    Frame();
    input.TouchUp(0);
    Frame(2);
    EXPECT_EQ(Figures(), 1u) << "the reset spoils only the touch in progress";
}

TEST_F(MouseControllerTest, EveryReportThatIsNotIgnoredIsAnActionAndALockIgnoresThemAll) {
    input.TouchDown(0, {640, 400});
    Frame();
    input.TouchUp(0);
    // The three frames bring the lift, the empty report and then nothing: a resting pointer raises
    // no further actions.
    Frame(3);
    EXPECT_EQ(drawActions, 3) << "down, up and the empty report after it";
    EXPECT_EQ(Figures(), 1u);

    sheet->Lock();
    input.TouchDown(0, {700, 400});
    Frame();
    // The 300-pixel drag could neither draw nor pan at scale 1 in any case, so the unchanged
    // action count is what shows the lock at work.
    input.TouchMove(0, {700, 100});
    Frame();
    input.TouchUp(0);
    Frame(2);
    EXPECT_EQ(drawActions, 3);
    EXPECT_EQ(Figures(), 1u);
    EXPECT_EQ(Board().Position(), engine::Vector3::Zero());
}

TEST_F(MouseControllerTest, AColliderOverTheBoardKeepsTheTapAndTheMouseDrawsToo) {
    auto& control = engine::SceneObject::Create("Button").AddComponent<engine::BoxCollider>();
    // The button is centred at screen (740, 400) and covers x from 715 to 765, so the first click
    // hits it and the click at 540 reaches the board. Its z of -1 puts it in front.
    control.GetTransform().SetPosition({100, 0, -1});
    control.Size = {50, 50, 1};
    input.MouseDown(0, {740, 400});
    Frame();
    input.MouseUp(0);
    Frame(2);
    EXPECT_EQ(Figures(), 0u);
    input.MouseDown(0, {540, 400});
    Frame();
    input.MouseUp(0);
    Frame(2);
    EXPECT_EQ(Figures(), 1u);
}

} // namespace
} // namespace gridgami
