/*
 * Checks the task design files on disk against the tables and rules the game relies on. Themes and
 * DesignFile turn each theme and task number into a path, and TaskDesign::ParseFile reads it. The
 * tests then compare the colours used with those offered, look for stray files, and measure where
 * each picture sits on the grid.
 */
#include "game/Scripts/Pages/Drawing/DataManager.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"
#include "game/Scripts/Pages/Drawing/TaskDesign.h"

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

// Task numbers in file names start at 1, and the theme is in lower case in both folder and file:
// Aircraft, task 1 gives aircraft/task_aircraft_1.txt.
std::filesystem::path DesignFile(GameTheme theme, int task) {
    const std::string name = ToLowerString(theme);
    return TasksFolder / name / ("task_" + name + "_" + std::to_string(task) + ".txt");
}

// Every value of GameTheme counts as a real theme, so adding one calls for a full set of design
// files and colour entries.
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
            // A file that fails to parse is recorded and skipped, so one run lists them all.
            if (const auto* error = std::get_if<TaskDesignError>(&result)) {
                ADD_FAILURE() << error->ToString();
                continue;
            }
            const TaskDesign& design = std::get<TaskDesign>(result);
            // The colour table counts tasks from 0 and the files from 1, hence task - 1. The list
            // is copied because sorting must not reorder the table itself.
            std::vector<GameColor> offered =
                DataManager::GamesColorsData.at({static_cast<std::int32_t>(theme), task - 1});
            std::sort(offered.begin(), offered.end());
            std::vector<std::string> offeredNames, usedNames;
            for (GameColor color : offered)
                offeredNames.push_back(ToString(color));
            for (GameColor color : design.Colors())
                usedNames.push_back(ToString(color));
            // Both lists must match in order and length, so a colour offered but never painted
            // fails, as does one painted but not offered. Names are compared to make the failure
            // readable.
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
    // The directory iterator throws if the folder does not exist, so this is checked first.
    ASSERT_TRUE(std::filesystem::is_directory(TasksFolder)) << TasksFolder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TasksFolder)) {
        if (!entry.is_directory()) {
            // Only extra files are caught here; a missing one fails in the parsing test. Both
            // paths start from TasksFolder, so they compare equal as written.
            EXPECT_TRUE(expected.contains(entry.path())) << "not a task design: " << entry.path();
        }
    }
}

// A picture that hugs the sheet's edge looks cut off, and a small one is hard to copy cell by cell: each keeps an
// empty border one cell wide, spans at least two thirds of the sheet's height or width, and sits near the middle.
TEST(TaskDesignAssets, EveryDesignSitsInsideTheSheetWithAMarginAndFillsMostOfIt) {
    for (GameTheme theme : Themes()) {
        for (int task = 1; task <= TasksPerTheme; ++task) {
            const auto file = DesignFile(theme, task);
            const auto result = TaskDesign::ParseFile(file);
            ASSERT_TRUE(std::holds_alternative<TaskDesign>(result)) << file;
            const TaskDesign& design = std::get<TaskDesign>(result);
            // The bounds start inside out, so the first filled cell sets all four. With no filled
            // cell, bottom stays at -1, which the assertion after the loops catches.
            int top = TaskDesign::Rows, bottom = -1, left = TaskDesign::Columns, right = -1;
            for (int row = 0; row < TaskDesign::Rows; ++row) {
                for (int column = 0; column < TaskDesign::Columns; ++column) {
                    if (!design.At(row, column).IsEmpty()) {
                        top = std::min(top, row);
                        bottom = std::max(bottom, row);
                        left = std::min(left, column);
                        right = std::max(right, column);
                    }
                }
            }
            SCOPED_TRACE(file.string() + " (" + design.Subject() + ")");
            ASSERT_GE(bottom, 0) << "empty design";
            EXPECT_TRUE(top > 0 && left > 0 && bottom < TaskDesign::Rows - 1 && right < TaskDesign::Columns - 1)
                << "touches the edge: rows " << top << "-" << bottom << ", columns " << left << "-" << right;
            const int height = bottom - top + 1, width = right - left + 1;
            // Multiplying out avoids rounding: on 12 rows and 14 columns a picture needs 8 rows,
            // as 3 × 8 = 24, or 10 columns, as 3 × 9 = 27 falls short of 28.
            EXPECT_TRUE(3 * height >= 2 * TaskDesign::Rows || 3 * width >= 2 * TaskDesign::Columns)
                << "only " << width << " x " << height << " cells";
            // Twice the centre, so an odd span's half-cell centre stays an integer.
            EXPECT_LE(std::abs(top + bottom - (TaskDesign::Rows - 1)), 2) << "rows " << top << "-" << bottom;
            EXPECT_LE(std::abs(left + right - (TaskDesign::Columns - 1)), 2) << "columns " << left << "-" << right;
        }
    }
}

} // namespace
} // namespace gridgami
