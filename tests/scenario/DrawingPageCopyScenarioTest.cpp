/*
 * Builds a tap script that copies one task design on the drawing page, plays it, and compares the
 * dumps and the screenshot with the design. Tap positions are not written down but worked out from
 * the scene and prefab files: FindObject sums positions along a path, OnScreen turns the sum into
 * pixels, and PageLayout gathers the places the script needs. CopyScript then turns the design
 * into taps, and the test wraps them in expectations, dumps and the answer "no" to the save
 * question.
 */
#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Pages/Drawing/EnumText.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"
#include "game/Scripts/Pages/Drawing/TaskDesign.h"
#include "tests/scenario/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace gridgami {
namespace {

using DrawingPageCopyScenario = test::ScriptScenario;

// The folder above the one that holds the main scene; designs, scenes and prefabs are all read
// from under it.
const std::filesystem::path Assets = std::filesystem::path(GRIDGAMI_MAIN_SCENE).parent_path().parent_path();

// The main scene at 1280 × 800: the page is fitted by 2/3 about the screen's centre.
constexpr float Fit = 2.f / 3;
constexpr float CentreX = 640;
constexpr float CentreY = 400;

// Parsing does not throw here: a missing or malformed file comes back as a discarded value, and
// the failure shows where that value is used.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// An object of a scene or prefab file by its path of names, and the sum of the positions along that path (nothing
// on the way is scaled); null when there is no such object.
const nlohmann::json* FindObject(const nlohmann::json& file, const std::string& path, engine::Vector2& position) {
    // Stays null for an empty path. On a failed search the position keeps the sum of the parts
    // found so far, so callers must look at the result first.
    const nlohmann::json* at = nullptr;
    const nlohmann::json* children = &file["objects"];
    position = {};
    std::istringstream names(path);
    std::string name;
    while (std::getline(names, name, '/')) {
        // Cleared for each name, so a path that breaks off halfway returns null and not the last
        // parent found.
        at = nullptr;
        // There is no early exit, so among siblings of the same name the last one wins.
        for (const nlohmann::json& child : *children)
            if (child.value("name", "") == name)
                at = &child;
        if (!at)
            return nullptr;
        // Positions are relative to the parent, hence the sum. An object without one adds nothing,
        // and the third coordinate is left out.
        if (at->contains("position"))
            position = position + engine::Vector2{(*at)["position"][0].get<float>(), (*at)["position"][1].get<float>()};
        // Static because the pointer to it outlives this pass of the loop. A leaf gets this empty
        // list, so any further name in the path finds nothing.
        static const nlohmann::json none = nlohmann::json::array();
        children = at->contains("children") ? &(*at)["children"] : &none;
    }
    return at;
}

// Returns a value, so it can use EXPECT but not ASSERT: an absent object is recorded as a failure
// and the partial sum is still returned.
engine::Vector2 DesignPosition(const nlohmann::json& file, const std::string& path) {
    engine::Vector2 position;
    EXPECT_NE(FindObject(file, path, position), nullptr) << "no " << path;
    return position;
}

// Design positions count from the screen's centre: (300, -150) becomes (640 + 200, 400 - 100) =
// (840, 300).
engine::Vector2 OnScreen(engine::Vector2 design) {
    return {CentreX + design.x * Fit, CentreY + design.y * Fit};
}

// Writes a script line with one decimal, such as "tap 840.0 300.0". The line break is included, so
// results can be joined directly.
std::string Tap(engine::Vector2 at) {
    std::ostringstream line;
    line.precision(1);
    line << std::fixed << "tap " << at.x << ' ' << at.y << '\n';
    return line.str();
}

// The page's places on the screen, read from the main scene and the save question's prefab.
struct PageLayout {
    // Keeps a reference to the scene, which must outlive the layout; the prefab is needed only
    // during construction.
    explicit PageLayout(const nlohmann::json& scene, const nlohmann::json& popup) : _scene(scene) {
        engine::Vector2 grid;
        const nlohmann::json* gridObject = FindObject(scene, "Root/DrawingPage/Content/ColorColumn/Colors/Grid", grid);
        EXPECT_NE(gridObject, nullptr);
        _firstColor = grid;
        // With no grid the loop runs over an empty array and the spacing stays 0, so construction
        // still finishes after the recorded failure.
        for (const nlohmann::json& component : gridObject ? (*gridObject)["components"] : nlohmann::json::array())
            if (component.value("type", "") == "GridLayout")
                _colorSpacing = component["fields"].value("cellHeight", 0.f);
        _board = DesignPosition(scene, "Root/DrawingPage/DrawingBoard");
        // The prefab's positions start at its own root, so the place in the scene where pop-ups
        // are put is added to them.
        No = OnScreen(DesignPosition(scene, "Root/DrawingPage/Content/PopUps") + DesignPosition(popup, "SavePopUp/No"));
        Done = OnScreen(DesignPosition(scene, "Root/DrawingPage/Content/Done"));
    }

