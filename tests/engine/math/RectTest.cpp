/*
 * Pins down which edges belong to a rectangle and how its corners, size and centre relate.
 * Containment is half-open and overlap strict, so cells that share an edge neither claim the same
 * point nor count as overlapping.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, ContainsMinimumEdgesButNotMaximumEdges) {
    // The maximum edges are at -497 + 994 = 497 and -426 + 852 = 426.
    const Rect sheet{-497.f, -426.f, 994.f, 852.f};
    struct Case {
        Vector2 point;
        bool expected;
    };
    const Case cases[] = {
        {{-497.f, -426.f}, true}, {{0.f, 0.f}, true},      {{496.99f, 425.99f}, true},
        {{497.f, 0.f}, false},    {{0.f, 426.f}, false},   {{-497.01f, 0.f}, false},
        {{0.f, -426.01f}, false}, {{497.f, 426.f}, false}, {{-497.f, 425.99f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheet.Contains(c.point), c.expected) << c.point;
    // A negative width puts the maximum x below the minimum, so no point can lie between them.
    EXPECT_FALSE(Rect(0.f, 0.f, -10.f, 10.f).Contains({-5.f, 5.f}));
}

TEST(Rect, OverlapIsStrictSoNeighbouringCellsDoNotOverlap) {
    const Rect cell{3.f, 4.f, 1.f, 1.f};
    struct Case {
        Rect other;
        bool expected;
    };
    const Case cases[] = {
        {{4.f, 4.f, 1.f, 1.f}, false},  {{3.f, 5.f, 1.f, 1.f}, false},  {{4.f, 5.f, 1.f, 1.f}, false},
        {{2.f, 4.f, 1.f, 1.f}, false},  {{3.5f, 4.5f, 1.f, 1.f}, true}, {{3.25f, 4.25f, 0.5f, 0.5f}, true},
        {{0.f, 0.f, 10.f, 10.f}, true}, {{3.f, 4.f, 1.f, 1.f}, true},   {{3.999f, 3.f, 1.f, 1.1f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cell.Overlaps(c.other), c.expected) << c.other;
        // Overlap must not depend on which rectangle asks.
        EXPECT_EQ(c.other.Overlaps(cell), c.expected) << c.other;
    }
}

TEST(Rect, MinMaxRectAndAccessorsAgree) {
    // Takes two corners rather than a size: the width is 6 - (-2) = 8 and the height 4 - 1 = 3.
    const Rect rect = Rect::MinMaxRect(-2.f, 1.f, 6.f, 4.f);
    EXPECT_EQ(rect, Rect(-2.f, 1.f, 8.f, 3.f));
    EXPECT_EQ(rect, Rect(Vector2(-2.f, 1.f), Vector2(8.f, 3.f)));
    EXPECT_EQ(rect.XMin(), -2.f);
    EXPECT_EQ(rect.YMin(), 1.f);
    EXPECT_EQ(rect.XMax(), 6.f);
    EXPECT_EQ(rect.YMax(), 4.f);
    EXPECT_EQ(rect.Center(), Vector2(2.f, 2.5f));
    EXPECT_EQ(rect.Size(), Vector2(8.f, 3.f));
    EXPECT_EQ(rect.Position(), Vector2(-2.f, 1.f));
}

} // namespace
} // namespace engine
