#include "engine/core/Log.h"
#include "tests/scenario/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace gridgami {
namespace {

// The buttons-and-popups showcase played by the real desktop host. The script itself checks which object each
// pointer would press, that holds fire and that early releases, drag-off, a second finger, focus loss, held keys
// and holds over a backdrop do not, and that the buttons and the back key close the top popup first; here its
// screenshots meet their golden images, and the marks it dumps at the end show every click happened exactly once.
using ShowcaseScenario = test::ScriptScenario;

// Mark name -> its label while active, "" while inactive.
std::map<std::string, std::string> ReadMarks(const std::filesystem::path& dump) {
    std::ifstream in(dump);
    const nlohmann::json marks = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, std::string> seen;
    if (marks.is_discarded())
        return seen;
    for (const nlohmann::json& mark : marks["objects"][0].value("children", nlohmann::json::array()))
        seen[mark.value("name", "")] =
            mark.value("active", true) ? mark["components"][0]["fields"].value("Text", "") : "";
    return seen;
}

TEST_F(ShowcaseScenario, HoldsFireOnlyWholeAndPopUpsCloseFromTheirButtonsAndTheBackKeyTopFirst) {
    engine::LogCapture log;
    ASSERT_EQ(Play("showcase.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
    for (const char* shot : {"popups-text", "popups-stack", "popups-pressed", "popups-image", "popups-end"}) {
        SCOPED_TRACE(shot);
        EXPECT_TRUE(
            testing::MatchesGolden(ReadPng(work / (std::string(shot) + ".png")), std::string("popups/") + shot));
    }
    for (const char* shot : {"buttons-banner-centre", "buttons-banner-top-left", "buttons-banner-bottom-right"}) {
        SCOPED_TRACE(shot);
        EXPECT_TRUE(
            testing::MatchesGolden(ReadPng(work / (std::string(shot) + ".png")), std::string("buttons/") + shot));
    }
    const std::map<std::string, std::string> expected = {
        {"guard.TopLeft", "guard.TopLeft"},
        {"guard.TopRight", "guard.TopRight"},
        {"guard.BottomLeft", ""},
        {"guard.BottomRight", ""},
        {"guard.Centre", ""},
        {"text.LaterButton", "text.LaterButton"},
        {"text.OkButton", "text.OkButton"},
        {"image.YesButton", "image.YesButton"},
        {"simple.YesButton", "simple.YesButton"},
        {"simple.CrossButton", "simple.CrossButton"},
        {"input.CancelButton", "input.CancelButton"},
    };
    EXPECT_EQ(ReadMarks(work / "showcase-marks.json"), expected);
}

// Both showcases follow a resize from 1280 x 800 to 1920 x 1080: the settings panel's clip and list and the
// progress bar lay out for the new screen, and the popups fit it, as when started at that size.
TEST_F(ShowcaseScenario, BothShowcasesLayOutAgainForAResizedScreen) {
    engine::LogCapture log;
    ASSERT_EQ(Play("showcase-resized.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
    for (const char* shot : {"settings-1280", "settings-1920", "popups-1920", "popups-text-1920"}) {
        SCOPED_TRACE(shot);
        EXPECT_TRUE(
            testing::MatchesGolden(ReadPng(work / (std::string(shot) + ".png")), std::string("showcase/") + shot));
    }
}

} // namespace
} // namespace gridgami
