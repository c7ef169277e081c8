#include "engine/core/Log.h"
#include "tests/scenario/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace gridgami::test {
namespace {

class StripScenario : public ScriptScenario {
protected:
    int PlayAt(const char* script, int width, int height) {
        return PlayFile(std::filesystem::path(GRIDGAMI_SCENES_DIR) / "strip" / script,
                        {.Width = width, .Height = height});
    }
};

// A dozen theme cards on the strip: swiped by a finger and by the mouse, stepped by the wheel and the arrow keys,
// then the screen resized. The resized run ends where a run started at the new size does (the item under the
// centre is checked by the scripts), pixel for pixel: what was drawn before does not change how a quad is drawn.
TEST_F(StripScenario, TheRowFollowsTouchMouseWheelAndKeysAndAResize) {
    engine::LogCapture log;
    ASSERT_EQ(PlayAt("strip.txt", 1280, 800), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    ASSERT_EQ(PlayAt("strip-1920.txt", 1920, 1080), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    struct Shot {
        const char* File;
        const char* Golden;
        int Width;
    };
    const Shot shots[] = {{"strip-start", "strip-start", 1280},
                          {"strip-1280", "strip-1280", 1280},
                          {"strip-1920", "strip-1920", 1920},
                          {"strip-1920-direct", "strip-1920", 1920}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.File);
        const engine::Image image = ReadPng(work.Path() / (std::string(shot.File) + ".png"));
        ASSERT_EQ(image.Width(), shot.Width);
        EXPECT_TRUE(testing::MatchesGolden(image, std::string("strip/") + shot.Golden));
    }
}

} // namespace
} // namespace gridgami::test
