#include "engine/core/Log.h"
#include "tests/scenario/support/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

namespace gridgami {
namespace {

// The board scene played by the real desktop host, headless, with a session script of taps.
using BoardScenario = testing::ScriptScenario;

// Screen centre of sheet cell (h, v) at 1280 × 800, where the board is fitted by 2/3.
engine::Color32 CellCentre(const engine::Image& shot, int h, int v) {
    return shot.GetPixel(static_cast<int>(640 + (71 * h - 461.5f) * 2 / 3),
                         static_cast<int>(400 + (71 * v - 390.5f) * 2 / 3));
}

TEST_F(BoardScenario, ScriptedTapsDrawAHeartOfSquaresOnTheFittedSheet) {
    engine::LogCapture log;
    ASSERT_EQ(Play("board-taps.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    const engine::Image shot = ReadPng(work / "board-taps.png");
    ASSERT_EQ(shot.Width(), 1280);
    ASSERT_EQ(shot.Height(), 800);
    // Independent of the golden: the starter's first colour (White, F8F8F4) fills a tapped cell, while the cell
    // tapped twice shows the paper as an untouched one does.
    EXPECT_EQ(CellCentre(shot, 6, 7), engine::Color32(0xF8, 0xF8, 0xF4, 0xFF));
    EXPECT_EQ(CellCentre(shot, 12, 1), CellCentre(shot, 1, 1));
    EXPECT_NE(CellCentre(shot, 12, 1), CellCentre(shot, 6, 7));
    EXPECT_TRUE(testing::MatchesGolden(shot, "board/board-taps"));
}

} // namespace
} // namespace gridgami
