#include "tools/gridgami-assets/text/BidiRuns.h"
#include "tools/gridgami-assets/text/TextRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gridgami::pipeline {
namespace {

struct RunCase {
    const char* Name;
    std::string Text;
    std::vector<std::pair<std::string, bool>> Visual; // text of each run, left to right; right to left or not
};

TEST(VisualRuns, OrdersRunsLeftToRightOnScreen) {
    const RunCase cases[] = {
        {"Latin alone", "Aircraft", {{"Aircraft", false}}},
        {"Hebrew words stay one right-to-left run", "כלי טיס", {{"כלי טיס", true}}},
        // The spaces belong to the right-to-left paragraph, so each stays beside its Hebrew word.
        {"a Latin word inside Hebrew sits between its neighbours",
         "אבג abc דהו",
         {{" דהו", true}, {"abc", false}, {"אבג ", true}}},
        {"a Hebrew word inside Latin keeps its place",
         "abc אבג def",
         {{"abc ", false}, {"אבג", true}, {" def", false}}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::pair<std::string, bool>> seen;
        for (const TextRun& run : VisualRuns(c.Text))
            seen.emplace_back(run.utf8, run.rightToLeft);
        EXPECT_EQ(seen, c.Visual);
    }
}

// The columns of `image` that hold any ink, as [first, last].
std::pair<int, int> InkedColumns(const engine::Image& image) {
    int first = image.Width(), last = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.GetPixel(x, y).a > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// How far `word` rendered alone matches `line` when laid at column `left` of it: the share of the word's inked
// pixels inked in the line too.
double Overlap(const engine::Image& line, const engine::Image& word, int left) {
    int inked = 0, shared = 0;
    const int top = (line.Height() - word.Height()) / 2;
    for (int y = 0; y < word.Height(); ++y)
        for (int x = 0; x < word.Width(); ++x) {
            if (word.GetPixel(x, y).a <= 128)
                continue;
            ++inked;
            const int lx = left + x, ly = top + y;
            if (lx >= 0 && ly >= 0 && lx < line.Width() && ly < line.Height() && line.GetPixel(lx, ly).a > 128)
                ++shared;
        }
    return inked ? static_cast<double>(shared) / inked : 0;
}

// The best overlap of `word` anywhere along the left or right half of `line`.
double BestOverlapIn(const engine::Image& line, const engine::Image& word, bool rightHalf) {
    double best = 0;
    const int from = rightHalf ? line.Width() / 2 - word.Width() / 2 : -word.Width() / 2;
    const int to = rightHalf ? line.Width() : line.Width() / 2;
    for (int left = from; left < to; ++left)
        best = std::max(best, Overlap(line, word, left));
    return best;
}

// A two-word Hebrew caption reads right to left: its first word is drawn on the right, the second on the left.
TEST(TextRenderer, DrawsTheFirstHebrewWordOnTheRight) {
    TextRenderer renderer;
    const TextStyle style{.size = 40};
    const engine::Image line = renderer.Render("כלי טיס", GRIDGAMI_FONT_WIDE, style);
    const engine::Image first = renderer.Render("כלי", GRIDGAMI_FONT_WIDE, style);
    const engine::Image second = renderer.Render("טיס", GRIDGAMI_FONT_WIDE, style);
    ASSERT_GT(line.Width(), first.Width() + second.Width() / 2);
    const auto [left, right] = InkedColumns(line);
    ASSERT_LT(left, right);
    EXPECT_GT(BestOverlapIn(line, first, true), 0.95);
    EXPECT_GT(BestOverlapIn(line, second, false), 0.95);
    EXPECT_LT(BestOverlapIn(line, first, false), 0.9);
    EXPECT_LT(BestOverlapIn(line, second, true), 0.9);
}

} // namespace
} // namespace gridgami::pipeline
