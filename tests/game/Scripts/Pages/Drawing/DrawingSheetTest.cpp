/*
 * Feeds screen points to a drawing sheet and checks the figures, sprites, sounds and change
 * notices that follow. A point is turned into a cell, and the sheet's mode, shape and colour
 * decide what happens there. The active cell is remembered between points, so a cell acts once
 * until the pointer leaves it or the indexes are reset. Most tests go through Tap, which makes
 * that reset, and read the result back through Cells, which works from the sprites and not from
 * the sheet's own indexes.
 */
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"

#include "engine/core/Log.h"
#include "tests/game/Scripts/Pages/Drawing/DrawingFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace gridgami {
namespace {

const std::string Place(MediaPlayer::PlaceShapeSound);
const std::string Erase(MediaPlayer::EraseSound);

// The sheet lies at the world origin, so sheet-local (x, y) is screen (640 + x, 400 + y).
class DrawingSheetTest : public test::DrawingFixture {
protected:
    DrawingSheetTest() : sheet(engine::SceneObject::Create("Sheet").AddComponent<DrawingSheet>()) {
        // Tests start with a red square in drawing mode unless they set something else.
        sheet.SetFigureType(GameFigure::SmallSquare);
        sheet.SetFigureColor(GameColor::Red);
        sheet.SetMode(GameMode::Drawing);
    }

    // One tap as the board delivers it: the point, then the reset of the active cell at release.
    void Tap(float localX, float localY) {
        sheet.ProceedMousePosition({CentreX + localX, CentreY + localY, 0});
        sheet.ActiveCellIndexH = sheet.ActiveCellIndexV = -1;
    }
    // Aims at the middle of a cell. The sheet's lower left corner is at (-497, -426) and a cell is
    // 71 wide and high, so cell (3, 4) is tapped at (-248.5, -106.5).
    void TapCell(int h, int v) { Tap(-497 + 71 * h + 35.5f, -426 + 71 * v + 35.5f); }

    // The figures as "h,v:sprite name", from their sprites' positions, with a check that each sprite is a
    // child of the sheet.
    std::vector<std::string> Cells() const {
        std::vector<std::string> cells;
        for (const Figure& figure : sheet.Figures()) {
            const widgets::SpriteWidget* sprite = figure.Sprite().Get();
            EXPECT_NE(sprite, nullptr);
            if (!sprite)
                continue;
            EXPECT_EQ(sprite->GetSceneObject().Parent(), &sheet.GetSceneObject());
            const engine::Vector3 p = sprite->GetTransform().LocalPosition();
            // The centre of cell (0, 0) is at (-461.5, -390.5), half a cell in from the corner.
            // The cast drops fractions, so a sprite slightly off its centre still yields an index;
            // the exact comparison below is what catches it.
            const int h = static_cast<int>((p.x + 461.5f) / 71);
            const int v = static_cast<int>((p.y + 390.5f) / 71);
            EXPECT_EQ(p, engine::Vector3(-461.5f + 71 * h, -390.5f + 71 * v, 0));
            cells.push_back(std::to_string(h) + "," + std::to_string(v) + ":" + sprite->SpriteName);
        }
        // A sprite left behind by a removed figure would show up as an extra child.
        EXPECT_EQ(sheet.GetSceneObject().ChildCount(), cells.size());
        return cells;
    }
    using CellList = std::vector<std::string>;
    using Sounds = std::vector<std::string>;

