/*
 * Feeds lists of sprite sizes to AtlasPacker::Pack and judges the returned layout by arithmetic
 * alone, without drawing a pixel. ExpectPaddedAndInside holds the geometric rules and relies on
 * the rects coming back in the order of the sizes. The remaining tests bound the wasted space for
 * equal cells and pin down which sizes are refused.
 */
#include "tools/gridgami-assets/atlas/AtlasPacker.h"

#include "tools/gridgami-assets/core/PipelineError.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace gridgami::pipeline {
namespace {

// Sides start at 1, so no size is empty. The fixed seed repeats the same sizes from run to run
// with the same standard library.
std::vector<PixelSize> RandomSizes(int count, int maxSide, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> side(1, maxSide);
    std::vector<PixelSize> sizes;
    for (int i = 0; i < count; ++i)
        sizes.push_back({side(random), side(random)});
    return sizes;
}

// Each rect grown by half the padding must stay inside the atlas and clear of every other grown rect; that is
// exactly the room the one-pixel extrusion needs.
void ExpectPaddedAndInside(const std::vector<PixelSize>& sizes, const AtlasLayout& layout) {
    // Stops this helper before the loop below could index past the end of the rects.
    ASSERT_EQ(layout.rects.size(), sizes.size());
    constexpr int Half = AtlasPacker::Padding / 2;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const engine::PixelRect& a = layout.rects[i];
        EXPECT_EQ(a.width, sizes[i].width);
        EXPECT_EQ(a.height, sizes[i].height);
        EXPECT_GE(a.x, Half);
        EXPECT_GE(a.y, Half);
        EXPECT_LE(a.x + a.width + Half, layout.width);
        EXPECT_LE(a.y + a.height + Half, layout.height);
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const engine::PixelRect& b = layout.rects[j];
            // One axis with a full padding gap is enough. With a padding of 2, a sprite at x 1 and
            // 71 wide needs its right neighbour at x 74 or beyond.
            const bool apart =
                a.x + a.width + AtlasPacker::Padding <= b.x || b.x + b.width + AtlasPacker::Padding <= a.x ||
                a.y + a.height + AtlasPacker::Padding <= b.y || b.y + b.height + AtlasPacker::Padding <= a.y;
            EXPECT_TRUE(apart) << "sprites " << i << " and " << j << " are closer than the padding";
        }
    }
}

TEST(AtlasPacker, KeepsPaddingBetweenSpritesAndInsideTheAtlas) {
    struct Case {
        const char* name;
        std::vector<PixelSize> sizes;
    };
    const Case cases[] = {
        {"one sprite", {{71, 71}}},
        {"the sheet: equal cells", std::vector<PixelSize>(126, {71, 71})},
        {"mixed sizes", RandomSizes(300, 180, 7)},
        {"thin and tall", {{1, 400}, {400, 1}, {1, 1}, {3, 300}, {250, 2}}},
        {"one as wide as allowed", {{AtlasPacker::MaxWidth - AtlasPacker::Padding, 10}, {5, 5}, {20, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPaddedAndInside(c.sizes, AtlasPacker::Pack(c.sizes));
    }
}

TEST(AtlasPacker, WastesLittleSpaceOnEqualCells) {
    const std::vector<PixelSize> sizes(126, {71, 71});
    const AtlasLayout layout = AtlasPacker::Pack(sizes);
    // Each cell counts with its padding, 71 + 2 = 73 a side, which gives 671454 pixels, so the
    // atlas must stay below about 839317.
    const double used = 126.0 * 73 * 73;
    EXPECT_GT(used / (double(layout.width) * layout.height), 0.8);
}

TEST(AtlasPacker, RefusesEmptyAndTooWideSprites) {
    EXPECT_THROW(AtlasPacker::Pack({{10, 10}, {0, 5}}), PipelineError);
    // The padding must fit into MaxWidth too, so the widest sprite accepted is MaxWidth - Padding,
    // as in the last case above.
    EXPECT_THROW(AtlasPacker::Pack({{AtlasPacker::MaxWidth, 4}}), PipelineError);
    EXPECT_TRUE(AtlasPacker::Pack({}).rects.empty());
}

} // namespace
} // namespace gridgami::pipeline
