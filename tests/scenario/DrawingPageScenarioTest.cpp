/*
 * Plays a recorded script against the game and judges it by the files left in the work folder:
 * three screenshots compared with golden images, then the saved capture and its thumbnail. The
 * cell colours are read back from the capture itself, so they show what was saved and not just
 * what was on the screen.
 */
#include "engine/core/Log.h"
#include "tests/scenario/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace gridgami {
namespace {

using DrawingPageScenario = test::ScriptScenario;

const engine::Color32 White(0xF8, 0xF8, 0xF4, 0xFF);
const engine::Color32 Black(0x2B, 0x2B, 0x2B, 0xFF);
const engine::Color32 Mint(0x6F, 0xD6, 0xC2, 0xFF);

TEST_F(DrawingPageScenario, FreeDrawingInThreeColoursIsSavedAsOnePairOfTheDrawingAloneAndTheMainMenuFollows) {
    engine::LogCapture log;
    // Fatal, since everything below reads files that only a completed script leaves behind.
    ASSERT_EQ(Play("drawing-save.txt", "DrawingPage", "0"), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_TRUE(testing::MatchesGolden(ReadPng(work / "drawing-save-drawing.png"), "drawing/drawing-save-drawing"));
    EXPECT_TRUE(testing::MatchesGolden(ReadPng(work / "drawing-save-popup.png"), "drawing/drawing-save-popup"));
    EXPECT_TRUE(testing::MatchesGolden(ReadPng(work / "drawing-save-toast.png"), "drawing/drawing-save-toast"));

    const std::set<std::string> captures = FileNames(work / "data/capture");
    // Exactly one capture must exist before its name is taken from the set. Comparing the two sets
    // of names then proves that the thumbnail carries the same file name as the capture.
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(FileNames(work / "data/thumbs"), captures);
    const engine::Image capture = ReadPng(work / "data/capture" / *captures.begin());
    EXPECT_EQ(capture.Width(), 662);
    EXPECT_EQ(capture.Height(), 568);
    // The cells as drawn, the erased one as paper, and neither the question nor the hand over them.
    EXPECT_NE(CapturedCell(capture, 3, 6), White);
    // This colour has no constant here, so the check is that two cells share it and that it is not
    // paper.
    EXPECT_EQ(CapturedCell(capture, 3, 6), CapturedCell(capture, 10, 2));
    EXPECT_EQ(CapturedCell(capture, 4, 6), White);
    EXPECT_EQ(CapturedCell(capture, 5, 6), Black);
    EXPECT_EQ(CapturedCell(capture, 6, 6), Black);
    EXPECT_EQ(CapturedCell(capture, 7, 6), Mint);
    EXPECT_EQ(CapturedCell(capture, 8, 6), Mint);
    const engine::Image thumb = ReadPng(work / "data/thumbs" / *captures.begin());
    EXPECT_EQ(thumb.Width(), 200);
    EXPECT_EQ(thumb.Height(), 160);
}

} // namespace
} // namespace gridgami
