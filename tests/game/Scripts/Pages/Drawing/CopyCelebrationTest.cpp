/*
 * Checks the comparison of a finished sheet with a task design. A small design is parsed from
 * text, sheets are put together from plain cell lists, and each row of the table changes one thing
 * that must break the match. The design counts rows from the top and the sheet from the bottom, so
 * the rows have to be flipped on the way.
 */
#include "game/Scripts/Pages/Drawing/CopyCelebration.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace gridgami {
namespace {

// Three cells: a red square and a blue sector on the second row from the top, a red triangle under them.
TaskDesign SmallDesign() {
    // The text is a title line, then one line for each row, top row first, with two-character
    // cells parted by spaces. The first character gives the shape and the second the colour, and
    // ".." is an empty cell.
    std::string text = "# Three cells\n";
    for (int row = 0; row < TaskDesign::Rows; ++row) {
        std::string line;
        for (int column = 0; column < TaskDesign::Columns; ++column) {
            std::string cell = "..";
            if (row == 1 && column == 2)
                cell = "SR";
            else if (row == 1 && column == 3)
                cell = "cB";
            else if (row == 2 && column == 2)
                cell = "AR";
            line += (column ? " " : "") + cell;
        }
        text += line + "\n";
    }
    auto parsed = TaskDesign::Parse(text, "small");
    EXPECT_TRUE(std::holds_alternative<TaskDesign>(parsed));
    // If the parse failed, std::get throws and ends the test here.
    return std::get<TaskDesign>(std::move(parsed));
}

// H counts columns from the left and V rows from the bottom, as on the sheet.
struct Placed {
    int H, V;
    GameFigure Figure;
    GameColor Color;
};

std::vector<Figure> Figures(const std::vector<Placed>& placed) {
    std::vector<Figure> figures;
    // The sprite references are empty, so a match has to be decided from cell, shape and colour
    // alone.
    for (const Placed& p : placed)
        figures.emplace_back(engine::Ref<widgets::SpriteWidget>(), p.H, p.V, p.Figure, p.Color);
    return figures;
}

TEST(CopyCelebration, OnlyEveryCellOfTheDesignInItsShapeAndColourAndNothingElseMatches) {
    const TaskDesign design = SmallDesign();
    // Row 1 from the top is sheet row 10 from the bottom; row 2 is sheet row 9.
    const Placed square{2, 10, GameFigure::SmallSquare, GameColor::Red};
    const Placed sector{3, 10, GameFigure::SmallRightBotSector, GameColor::Blue};
    const Placed triangle{2, 9, GameFigure::SmallLeftTopTriangle, GameColor::Red};
    struct Case {
        const char* What;
        std::vector<Placed> Sheet;
        bool Matches;
    };
    const Case cases[] = {
        {"the design, in any order", {triangle, square, sector}, true},
        {"an empty sheet", {}, false},
        {"one cell missing", {square, sector}, false},
        {"one cell more", {square, sector, triangle, {7, 5, GameFigure::SmallSquare, GameColor::Red}}, false},
        {"a cell in another colour",
         {square, {3, 10, GameFigure::SmallRightBotSector, GameColor::Red}, triangle},
         false},
        {"a cell in another shape", {square, sector, {2, 9, GameFigure::SmallRightTopTriangle, GameColor::Red}}, false},
        {"the design upside down",
         {{2, 1, GameFigure::SmallSquare, GameColor::Red},
          {3, 1, GameFigure::SmallRightBotSector, GameColor::Blue},
          {2, 2, GameFigure::SmallLeftTopTriangle, GameColor::Red}},
         false},
        {"as many shapes, one in the wrong cell",
         {square, sector, {4, 9, GameFigure::SmallLeftTopTriangle, GameColor::Red}},
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyCelebration::Matches(design, Figures(c.Sheet)), c.Matches) << c.What;
}

} // namespace
} // namespace gridgami
