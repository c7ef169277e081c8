#include "engine/core/Log.h"
#include "tests/scenario/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace gridgami {
namespace {

// The drawing page on a W × H screen, as it fits its 1920 × 1200 design: where its board rests and where its
// controls lie, in screen pixels from the lower left.
struct Screen {
    int Width;
    int Height;

    float Fit() const { return std::min(static_cast<float>(Width) / 1920, static_cast<float>(Height) / 1200); }
    float BoardX() const { return static_cast<float>(Width) / 2 - 190 * Fit(); }
    float BoardY() const { return static_cast<float>(Height) / 2; }
    // The 1094 × 952 board with its frame, at rest.
    float BoardHalfWidth() const { return 547 * Fit(); }
    float BoardHalfHeight() const { return 476 * Fit(); }

    std::string At(float x, float y) const {
        std::ostringstream text;
        text.precision(1);
        text << std::fixed << x << ' ' << y;
        return text.str();
    }
    // The centre of sheet cell (h, v), counted from the lower left, with the board at rest.
    std::string Cell(int h, int v) const {
        return At(BoardX() + (71.f * static_cast<float>(h) - 461.5f) * Fit(),
                  BoardY() + (71.f * static_cast<float>(v) - 390.5f) * Fit());
    }
    // The colour column's button `index` (free drawing: White, Black, Gray, ...), unscrolled.
    std::string ColorButton(int index) const {
        return At(static_cast<float>(Width) / 2 - 850 * Fit(),
                  BoardY() + (300.f - 150.f * static_cast<float>(index)) * Fit());
    }
};

// Black squares in the sheet's corners and middle, a shot at rest, the board zoomed to 2 by `zoom`, a shot.
std::string DrawThenZoom(const Screen& screen, const std::string& zoom) {
    std::string script = "tap " + screen.ColorButton(1) + "\n";
    const std::pair<int, int> cells[] = {{0, 0}, {13, 11}, {0, 11}, {13, 0}, {6, 5}, {7, 6}, {8, 6}, {7, 7}};
    for (const auto& [h, v] : cells)
        script += "tap " + screen.Cell(h, v) + "\n";
    return script + "screenshot rest.png\n" + zoom + "screenshot zoomed.png\n";
}

const std::string KeysZoom = "key +\nkey +\nkey +\nkey +\n";

// Two fingers on the board 100 pixels apart go 400 apart (scale 1 + 300 / 300), then one finger drags the board
// 200 pixels to the right, as far as its left edge allows.
std::string PinchAndPan(const Screen& screen) {
    const float x = screen.BoardX();
    const float y = screen.BoardY();
    return "press " + screen.At(x, y - 50) + " finger 0\npress " + screen.At(x, y + 50) + " finger 1\nmove " +
           screen.At(x, y + 350) + " finger 1\nrelease finger 0\nrelease finger 1\npress " + screen.At(x, y) +
           "\nmove " + screen.At(x + 100, y) + "\nmove " + screen.At(x + 200, y) + "\nrelease\n";
}

class BoardClipScenario : public test::ScriptScenario {
protected:
    // Plays `lines` on free drawing's page opened on a `start` screen.
    void PlayOnPage(const std::string& lines, const Screen& start) {
        std::ofstream(work / "board.txt") << "wait 3\n" << lines;
        engine::LogCapture log;
        ASSERT_EQ(PlayFile(work / "board.txt",
                           {.Page = "DrawingPage", .PageArg = "0", .Width = start.Width, .Height = start.Height}),
                  0)
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error)) << "\n"
            << lines;
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    }

    // Zoomed, the board changed its own area and not one pixel beside it (a pixel of rounding at its edges
    // aside).
    static void ExpectOnlyTheBoardAreaChanged(const engine::Image& rest, const engine::Image& zoomed,
                                              const Screen& screen) {
        ASSERT_EQ(zoomed.Width(), screen.Width);
        ASSERT_EQ(zoomed.Height(), screen.Height);
        ASSERT_EQ(rest.Width(), screen.Width);
        ASSERT_EQ(rest.Height(), screen.Height);
        const float left = screen.BoardX() - screen.BoardHalfWidth() - 1;
        const float right = screen.BoardX() + screen.BoardHalfWidth() + 1;
        const float bottom = screen.BoardY() - screen.BoardHalfHeight() - 1;
        const float top = screen.BoardY() + screen.BoardHalfHeight() + 1;
        int outside = 0;
        int inside = 0;
        std::string first;
        for (int y = 0; y < screen.Height; ++y)
            for (int x = 0; x < screen.Width; ++x) {
                if (rest.GetPixel(x, y) == zoomed.GetPixel(x, y))
                    continue;
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                if (px >= left && px <= right && py >= bottom && py <= top) {
                    ++inside;
                } else if (outside++ == 0) {
                    first = std::to_string(x) + "," + std::to_string(y);
                }
            }
        EXPECT_EQ(outside, 0) << "pixels beside the board changed, the first at " << first;
        EXPECT_GT(inside, screen.Width * screen.Height / 20) << "the board did not zoom";
    }

    void ExpectZoomedInsideItsArea(const Screen& screen, const std::string& golden) {
        const engine::Image rest = ReadPng(work / "rest.png");
        const engine::Image zoomed = ReadPng(work / "zoomed.png");
        ExpectOnlyTheBoardAreaChanged(rest, zoomed, screen);
        EXPECT_TRUE(testing::MatchesGolden(zoomed, golden));
    }
};