    DrawingSheet& sheet;
};

TEST_F(DrawingSheetTest, APointMapsToItsCellWithTheSheetEdgesHalfOpen) {
    struct Case {
        float x, y;
        const char* cell;
    };
    // The index is the distance from the lower left corner divided by 71, rounded down: (0, 0)
    // gives 497 / 71 = 7 and 426 / 71 = 6. The left and bottom edges belong to the sheet; 497
    // would be column 14 and lies outside. At -497.1 the quotient is just below zero, and dropping
    // its fraction instead of rounding down would wrongly give column 0.
    const Case cases[] = {
        {-497, -426, "0,0"}, {496.9f, 425.9f, "13,11"}, {-426, -355, "1,1"},   {-426.1f, -355.1f, "0,0"}, {0, 0, "7,6"},
        {497, 0, nullptr},   {0, 426, nullptr},         {-497.1f, 0, nullptr}, {0, -426.1f, nullptr},
    };
    for (const Case& c : cases) {
        // Several points fall in the same cell, and a figure left from an earlier case would be
        // toggled off instead of placed.
        sheet.Clear();
        TakeSounds();
        Tap(c.x, c.y);
        const std::string where = std::to_string(c.x) + "," + std::to_string(c.y);
        if (c.cell) {
            EXPECT_EQ(Cells(), CellList{std::string(c.cell) + ":mask_square_red"}) << where;
            EXPECT_EQ(TakeSounds(), Sounds{Place}) << where;
        } else {
            EXPECT_TRUE(sheet.IsEmpty()) << where;
            EXPECT_EQ(TakeSounds(), Sounds{}) << where;
        }
    }
}

TEST_F(DrawingSheetTest, ATapTogglesOffTheSameShapeAndColourAndReplacesAnyOther) {
    struct Step {
        GameMode mode;
        GameFigure figure;
        GameColor color;
        CellList after;
        Sounds sounds;
    };
    // The steps build on each other in one cell. Toggling off still plays the placing sound, and
    // erasing plays its sound even when the cell is already empty; mode None is silent.
    const Step steps[] = {
        {GameMode::Drawing, GameFigure::SmallSquare, GameColor::Red, {"3,4:mask_square_red"}, {Place}},
        {GameMode::Drawing, GameFigure::SmallSquare, GameColor::Red, {}, {Place}},
        {GameMode::Drawing, GameFigure::SmallSquare, GameColor::Salat, {"3,4:mask_square_salat"}, {Place}},
        {GameMode::Drawing, GameFigure::SmallSquare, GameColor::Blue, {"3,4:mask_square_blue"}, {Place}},
        {GameMode::Drawing, GameFigure::SmallLeftTopTriangle, GameColor::Blue, {"3,4:mask_triangle_4_blue"}, {Place}},
        {GameMode::Erasing, GameFigure::SmallLeftTopTriangle, GameColor::Blue, {}, {Erase}},
        {GameMode::Erasing, GameFigure::SmallSquare, GameColor::Blue, {}, {Erase}},
        {GameMode::None, GameFigure::SmallSquare, GameColor::Blue, {}, {}},
    };
    for (const Step& step : steps) {
        sheet.SetMode(step.mode);
        sheet.SetFigureType(step.figure);
        sheet.SetFigureColor(step.color);
        TapCell(3, 4);
        EXPECT_EQ(Cells(), step.after) << ToString(step.mode) << " " << ToString(step.figure);
        EXPECT_EQ(TakeSounds(), step.sounds) << ToString(step.mode) << " " << ToString(step.figure);
        EXPECT_EQ(sheet.ActiveCellIndexH, -1);
    }
}

TEST_F(DrawingSheetTest, ACellActsOnceUntilTheActiveCellIsReset) {
    const engine::Vector3 point{CentreX + 10, CentreY + 10, 0};
    sheet.ProceedMousePosition(point);
    // (10, 10) and (30, 30) both lie in cell (7, 6), which spans 0 to 71 both ways.
    sheet.ProceedMousePosition(point + engine::Vector3(20, 20, 0));
    EXPECT_EQ(Cells(), CellList{"7,6:mask_square_red"}) << "a second point in the cell would have toggled it off";
    EXPECT_EQ(TakeSounds(), Sounds{Place});
    EXPECT_EQ(sheet.ActiveCellIndexH, 7);
    EXPECT_EQ(sheet.ActiveCellIndexV, 6);

    // Local x is now 81, and (81 + 497) / 71 = 8.1, so the point is in column 8.
    sheet.ProceedMousePosition(point + engine::Vector3(71, 0, 0));
    EXPECT_EQ(Cells(), (CellList{"7,6:mask_square_red", "8,6:mask_square_red"})) << "another cell acts at once";
    // Back in cell (7, 6), the square there is toggled off and the one in (8, 6) remains.
    sheet.ProceedMousePosition(point);
    EXPECT_EQ(Cells().size(), 1u) << "leaving a cell makes it new again";

    sheet.SetMode(GameMode::None);
    // Local (-400, -400) is 97 and 26 from the corner, which gives column 1 and row 0.
    sheet.ProceedMousePosition({CentreX - 400, CentreY - 400, 0});
    EXPECT_EQ(sheet.ActiveCellIndexH, 1) << "mode None still records the cell";
    EXPECT_EQ(sheet.ActiveCellIndexV, 0);
}

TEST_F(DrawingSheetTest, ThePointFollowsTheSheetsTransform) {
    engine::SceneObject& board = engine::SceneObject::Create("Board");
    // The sheet is attached before the board is scaled and moved, so it takes on both changes.
    sheet.GetSceneObject().SetParent(&board, false);
    board.GetTransform().SetLocalScale({2, 2, 1});
    board.GetTransform().SetPosition({100, 0, 0});
    // Local (35.5, 35.5), the centre of cell (7, 6), is at world (171, 71).
    sheet.ProceedMousePosition({CentreX + 171, CentreY + 71, 0});
    EXPECT_EQ(Cells(), CellList{"7,6:mask_square_red"});
}

TEST_F(DrawingSheetTest, ClearEmptiesTheSheetSilently) {
    // One tap in each of the 14 columns. The row wraps at 12, so columns 12 and 13 use rows 0 and
    // 1, and no cell is tapped twice.
    for (int h = 0; h < DrawingSheet::CellCountH; ++h)
        TapCell(h, h % DrawingSheet::CellCountV);
    ASSERT_EQ(Cells().size(), 14u);
    TakeSounds();
    sheet.Clear();
    EXPECT_TRUE(sheet.IsEmpty());
    EXPECT_EQ(sheet.GetSceneObject().ChildCount(), 0u) << "sprites go at once, not at the end of the frame";
    EXPECT_EQ(TakeSounds(), Sounds{});
}

TEST_F(DrawingSheetTest, WithoutAShapeOrColourNothingIsPlacedAndNothingIsLost) {
    // Occupying the cell first shows that an incomplete choice neither replaces nor toggles off
    // what is there.
    TapCell(2, 2);
    engine::LogCapture log;
    const std::pair<GameFigure, GameColor> cases[] = {{GameFigure::None, GameColor::Red},
                                                      {GameFigure::SmallSquare, GameColor::None}};
    for (const auto& [figure, color] : cases) {
        sheet.SetFigureType(figure);
        sheet.SetFigureColor(color);
        TapCell(2, 2);
        EXPECT_EQ(Cells(), CellList{"2,2:mask_square_red"});
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no shape or colour"));
}

TEST(FigureFootprint, NeighbouringCellsNeverOverlap) {
    // The footprint is worked out from the cell alone, so no sprite is needed.
    const Figure figure(nullptr, 3, 4, GameFigure::SmallSquare, GameColor::Red);
    EXPECT_EQ(figure.CenterCoordInCells(), engine::Vector2(3.5f, 4.5f));
    EXPECT_EQ(Figure::CalculateBorder(3, 4, GameFigure::SmallRightBotSector), engine::Rect(3, 4, 1, 1));
    struct Case {
        int h, v;
        bool overlaps;
    };
    // Neighbours share an edge, and (4, 5) shares a corner. Touching must not count as
    // overlapping, or adjacent cells would push each other out.
    const Case cases[] = {{3, 4, true}, {2, 4, false}, {4, 4, false}, {3, 3, false}, {3, 5, false}, {4, 5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(figure.Overlaps(Figure::CalculateBorder(c.h, c.v, GameFigure::None)), c.overlaps)
            << c.h << "," << c.v;
}

TEST_F(DrawingSheetTest, ChangedIsRaisedOnceForEachActionThatChangedTheFiguresAndNeverOtherwise) {
    int changes = 0;
    sheet.Changed.Add([&] { ++changes; });
    struct Case {
        const char* What;
        std::function<void()> Act;
        int Changes;
    };
    // The cases run in order on one sheet, and each starts from what the one before left: figures,
    // mode and colour.
    const Case cases[] = {
        {"a placed square", [&] { TapCell(2, 2); }, 1},
        {"two points in that cell before the release",
         [&] {
             // This point toggles off the square placed in the first case. TapCell then hits the
             // cell while it is still active and does nothing, so there is one change and the cell
             // ends up empty.
             sheet.ProceedMousePosition({CentreX - 497 + 71 * 2 + 35.5f, CentreY - 426 + 71 * 2 + 35.5f, 0});
             TapCell(2, 2);
         },
         1},
        {"a square replaced by another colour",
         [&] {
             // The cell is empty, so this places a red square; the blue one then replaces it. A
             // replacement is one change, not a removal plus a placement.
             TapCell(2, 2);
             sheet.SetFigureColor(GameColor::Blue);
             TapCell(2, 2);
         },
         2},
        {"toggled off", [&] { TapCell(2, 2); }, 1},
        {"an empty cell erased",
         [&] {
             sheet.SetMode(GameMode::Erasing);
             TapCell(5, 5);
         },
         0},
        {"a tap in mode None",
         [&] {
             sheet.SetMode(GameMode::None);
             TapCell(6, 6);
         },
         0},
        {"a point off the sheet",
         [&] {
             // Local x 600 is past the right edge at 497.
             sheet.SetMode(GameMode::Drawing);
             Tap(600, 0);
         },
         0},
        {"an empty sheet cleared", [&] { sheet.Clear(); }, 0},
        {"a shape erased",
         [&] {
             TapCell(3, 3);
             sheet.SetMode(GameMode::Erasing);
             TapCell(3, 3);
         },
         2},
        {"a sheet with shapes cleared",
         [&] {
             // Two placements and one notice for the clearing, however many shapes it removes.
             sheet.SetMode(GameMode::Drawing);
             TapCell(4, 4);
             TapCell(5, 4);
             sheet.Clear();
         },
         3},
    };
    for (const Case& c : cases) {
        // Reset before each action, so that a case counts its own notices and not the running
        // total.
        changes = 0;
        c.Act();
        EXPECT_EQ(changes, c.Changes) << c.What;
    }
}

} // namespace
} // namespace gridgami
