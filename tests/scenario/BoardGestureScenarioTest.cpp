/*
 * Plays two prepared pointer scripts on the free-drawing page and checks that a drag or pinch does
 * not keep the next tap from drawing. Each test first requires the run to return 0, printing the
 * logged errors if it does not, and then reads the screenshot or dump left in the work folder. A
 * cell counts as drawn when its pixel has exactly the colour Drawn.
 */
#include "engine/core/Log.h"
#include "tests/scenario/ScriptScenario.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gridgami {
namespace {

using BoardGestureScenario = test::ScriptScenario;

// Free drawing's first colour, White, fills a tapped cell.
const engine::Color32 Drawn(0xF8, 0xF8, 0xF4, 0xFF);

TEST_F(BoardGestureScenario, ATapAfterADragLetGoBesideTheBoardDraws) {
    engine::LogCapture log;
    ASSERT_EQ(PlayOnFreeDrawing("board-drag-off.txt"), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    const engine::Image shot = ReadPng(work / "board-drag-off.png");
    ASSERT_EQ(shot.Width(), 1280);
    EXPECT_EQ(CellCentre(shot, 4, 9), Drawn) << "after the finger's drag";
    EXPECT_EQ(CellCentre(shot, 9, 3), Drawn) << "after the mouse's drag";
    EXPECT_NE(CellCentre(shot, 1, 1), Drawn) << "the drags themselves draw nothing";
}

TEST_F(BoardGestureScenario, TheFingerLeftFromAPinchPansFromWhereItIsAndTheNextTapDraws) {
    engine::LogCapture log;
    ASSERT_EQ(PlayOnFreeDrawing("board-pinch-pan.txt"), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    std::ifstream in(work / "board-pinch-pan.json");
    // A missing or broken dump parses to a discarded value, and indexing that throws, so the test
    // fails here rather than comparing defaults.
    const nlohmann::json board = nlohmann::json::parse(in, nullptr, false)["objects"][0];
    ASSERT_EQ(board.value("name", ""), "Board");
    EXPECT_EQ(board.value("scale", nlohmann::json()), nlohmann::json::array({2, 2, 1}));
    // Widget units under the root are screen pixels: the board moved with the finger, 40 to the left, no further.
    const nlohmann::json position = board.value("position", nlohmann::json::array({0, 0, 0}));
    EXPECT_NEAR(position[0].get<float>(), -40, 0.01) << position;
    EXPECT_NEAR(position[1].get<float>(), 0, 0.01) << position;
    // At rest the board's centre is at x = 640 - 190 * 2/3 = 513.3; panned by -40 it is at 473.3.
    // Pixel 513 is then about 40 pixels right of it, or 30 sheet units at fit 2/3 and scale 2,
    // inside column 7, which spans 0 to 71.
    EXPECT_EQ(ReadPng(work / "board-pinch-pan.png").GetPixel(513, 420), Drawn);
}

} // namespace
} // namespace gridgami