    // The grid's own position is taken as the first button's; y grows upwards, so each further
    // button lies one cell height lower.
    engine::Vector2 ColorButton(std::size_t index) const {
        return OnScreen({_firstColor.x, _firstColor.y - _colorSpacing * static_cast<float>(index)});
    }
    engine::Vector2 FigureButton(GameFigure figure) const {
        return OnScreen(DesignPosition(_scene, "Root/DrawingPage/Content/Figures/" + ToString(figure)));
    }
    // The centre of sheet cell (h, v), counted from the lower left, with the board at its start.
    engine::Vector2 Cell(int h, int v) const {
        // Cells are 71 units apart and lie evenly about the board's centre: columns 6 and 7 are at
        // -35.5 and 35.5, and so are rows 5 and 6.
        return OnScreen({_board.x + (71 * h - 461.5f), _board.y + (71 * v - 390.5f)});
    }

    engine::Vector2 No;
    engine::Vector2 Done;

private:
    const nlohmann::json& _scene;
    engine::Vector2 _firstColor;
    float _colorSpacing = 0;
    engine::Vector2 _board;
};

// Copies the design as a child would: each colour of the column in turn, each shape in it, then its cells.
std::string CopyScript(const TaskDesign& design, const std::vector<GameColor>& column, const PageLayout& layout) {
    // The column must list the design's colours in the order of the buttons. Cells of a colour
    // missing from it get no tap, and the sheet's count of children would then fall short.
    std::string script;
    for (std::size_t i = 0; i < column.size(); ++i) {
        script += "# " + ToString(column[i]) + "\n" + Tap(layout.ColorButton(i));
        // Relies on None being the enumerator after the last real shape, so empty cells match no
        // pass.
        for (int f = 0; f < static_cast<int>(GameFigure::None); ++f) {
            const auto figure = static_cast<GameFigure>(f);
            std::string cells;
            for (int row = 0; row < TaskDesign::Rows; ++row)
                for (int h = 0; h < TaskDesign::Columns; ++h) {
                    const TaskDesign::Cell& cell = design.At(row, h);
                    if (cell.Figure == figure && cell.Color == column[i])
                        cells += Tap(layout.Cell(h, TaskDesign::Rows - 1 - row));
                }
            // The shape's button is tapped before its cells, and not at all when this colour has
            // no cell of that shape.
            if (!cells.empty())
                script += Tap(layout.FigureButton(figure)) + cells;
        }
    }
    return script;
}

// The sprites the colour buttons of a dumped column show, in order.
std::vector<std::string> ColumnSprites(const nlohmann::json& dump) {
    // A button without a SpriteWidget adds no entry, so the result would be shorter than the
    // column and fail the comparison.
    std::vector<std::string> sprites;
    for (const nlohmann::json& button : dump["objects"][0].value("children", nlohmann::json::array()))
        for (const nlohmann::json& component : button["components"])
            if (component.value("type", "") == "SpriteWidget")
                sprites.push_back(component["fields"].value("SpriteName", ""));
    return sprites;
}

TEST_F(DrawingPageCopyScenario, TheOwlCopiedCellByCellFromItsDesignMatchesItsGoldenAndNoWritesNothing) {
    auto parsed = TaskDesign::ParseFile(Assets / "tasks/birds/task_birds_3.txt");
    // The message is evaluated only when the assertion fails, which is when the variant does hold
    // the error.
    ASSERT_TRUE(std::holds_alternative<TaskDesign>(parsed)) << std::get<TaskDesignError>(parsed).ToString();
    const TaskDesign& design = std::get<TaskDesign>(parsed);
    const std::vector<GameColor> column{GameColor::Orange, GameColor::White, GameColor::Red};
    const nlohmann::json scene = ReadJson(Assets / "scenes/main.json");
    // The scene is a named variable because the layout goes on reading it for the shape buttons;
    // the prefab may be a temporary.
    const PageLayout layout(scene, ReadJson(Assets / "prefabs/SavePopUp.json"));

    // The order matters: the column is dumped before the first tap, and the sheet is dumped and
    // photographed before Done, once the sparkles that would spoil the golden have ended.
    const std::string script = "wait 3\n"
                               "expect active Root/DrawingPage/Content/TaskToDraw\n"
                               "expect inactive Root/DrawingPage/Content/ColorColumn/ArrowUp\n"
                               "expect inactive Root/DrawingPage/Content/ColorColumn/ArrowDown\n"
                               "dump column.json Root/DrawingPage/Content/ColorColumn/Colors/Grid\n" +
                               CopyScript(design, column, layout) +
                               "dump sheet.json Root/DrawingPage/DrawingBoard/Board/MainBackground/Sheet\n"
                               "# the finished copy's sparkles are over\n"
                               "wait 2.5\n"
                               "screenshot copy-owl.png\n"
                               "# Done asks whether to save; no leaves at once\n" +
                               Tap(layout.Done) + "wait 2 frames\n" + Tap(layout.No) +
                               "wait 4\n"
                               "expect active Root/MainMenuPage\n"
                               "expect inactive Root/DrawingPage\n";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before it is played.
    std::ofstream(work / "copy-owl.txt") << script;
    engine::LogCapture log;
    ASSERT_EQ(Play((work / "copy-owl.txt").c_str(), "DrawingPage", "1 Birds 3"), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error)) << "\n"
        << script;

