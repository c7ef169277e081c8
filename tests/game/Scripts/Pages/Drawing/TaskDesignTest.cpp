/*
 * Tests the reader of task designs: a comment line naming the subject, then a grid of 12 rows by
 * 14 cells, each cell a shape letter and a colour letter, or two dots. DesignText builds such
 * texts and Parsed unwraps a result that should be a design. The tests cover the letters in both
 * directions, the layout variations that are accepted, and the exact position and wording of
 * errors, including a file that cannot be read.
 */
#include "game/Scripts/Pages/Drawing/TaskDesign.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gridgami {
namespace {

// A design text: twelve empty rows, with `rows` replacing the first ones.
std::string DesignText(const std::vector<std::string>& rows, std::string_view header = "# A test picture\n") {
    std::string text(header);
    const std::string empty = ".. .. .. .. .. .. .. .. .. .. .. .. .. ..";
    for (int row = 0; row < TaskDesign::Rows; ++row)
        text += (row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : empty) + "\n";
    return text;
}

// On an error the message is recorded first; std::get then throws std::bad_variant_access, so the
// test ends there with the reason already reported.
TaskDesign Parsed(const std::variant<TaskDesign, TaskDesignError>& result) {
    if (const auto* error = std::get_if<TaskDesignError>(&result))
        ADD_FAILURE() << error->ToString();
    return std::get<TaskDesign>(result);
}

// The case of the shape letter matters: A to D are the triangles and a to d the sectors for the
// same corners, so "AK" is a black left-top triangle and "aM" a mint left-top sector.
TEST(TaskDesign, ReadsEveryShapeAndColourCodeAtItsCell) {
    const std::string text = DesignText({
        "SW AK BG CP DB aM bN cL dY .. .. .. .. SO",
        ".. .. .. .. .. .. .. .. .. .. .. SE SR SI",
        ".. .. .. .. .. .. .. .. .. .. .. .. .. ..",
        ".. .. .. .. .. .. .. .. .. .. .. .. .. SH",
    });
    const TaskDesign design = Parsed(TaskDesign::Parse(text));
    EXPECT_EQ(design.Subject(), "A test picture");

    using enum GameFigure;
    struct Case {
        int Row;
        int Column;
        TaskDesign::Cell Cell;
    };
    const Case cases[] = {
        {0, 0, {SmallSquare, GameColor::White}},          {0, 1, {SmallLeftTopTriangle, GameColor::Black}},
        {0, 2, {SmallRightTopTriangle, GameColor::Gray}}, {0, 3, {SmallRightBotTriangle, GameColor::Purple}},
        {0, 4, {SmallLeftBotTriangle, GameColor::Blue}},  {0, 5, {SmallLeftTopSector, GameColor::Mint}},
        {0, 6, {SmallRightTopSector, GameColor::Green}},  {0, 7, {SmallRightBotSector, GameColor::Salat}},
        {0, 8, {SmallLeftBotSector, GameColor::Yellow}},  {0, 9, {None, GameColor::None}},
        {0, 13, {SmallSquare, GameColor::Orange}},        {1, 11, {SmallSquare, GameColor::Beige}},
        {1, 12, {SmallSquare, GameColor::Red}},           {1, 13, {SmallSquare, GameColor::Pink}},
        {3, 13, {SmallSquare, GameColor::Brown}},         {11, 13, {None, GameColor::None}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(design.At(c.Row, c.Column), c.Cell) << c.Row << ", " << c.Column;
    // Ten cells in the first row, three in the second and one in the fourth, each in a different
    // colour, so both counts are 14.
    EXPECT_EQ(design.FilledCount(), 14);
    EXPECT_EQ(design.Colors().size(), 14u);
    // Row 12 is one past the last and column -1 one before the first.
    EXPECT_THROW(design.At(12, 0), std::out_of_range);
    EXPECT_THROW(design.At(0, -1), std::out_of_range);
}

TEST(TaskDesign, CodesRoundTripThroughTheFormatLetters) {
    // Stopping one short leaves out None, the last value, which has no letter because an empty
    // cell is written as two dots.
    for (std::size_t index = 0; index + 1 < EnumNames<GameFigure>::Values.size(); ++index) {
        const auto figure = static_cast<GameFigure>(index);
        std::string row = ".. .. .. .. .. .. .. .. .. .. .. .. .. ..";
        row[0] = TaskDesign::FigureCode(figure);
        // A shape needs a colour beside it, since a half-empty cell is an error; any valid colour
        // letter would do.
        row[1] = 'R';
        EXPECT_EQ(Parsed(TaskDesign::Parse(DesignText({row}))).At(0, 0).Figure, figure) << row;
    }
    for (GameColor color : DrawableColors) {
        const std::string row =
            std::string("S") + TaskDesign::ColorCode(color) + " .. .. .. .. .. .. .. .. .. .. .. .. ..";
        EXPECT_EQ(Parsed(TaskDesign::Parse(DesignText({row}))).At(0, 0).Color, color) << row;
    }
    EXPECT_EQ(TaskDesign::FigureCode(GameFigure::None), '\0');
    EXPECT_EQ(TaskDesign::ColorCode(GameColor::None), '\0');
}

TEST(TaskDesign, AcceptsAByteOrderMarkLaterCommentsBlankLinesAndWindowsLineEnds) {
    std::string text = "\xEF\xBB\xBF# A boat\r\n# second comment\r\n\r\n";
    // Each row paints only its seventh cell, which makes 12 filled cells but a single entry in
    // Colors. The comment before the sixth row must not count as a row, and no carriage return may
    // end up in the last cell or the subject.
    for (int row = 0; row < TaskDesign::Rows; ++row)
        text += (row == 5 ? "# between rows\r\n" : "") + std::string(".. .. .. .. .. .. SB .. .. .. .. .. .. ..\r\n");
    const TaskDesign design = Parsed(TaskDesign::Parse(text));
    EXPECT_EQ(design.Subject(), "A boat");
    EXPECT_EQ(design.FilledCount(), 12);
    EXPECT_EQ(design.Colors(), std::vector<GameColor>{GameColor::Blue});
}

TEST(TaskDesign, ReportsMalformedDesignsWithLineAndColumn) {
    const std::string good = ".. .. .. .. .. .. .. .. .. .. .. .. .. ..";
    std::string thirteenRows = DesignText({});
    thirteenRows += good + "\n";
    std::string elevenRows = "# Short\n";
    for (int row = 0; row < 11; ++row)
        elevenRows += good + "\n";

    struct Case {
        std::string Name;
        std::string Text;
        int Line;
        int Column;
        std::string Fragment;
    };
    const Case cases[] = {
        {"too many rows", thirteenRows, 14, 1, "more than 12 grid rows"},
        {"too few rows", elevenRows, 13, 0, "expected 12 grid rows, found 11"},
        {"empty file", "", 0, 0, "empty design"},
        {"no subject", good + "\n", 1, 1, "comment naming the subject"},
        {"blank subject", "#  \n" + good + "\n", 1, 2, "must name the subject"},
        {"13 cells", DesignText({".. .. .. .. .. .. .. .. .. .. .. .. .."}), 2, 39,
         "expected 14 cells in the row, found 13"},
        {"15 cells", DesignText({good + " .."}), 2, 43, "more than 14 cells"},
        {"unknown shape", DesignText({".. .. .. XR .. .. .. .. .. .. .. .. .. .."}), 2, 10, "unknown shape 'X'"},
        {"unknown colour", DesignText({"", good, ".. .. .. .. .. .. .. SQ .. .. .. .. .. .."}), 4, 23,
         "unknown colour 'Q'"},
        {"lower-case colour", DesignText({"Sr .. .. .. .. .. .. .. .. .. .. .. .. .."}), 2, 2, "unknown colour 'r'"},
        {"half-empty cell", DesignText({".. S. .. .. .. .. .. .. .. .. .. .. .. .."}), 2, 5, "an empty cell is '..'"},
        {"three-character cell", DesignText({".. SRR .. .. .. .. .. .. .. .. .. .. .. .."}), 2, 6,
         "expected a space after the cell, found 'R'"},
        {"double space", DesignText({"..  .. .. .. .. .. .. .. .. .. .. .. .. .."}), 2, 4, "single space"},
        {"tab separator", DesignText({"..\t.. .. .. .. .. .. .. .. .. .. .. .. .."}), 2, 3, "found '\\x09'"},
        {"one-character cell", DesignText({".. .. .. .. .. .. .. .. .. .. .. .. .. S"}), 2, 40, "two characters"},
        {"trailing space", DesignText({good + " "}), 2, 42, "ends with a space"},
    };
    for (const Case& c : cases) {
        // The second argument only labels the text in error messages; the design itself comes from
        // c.Text.
        const auto result = TaskDesign::Parse(c.Text, "birds/task_birds_1.txt");
        const auto* error = std::get_if<TaskDesignError>(&result);
        // Must stop the test here, because the lines below read through the pointer.
        ASSERT_NE(error, nullptr) << c.Name << " was accepted";
        EXPECT_EQ(error->Line, c.Line) << c.Name << ": " << error->ToString();
        EXPECT_EQ(error->Column, c.Column) << c.Name << ": " << error->ToString();
        // Only a fragment is matched, so the rest of the wording can change without breaking the
        // test.
        EXPECT_NE(error->Reason.find(c.Fragment), std::string::npos) << c.Name << ": " << error->ToString();
        EXPECT_EQ(error->ToString(), "birds/task_birds_1.txt:" + std::to_string(c.Line) + ":" +
                                         std::to_string(c.Column) + ": " + error->Reason);
    }
}

TEST(TaskDesign, AnUnreadableFileIsAnErrorNamingIt) {
    // The capture has to exist before ParseFile runs, or the log entry checked at the end would be
    // missed.
    engine::LogCapture log;
    const auto result = TaskDesign::ParseFile("/nonexistent/task_none_1.txt");
    const auto* error = std::get_if<TaskDesignError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Source, "/nonexistent/task_none_1.txt");
    EXPECT_NE(error->Reason.find("cannot read"), std::string::npos);
    // A read failure is reported twice, in the returned error and in the log, and both name the
    // path.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/task_none_1.txt"));
}

} // namespace
} // namespace gridgami
