#include "engine/core/Log.h"
#include "tests/scenario/ScriptScenario.h"

#include <gtest/gtest.h>
#include <string>

namespace gridgami {
namespace {

using MusicScenario = test::ScriptScenario;

// Three starts of the game on one data folder, each tapping the music button once: the button shows the state
// the last run left, the tap turns it over (the pressed look with it), and a visit to the mode menu keeps it.
TEST_F(MusicScenario, TheMusicButtonsStateOutlivesAQuitAndTheVisitOfAnotherPage) {
    const struct {
        const char* Before;
        const char* After;
    } runs[] = {{"music", "music_no"}, {"music_no", "music"}, {"music", "music_no"}};
    for (std::size_t run = 0; run < std::size(runs); ++run) {
        SCOPED_TRACE("start " + std::to_string(run + 1));
        engine::LogCapture log;
        ASSERT_EQ(Play("menus/music-toggle.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
        const struct {
            const char* Dump;
            std::string Sprite;
        } moments[] = {{"music-before.json", runs[run].Before},
                       {"music-after.json", runs[run].After},
                       {"music-back.json", runs[run].After}};
        for (const auto& moment : moments) {
            SCOPED_TRACE(moment.Dump);
            const nlohmann::json music = ReadDump(work / moment.Dump);
            EXPECT_EQ(Fields(music, "Music", "SpriteWidget").value("SpriteName", ""), moment.Sprite);
            EXPECT_EQ(Fields(music, "Music", "ImageButton").value("NormalSprite", ""), moment.Sprite);
            EXPECT_EQ(Fields(music, "Music", "ImageButton").value("PressedSprite", ""), moment.Sprite + "_pressed");
        }
    }
}

} // namespace
} // namespace gridgami