    std::vector<std::string> expected;
    for (GameColor color : column)
        expected.push_back("cut_color_" + ToLowerString(color));
    // Also confirms the order in which CopyScript tapped the colour buttons.
    EXPECT_EQ(ColumnSprites(ReadJson(work / "column.json")), expected);
    const nlohmann::json sheet = ReadJson(work / "sheet.json")["objects"][0];
    // One child per filled cell: a tap that missed, or one that cleared a cell again, changes the
    // number.
    EXPECT_EQ(sheet.value("children", nlohmann::json::array()).size(), static_cast<std::size_t>(design.FilledCount()));

    const engine::Image shot = ReadPng(work / "copy-owl.png");
    const std::map<GameColor, engine::Color32> palette{{GameColor::Orange, {0xFF, 0x9A, 0x3C, 0xFF}},
                                                       {GameColor::White, {0xF8, 0xF8, 0xF4, 0xFF}},
                                                       {GameColor::Red, {0xE8, 0x45, 0x3C, 0xFF}}};
    for (int row = 0; row < TaskDesign::Rows; ++row)
        for (int h = 0; h < TaskDesign::Columns; ++h) {
            const TaskDesign::Cell& cell = design.At(row, h);
            // Squares alone are checked by colour at the cell's centre; the other shapes are left
            // to the golden. A square in a colour outside the palette makes at() throw.
            if (cell.Figure == GameFigure::SmallSquare) {
                EXPECT_EQ(CellCentre(shot, h, TaskDesign::Rows - 1 - row), palette.at(cell.Color))
                    << "row " << row << ", column " << h;
            }
        }
    EXPECT_TRUE(testing::MatchesGolden(shot, "drawing/copy-birds-3"));

    // Answering no must write nothing, so a folder that was not created and one that is empty both
    // pass.
    for (const char* folder : {"data/capture", "data/thumbs"})
        EXPECT_TRUE(!std::filesystem::exists(work / folder) || std::filesystem::is_empty(work / folder)) << folder;
}

} // namespace
} // namespace gridgami
