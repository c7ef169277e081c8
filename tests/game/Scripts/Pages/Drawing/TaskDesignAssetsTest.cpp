#include "game/Scripts/Pages/Drawing/DataManager.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"
#include "game/Scripts/Pages/Drawing/TaskDesign.h"
#include "tests/game/support/TaskPreview.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace gridgami {
namespace {

const std::filesystem::path TasksFolder = std::filesystem::path(GRIDGAMI_ASSETS_DIR) / "tasks";

std::filesystem::path DesignFile(GameTheme theme, int task) {
    const std::string name = ToLowerString(theme);
    return TasksFolder / name / ("task_" + name + "_" + std::to_string(task) + ".txt");
}

std::vector<GameTheme> Themes() {
    std::vector<GameTheme> themes;
    for (std::size_t index = 0; index < EnumNames<GameTheme>::Values.size(); ++index)
        themes.push_back(static_cast<GameTheme>(index));
    return themes;
}

TEST(TaskDesignAssets, EveryTaskParsesAndPaintsWithExactlyItsOfferedColours) {
    for (GameTheme theme : Themes()) {
        for (int task = 1; task <= TasksPerTheme; ++task) {
            const auto file = DesignFile(theme, task);
            const auto result = TaskDesign::ParseFile(file);
            if (const auto* error = std::get_if<TaskDesignError>(&result)) {
                ADD_FAILURE() << error->ToString();
                continue;
            }
            const TaskDesign& design = std::get<TaskDesign>(result);
            std::vector<GameColor> offered =
                DataManager::GamesColorsData.at({static_cast<std::int32_t>(theme), task - 1});
            std::sort(offered.begin(), offered.end());
            std::vector<std::string> offeredNames, usedNames;
            for (GameColor color : offered)
                offeredNames.push_back(ToString(color));
            for (GameColor color : design.Colors())
                usedNames.push_back(ToString(color));
            EXPECT_EQ(usedNames, offeredNames) << file.string() << " (" << design.Subject() << ")";
        }
    }
}

TEST(TaskDesignAssets, TheTasksFolderHoldsOnlyTheFiftyDesigns) {
    std::set<std::filesystem::path> expected;
    for (GameTheme theme : Themes()) {
        for (int task = 1; task <= TasksPerTheme; ++task)
            expected.insert(DesignFile(theme, task));
    }
    ASSERT_TRUE(std::filesystem::is_directory(TasksFolder)) << TasksFolder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TasksFolder)) {
        if (!entry.is_directory()) {
            EXPECT_TRUE(expected.contains(entry.path())) << "not a task design: " << entry.path();
        }
    }
}

// A manual aid: writes a contact sheet per theme for judging the designs by eye.
TEST(TaskDesignAssets, DISABLED_ContactSheet) {
    const char* folder = std::getenv("GRIDGAMI_CONTACT_SHEETS");
    const std::filesystem::path output = folder ? folder : ".";
    for (GameTheme theme : Themes()) {
        std::vector<TaskDesign> designs;
        for (int task = 1; task <= TasksPerTheme; ++task) {
            auto result = TaskDesign::ParseFile(DesignFile(theme, task));
            if (auto* design = std::get_if<TaskDesign>(&result))
                designs.push_back(std::move(*design));
        }
        const auto file = output / (ToLowerString(theme) + ".ppm");
        EXPECT_TRUE(testing::TaskPreview(designs, 24).WritePpm(file)) << file;
    }
}

TEST(TaskPreview, EachShapeCoversItsNamedCornerAndItsShareOfTheCell) {
    using enum GameFigure;
    struct Case {
        GameFigure Figure;
        double U;
        double V;
        double Area;
    };
    const double quarterDisc = 3.14159265358979 / 4;
    const Case cases[] = {
        {SmallSquare, 0.5, 0.5, 1.0},
        {SmallLeftTopTriangle, 0, 0, 0.5},
        {SmallRightTopTriangle, 1, 0, 0.5},
        {SmallRightBotTriangle, 1, 1, 0.5},
        {SmallLeftBotTriangle, 0, 1, 0.5},
        {SmallLeftTopSector, 0, 0, quarterDisc},
        {SmallRightTopSector, 1, 0, quarterDisc},
        {SmallRightBotSector, 1, 1, quarterDisc},
        {SmallLeftBotSector, 0, 1, quarterDisc},
    };
    const int steps = 200;
    for (const Case& c : cases) {
        const double inset = 0.02;
        const double u = c.U == 0 ? inset : c.U == 1 ? 1 - inset : c.U;
        const double v = c.V == 0 ? inset : c.V == 1 ? 1 - inset : c.V;
        EXPECT_TRUE(testing::TaskPreview::Covers(c.Figure, u, v)) << ToString(c.Figure);
        if (c.Figure != SmallSquare) {
            EXPECT_FALSE(testing::TaskPreview::Covers(c.Figure, 1 - u, 1 - v)) << ToString(c.Figure);
        }
        int covered = 0;
        for (int y = 0; y < steps; ++y) {
            for (int x = 0; x < steps; ++x)
                covered += testing::TaskPreview::Covers(c.Figure, (x + 0.5) / steps, (y + 0.5) / steps) ? 1 : 0;
        }
        EXPECT_NEAR(covered / double(steps * steps), c.Area, 0.01) << ToString(c.Figure);
    }
}

} // namespace
} // namespace gridgami
