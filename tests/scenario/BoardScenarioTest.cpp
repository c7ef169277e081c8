#include "engine/core/Log.h"
#include "tests/scenario/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

namespace gridgami {
namespace {

using BoardScenario = test::ScriptScenario;

TEST_F(BoardScenario, ScriptedTapsDrawAHeartOfSquaresOnTheFittedSheet) {
    engine::LogCapture log;
    ASSERT_EQ(PlayOnFreeDrawing("board-taps.txt"), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    const engine::Image shot = ReadPng(work / "board-taps.png");
    ASSERT_EQ(shot.Width(), 1280);
    ASSERT_EQ(shot.Height(), 800);
    // Independent of the golden: free drawing's first colour (White, F8F8F4) fills a tapped cell, while the cell
    // tapped twice shows the paper as an untouched one does.
    EXPECT_EQ(CellCentre(shot, 6, 7), engine::Color32(0xF8, 0xF8, 0xF4, 0xFF));
    EXPECT_EQ(CellCentre(shot, 12, 1), CellCentre(shot, 1, 1));
    EXPECT_NE(CellCentre(shot, 12, 1), CellCentre(shot, 6, 7));
    EXPECT_TRUE(testing::MatchesGolden(shot, "board/board-taps"));
}

} // namespace
} // namespace gridgami