// 1280 × 800 fits the design by 2/3 both ways; on the narrow screen its width sets the fit.
TEST_F(BoardClipScenario, ZoomedByKeysTheBoardStaysInsideItsAreaAt1280x800AndOnANarrowScreen) {
    const struct {
        Screen At;
        const char* Golden;
    } cases[] = {{{1280, 800}, "board/zoomed-1280x800"}, {{900, 1000}, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.At.Width) + " x " + std::to_string(c.At.Height));
        PlayOnPage(DrawThenZoom(c.At, KeysZoom), c.At);
        if (c.Golden) {
            ExpectZoomedInsideItsArea(c.At, c.Golden);
        } else {
            ExpectOnlyTheBoardAreaChanged(ReadPng(work / "rest.png"), ReadPng(work / "zoomed.png"), c.At);
        }
    }
}

// The same picture whether the game started at 1920 × 1080 or was resized to it on the page.
TEST_F(BoardClipScenario, PinchedAndPannedAt1920x1080TheBoardStaysInsideItsAreaAlsoAfterAResize) {
    const Screen screen{1920, 1080};
    {
        SCOPED_TRACE("started at 1920 x 1080");
        PlayOnPage(DrawThenZoom(screen, PinchAndPan(screen)), screen);
        ExpectZoomedInsideItsArea(screen, "board/zoomed-1920x1080");
    }
    {
        SCOPED_TRACE("resized from 1280 x 800");
        PlayOnPage("resize 1920 1080\nwait 0.5\n" + DrawThenZoom(screen, PinchAndPan(screen)), {1280, 800});
        ExpectZoomedInsideItsArea(screen, "board/zoomed-1920x1080");
    }
}

// The sprite names of the shapes in a dumped sheet.
std::vector<std::string> Shapes(const nlohmann::json& dump) {
    std::vector<std::string> names;
    for (const nlohmann::json& child : dump["objects"][0].value("children", nlohmann::json::array()))
        names.push_back(child.value("name", ""));
    return names;
}

TEST_F(BoardClipScenario, ATapOnAColourBesideAZoomedBoardPicksItAndDrawsNothing) {
    const Screen screen{1280, 800};
    const std::string sheet = "Root/DrawingPage/DrawingBoard/Board/MainBackground/Sheet";
    PlayOnPage(KeysZoom + "tap " + screen.ColorButton(1) + "\ndump picked.json " + sheet + "\ntap " +
                   screen.At(screen.BoardX(), screen.BoardY()) + "\ndump drawn.json " + sheet + "\n",
               screen);
    EXPECT_EQ(Shapes(ReadDump(work / "picked.json")), std::vector<std::string>{});
    EXPECT_EQ(Shapes(ReadDump(work / "drawn.json")), std::vector<std::string>{"mask_square_black"});
}

} // namespace
} // namespace gridgami
