#include "engine/core/Log.h"
#include "tests/scenario/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

namespace gridgami {
namespace {

// The popup showcase played by the real desktop host: the script checks which object each pointer would
// press, the marks of the clicks and that the back key and the buttons close the top popup first.
using PopUpScenario = test::ScriptScenario;

TEST_F(PopUpScenario, EveryKindOpensAndClosesFromItsButtonsAndTheBackKeyWhileTheBackdropSwallowsTaps) {
    engine::LogCapture log;
    ASSERT_EQ(Play("popups.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
    for (const char* shot : {"popups-text", "popups-stack", "popups-pressed", "popups-image", "popups-end"}) {
        SCOPED_TRACE(shot);
        EXPECT_TRUE(
            testing::MatchesGolden(ReadPng(work / (std::string(shot) + ".png")), std::string("popups/") + shot));
    }
}

} // namespace
} // namespace gridgami
