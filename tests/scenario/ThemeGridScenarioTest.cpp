#include "engine/core/Log.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"
#include "tests/scenario/ScriptScenario.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace gridgami {
namespace {

using ThemeGridScenario = test::ScriptScenario;

TEST_F(ThemeGridScenario, TheStripSwipedByAFingerOrTheMouseRestsOnACardThatOpensItsThemesGrid) {
    engine::LogCapture log;
    ASSERT_EQ(Play("menus/theme-swipe.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    const struct {
        const char* Dump;
        std::string_view Theme;
    } swipes[] = {{"theme-swipe-touch.json", "Animals"}, {"theme-swipe-mouse.json", "Food"}};
    for (const auto& swipe : swipes) {
        SCOPED_TRACE(swipe.Dump);
        const nlohmann::json tasks = ReadDump(work / swipe.Dump);
        for (int task = 1; task <= TasksPerTheme; ++task) {
            const std::string cell = "Tasks/Task" + std::to_string(task);
            EXPECT_EQ(Fields(tasks, cell, "TaskButton").value("Theme", ""), swipe.Theme);
            EXPECT_EQ(Fields(tasks, cell, "SpriteWidget").value("Atlas", ""),
                      "Graphics/Atlases/Tasks_" + std::string(swipe.Theme) + "/Tasks_" + std::string(swipe.Theme));
        }
    }
}

// What the child sees is what the child is asked to copy: at 1280 × 800 the picture a task cell shows and the
// picture the drawing page then shows are the same design, sampled at the centres of its 14 × 12 cells.
constexpr int Columns = 14;
constexpr int Rows = 12;

std::vector<engine::Color32> CellSamples(const engine::Image& shot, float centreX, float centreY, float width,
                                         float height) {
    std::vector<engine::Color32> samples;
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            samples.push_back(shot.GetPixel(static_cast<int>(centreX + ((column + 0.5f) / Columns - 0.5f) * width),
                                            static_cast<int>(centreY + ((row + 0.5f) / Rows - 0.5f) * height)));
    return samples;
}

// The share of samples that agree, each channel within 40: the paper alone makes two pictures agree on about
// three quarters.
float Agreement(const std::vector<engine::Color32>& a, const std::vector<engine::Color32>& b) {
    int same = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        same += std::abs(a[i].r - b[i].r) <= 40 && std::abs(a[i].g - b[i].g) <= 40 && std::abs(a[i].b - b[i].b) <= 40;
    return static_cast<float>(same) / static_cast<float>(a.size());
}

// The task cells' centres in design units (3 over 2, 400 × 360 apart) and the picture's place in a cell: 260 ×
// 223 design units, 4.6 above the cell's centre.
constexpr std::array<std::array<float, 2>, TasksPerTheme> CellCentres{
    {{-400, 180}, {0, 180}, {400, 180}, {-400, -180}, {0, -180}}};

std::vector<engine::Color32> CellPicture(const engine::Image& grid, int task) {
    const auto [x, y] = CellCentres[task - 1];
    return CellSamples(grid, 640 + x * 2 / 3, 400 + (y + 4.6f) * 2 / 3, 260.f * 2 / 3, 222.9f * 2 / 3);
}

// The drawing page's picture to copy: 398 × 341 design units, on screen from (940, 548) to (1205, 775).
std::vector<engine::Color32> PictureToCopy(const engine::Image& page) {
    return CellSamples(page, 1072.5f, 661.5f, 398.f * 2 / 3, 341.f * 2 / 3);
}

// Every theme, reached on the strip by the arrow key, shows its five tasks; its first and its last cell each open
// the drawing page on the task of that cell's number, showing the picture the cell shows.
TEST_F(ThemeGridScenario, EveryThemesFirstAndLastCellOpenThePictureTheyShow) {
    const float design = 2.f / 3;
    const auto screen = [design](float x, float y) {
        return std::to_string(640 + x * design) + " " + std::to_string(400 + y * design);
    };
    std::string script = "wait 5\n# play, then copy a picture at design (-440, 0)\n"
                         "tap 640 266.7\nwait 1.5\ntap 346.7 400\nwait 1.5\n";
    const int cells[] = {1, TasksPerTheme};
    for (std::size_t theme = 0; theme < EnumNames<GameTheme>::Values.size(); ++theme) {
        const std::string name = ToString(static_cast<GameTheme>(theme));
        if (theme > 0)
            script += "key Right\nwait 0.8\n";
        script += "expect under 640 400 Root/MenuThemePage/Content/Manager/Strip/item_" + name + "\n" +
                  "tap 640 400\nwait 1.5\nexpect active Root/MenuTaskPage\n" + "screenshot grid-" + name + ".png\n" +
                  "dump grid-" + name + ".json Root/MenuTaskPage/Content/Tasks\n";
        for (int task : cells) {
            const auto [x, y] = CellCentres[task - 1];
            const std::string shot = "task-" + name + "-" + std::to_string(task);
            script += "tap " + screen(x, y) + "\nwait 4\nexpect active Root/DrawingPage\n" + "screenshot " + shot +
                      ".png\ndump " + shot + ".json Root/DrawingPage/Content/TaskToDraw\n" +
                      "back\nwait 2\nexpect active Root/MenuTaskPage\n";
        }
        script += "back\nwait 1.5\nexpect active Root/MenuThemePage\n";
    }
    engine::LogCapture log;
    ASSERT_EQ(PlayOnMainScene("theme-grid.txt", script), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));

    for (std::size_t theme = 0; theme < EnumNames<GameTheme>::Values.size(); ++theme) {
        const std::string name = ToString(static_cast<GameTheme>(theme));
        const std::string lower = ToLowerString(static_cast<GameTheme>(theme));
        SCOPED_TRACE(name);
        const nlohmann::json grid = ReadDump(work / ("grid-" + name + ".json"));
        for (int task = 1; task <= TasksPerTheme; ++task) {
            const nlohmann::json button = Fields(grid, "Tasks/Task" + std::to_string(task), "TaskButton");
            EXPECT_EQ(button.value("Theme", ""), name);
            EXPECT_EQ(button.value("TaskNumber", 0), task);
        }
        const engine::Image gridShot = ReadPng(work / ("grid-" + name + ".png"));
        for (int task : cells) {
            SCOPED_TRACE("cell " + std::to_string(task));
            const std::string shot = "task-" + name + "-" + std::to_string(task);
            EXPECT_EQ(Fields(ReadDump(work / (shot + ".json")), "TaskToDraw", "TextureWidget").value("Texture", ""),
                      "Graphics/Tasks/" + lower + "/task_" + lower + "_" + std::to_string(task));
            const std::vector<engine::Color32> opened = PictureToCopy(ReadPng(work / (shot + ".png")));
            std::array<float, TasksPerTheme> agreement{};
            for (int other = 1; other <= TasksPerTheme; ++other)
                agreement[other - 1] = Agreement(CellPicture(gridShot, other), opened);
            EXPECT_GE(agreement[task - 1], 0.85f) << ::testing::PrintToString(agreement);
            // The picture opened is the tapped cell's, not another cell's.
            const auto best = std::max_element(agreement.begin(), agreement.end());
            EXPECT_EQ(best - agreement.begin() + 1, task) << ::testing::PrintToString(agreement);
        }
    }
}

} // namespace
} // namespace gridgami
