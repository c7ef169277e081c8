#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/storage/FileSystem.h"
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

std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

void WritePair(const std::filesystem::path& data, const std::string& name, engine::Color32 colour) {
    engine::Image capture(662, 568);
    capture.Fill(colour);
    engine::Image thumb(200, 160);
    thumb.Fill(colour);
    std::filesystem::create_directories(data / "capture");
    std::filesystem::create_directories(data / "thumbs");
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(data / "capture" / name, engine::PngCodec::Encode(capture).Value()));
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(data / "thumbs" / name, engine::PngCodec::Encode(thumb).Value()));
}

TEST_F(MenusScenario, TheCopyPathLeadsFromTheStartPageThroughModeStripAndGridToTheDrawingPage) {
    engine::LogCapture log;
    ASSERT_EQ(Play("menus/copy-path.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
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
    bool quit = false;
    for (const std::string& message : log.Messages(engine::LogLevel::Information))
        quit = quit || message.find("quit") != std::string::npos;
    EXPECT_TRUE(quit);
}

TEST_F(MenusScenario, TheGalleryShowsEveryDrawingTheBackKeyClosesTheQuestionAndYesDeletesBothFiles) {
    const std::filesystem::path data = work / "data";
    WritePair(data, "screenshot100.png", engine::Color32(0xE8, 0x45, 0x3C, 0xFF));
    WritePair(data, "screenshot200.png", engine::Color32(0x3D, 0x7F, 0xE0, 0xFF));
    WritePair(data, "screenshot300.png", engine::Color32(0x2F, 0xA8, 0x4F, 0xFF));
    engine::LogCapture log;
    ASSERT_EQ(Play("menus/gallery-delete.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_TRUE(testing::MatchesGolden(ReadPng(work / "menus-gallery-full.png"), "menus/gallery-full"));
    std::ifstream rest(work / "menus-gallery-rest.json");
    const nlohmann::json manager = nlohmann::json::parse(rest, nullptr, false)["objects"][0];
    ASSERT_TRUE(manager.is_object());
    const auto child = [&manager](std::string_view name) {
        for (const nlohmann::json& object : manager["children"])
            if (object.value("name", "") == name)
                return object;
        return nlohmann::json::object();
    };
    const auto x = [](const nlohmann::json& object) { return object.value("position", nlohmann::json::array({0}))[0]; };
    const nlohmann::json strip = child("Strip");
    ASSERT_FALSE(strip["children"].empty());
    EXPECT_NEAR(x(strip).get<float>() + x(strip["children"][0]).get<float>(), x(child("Point")).get<float>(), 1e-3f)
        << "the first thumbnail rests on the correcting point";
    const std::set<std::string> left{"screenshot100.png", "screenshot300.png"};
    EXPECT_EQ(Names(data / "capture"), left);
    EXPECT_EQ(Names(data / "thumbs"), left);
}

} // namespace
} // namespace gridgami
