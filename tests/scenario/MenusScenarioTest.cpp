/*
 * Plays stored scripts against the game and judges each run by its exit code, its log or the files
 * it leaves in the work folder. The screenshots and the JSON dump read back here are named by the
 * scripts under menus/, so renaming one means changing both places.
 */
#include "engine/core/Log.h"
#include "tests/scenario/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace gridgami {
namespace {

using MenusScenario = test::ScriptScenario;

TEST_F(MenusScenario, TheCopyPathLeadsFromTheStartPageThroughModeStripAndGridToTheDrawingPage) {
    engine::LogCapture log;
    ASSERT_EQ(Play("menus/copy-path.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    // An error in the log fails the test even when the script itself ran through.
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_TRUE(testing::MatchesGolden(ReadPng(work / "menus-main.png"), "menus/main"));
    EXPECT_TRUE(testing::MatchesGolden(ReadPng(work / "menus-mode.png"), "menus/mode"));
    EXPECT_TRUE(testing::MatchesGolden(ReadPng(work / "menus-strip.png"), "menus/strip"));
    EXPECT_TRUE(testing::MatchesGolden(ReadPng(work / "menus-grid.png"), "menus/grid"));
}

TEST_F(MenusScenario, TheBackKeyGoesUpOnePageAtATimeAndQuitsAtTheStartPage) {
    engine::LogCapture log;
    // The script's last line waits after the third back: the game has quit by then, so that line never runs.
    EXPECT_EQ(Play("menus/back-to-quit.txt"), 1);
    // The exit code alone does not tell why the script stopped, so the log must mention the quit
    // too.
    bool quit = false;
    for (const std::string& message : log.Messages(engine::LogLevel::Information))
        quit = quit || message.find("quit") != std::string::npos;
    EXPECT_TRUE(quit);
}

TEST_F(MenusScenario, TheGalleryShowsEveryDrawingTheBackKeyClosesTheQuestionAndYesDeletesBothFiles) {
    const std::filesystem::path data = work / "data";
    const engine::Color32 red(0xE8, 0x45, 0x3C, 0xFF), blue(0x3D, 0x7F, 0xE0, 0xFF), green(0x2F, 0xA8, 0x4F, 0xFF);
    WriteDrawing("screenshot100.png", red, red);
    WriteDrawing("screenshot200.png", blue, blue);
    WriteDrawing("screenshot300.png", green, green);
    engine::LogCapture log;
    ASSERT_EQ(Play("menus/gallery-delete.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_TRUE(testing::MatchesGolden(ReadPng(work / "menus-gallery-full.png"), "menus/gallery-full"));
    std::ifstream rest(work / "menus-gallery-rest.json");
    const nlohmann::json manager = nlohmann::json::parse(rest, nullptr, false)["objects"][0];
    ASSERT_TRUE(manager.is_object());
    // Searches direct children only and returns a copy, or an empty object when no child has the
    // name.
    const auto child = [&manager](std::string_view name) {
        for (const nlohmann::json& object : manager["children"])
            if (object.value("name", "") == name)
                return object;
        return nlohmann::json::object();
    };
    // An object without a position, such as the empty one for a missing child, counts as x = 0.
    const auto x = [](const nlohmann::json& object) { return object.value("position", nlohmann::json::array({0}))[0]; };
    const nlohmann::json strip = child("Strip");
    ASSERT_FALSE(strip["children"].empty());
    // Strip and Point share a parent, while the thumbnail's position is relative to Strip, so the
    // two are added before comparing: a strip at -300 with its first thumbnail at 300 matches a
    // point at 0.
    EXPECT_NEAR(x(strip).get<float>() + x(strip["children"][0]).get<float>(), x(child("Point")).get<float>(), 1e-3f)
        << "the first thumbnail rests on the correcting point";
    // The middle drawing is the one deleted, and it has to be gone from both folders while its
    // neighbours stay in both.
    const std::set<std::string> left{"screenshot100.png", "screenshot300.png"};
    EXPECT_EQ(FileNames(data / "capture"), left);
    EXPECT_EQ(FileNames(data / "thumbs"), left);
}

} // namespace
} // namespace gridgami
