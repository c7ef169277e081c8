/*
 * Checks which screen rectangles a DamageTracker reports when a list of draw items differs from
 * the list it saw before. The tracker keeps state between calls, so each test first feeds it a
 * starting list, then changes the items and compares the damage from the next Update. A first,
 * reset or forced update gives the whole screen, and an unchanged list gives nothing. The last
 * test covers ScreenBounds, which supplies the rectangles the tracker works with.
 */
#include "engine/render/DamageTracker.h"

#include "engine/render/PixelRects.h"
#include "tests/engine/render/RenderFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace engine::testing {
namespace {

class DamageTrackerTest : public ::testing::Test {
protected:
    // Builds one bounds entry per item, in the same order, as the tracker receives both lists side
    // by side. The result is copied out of the span, so it can be kept across later updates.
    std::vector<PixelRect> Update(const std::vector<DrawItem>& items, bool full = false) {
        std::vector<PixelRect> bounds;
        for (const DrawItem& item : items)
            bounds.push_back(ScreenBounds(item));
        const std::span<const PixelRect> damage = Tracker.Update(items, bounds, Screen, full);
        return {damage.begin(), damage.end()};
    }

    const PixelRect Screen{0, 0, 200, 100};
    DamageTracker Tracker;
};

// Squares of 8 pixels, 10 apart: the gaps of 2 keep neighbours from touching, so damage to one
// item stays a rectangle of its own.
std::vector<DrawItem> Row(int count) {
    std::vector<DrawItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back(Quad(static_cast<float>(i * 10), 0, 8, 8));
    return items;
}

TEST_F(DamageTrackerTest, ReportsTheWholeScreenFirstAndNothingForTheSameList) {
    EXPECT_EQ(Update(Row(5)), std::vector<PixelRect>{Screen});
    EXPECT_TRUE(Update(Row(5)).empty());
    EXPECT_EQ(Update(Row(5), true), std::vector<PixelRect>{Screen});
    Tracker.Reset();
    EXPECT_EQ(Update(Row(5)), std::vector<PixelRect>{Screen});
}

TEST_F(DamageTrackerTest, DamagesOnlyWhatChanged) {
    Texture texture(2, 2);
    struct Case {
        const char* Name;
        // A plain function pointer, so the lambdas cannot capture; the texture is passed in
        // instead.
        void (*Change)(std::vector<DrawItem>&, Texture&);
        std::vector<PixelRect> Damage;
    };
    // Damage covers the old and the new place of an item: moving the first square from (0, 0) to
    // (4, 4) gives one 12 by 12 rectangle. Inserting in the middle shifts the later items by one
    // place, yet only the new quad is damaged, so items cannot be matched by index alone.
    const Case cases[] = {
        {"inserted in the middle",
         [](std::vector<DrawItem>& items, Texture&) { items.insert(items.begin() + 2, Quad(100, 50, 5, 5)); },
         {{100, 50, 5, 5}}},
        {"removed", [](std::vector<DrawItem>& items, Texture&) { items.erase(items.begin() + 1); }, {{10, 0, 8, 8}}},
        {"recoloured",
         [](std::vector<DrawItem>& items, Texture&) {
             items[3].Vertices[2].Color = {1, 2, 3, 4};
         },
         {{30, 0, 8, 8}}},
        {"clipped",
         [](std::vector<DrawItem>& items, Texture&) {
             // The new clip shows only 4 by 4 pixels, but the old 8 by 8 must be redrawn to remove
             // what is now hidden.
             items[0].Clip = PixelRect{0, 0, 4, 4};
         },
         {{0, 0, 8, 8}}},
        {"texture applied",
         [](std::vector<DrawItem>& items, Texture& texture) {
             // The starting list already has this texture on the item, so only the Apply makes a
             // difference.
             items[4].MainTexture = &texture;
             texture.Apply();
         },
         {{40, 0, 8, 8}}},
        {"first and last changed",
         [](std::vector<DrawItem>& items, Texture&) {
             items.front().Vertices[0].Position.x = 1;
             items.back().Vertices[0].Position.x = 41;
         },
         {{0, 0, 8, 8}, {40, 0, 8, 8}}},
        {"overlapping damage merges",
         [](std::vector<DrawItem>& items, Texture&) { items[0] = Quad(4, 4, 8, 8); },
         {{0, 0, 12, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<DrawItem> items = Row(5);
        items[4].MainTexture = &texture;
        // A full update makes this list the new starting point, so nothing carries over from the
        // case before.
        Update(items, true);
        c.Change(items, texture);
        EXPECT_EQ(Update(items), c.Damage);
    }
}

// One of the two keeps its place in the order; redrawing the other's area puts their overlap right.
TEST_F(DamageTrackerTest, ASwapOfOverlappingItemsDamagesTheirOverlap) {
    // The differing colour keeps the two items distinguishable, so swapping them is a real change.
    std::vector<DrawItem> items = {Quad(0, 0, 10, 10), Quad(5, 5, 10, 10, nullptr, {9, 9, 9, 255})};
    Update(items, true);
    std::swap(items[0], items[1]);
    const std::vector<PixelRect> damage = Update(items);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0], (PixelRect{0, 0, 10, 10}));
}

TEST_F(DamageTrackerTest, KeepsAFewRectanglesForManyScatteredChanges) {
    std::vector<DrawItem> items;
    // Even items lie at y = 0 and odd ones at y = 50, which scatters 20 changes over two rows.
    for (int i = 0; i < 20; ++i)
        items.push_back(Quad(static_cast<float>(i * 10), static_cast<float>(i % 2 * 50), 4, 4));
    Update(items, true);
    for (DrawItem& item : items)
        item.Vertices[0].Color = {0, 0, 0, 255};
    const std::vector<PixelRect> damage = Update(items);
    EXPECT_LE(damage.size(), DamageTracker::MaxRects);
    // Merging may enlarge the damage but not lose any: each changed item must fit inside a single
    // rectangle.
    for (const DrawItem& item : items) {
        const PixelRect bounds = ScreenBounds(item);
        EXPECT_TRUE(std::any_of(damage.begin(), damage.end(),
                                [&](const PixelRect& r) { return Intersection(r, bounds) == bounds; }));
    }
    // Rectangles must not overlap, or the shared pixels would be redrawn more than once.
    for (std::size_t i = 0; i < damage.size(); ++i)
        for (std::size_t j = i + 1; j < damage.size(); ++j)
            EXPECT_FALSE(Overlaps(damage[i], damage[j]));
}

TEST(ScreenBounds, RoundsOutwardsInsideTheClipAndRefusesNonFiniteCorners) {
    DrawItem item = Quad(1.5f, 2.25f, 3.f, 4.f);
    // The edges 1.5 and 4.5 round out to 1 and 5, a width of 4; 2.25 and 6.25 become 2 and 7, a
    // height of 5. The clip below starts at x = 3 and so leaves a width of 2.
    EXPECT_EQ(ScreenBounds(item), (PixelRect{1, 2, 4, 5}));
    item.Clip = PixelRect{3, 0, 10, 10};
    EXPECT_EQ(ScreenBounds(item), (PixelRect{3, 2, 2, 5}));
    // Comparisons with NaN are false, so a plain minimum and maximum could miss it, and converting
    // it to an integer is undefined. The bounds must come out empty.
    item.Vertices[1].Position.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(IsEmpty(ScreenBounds(item)));
}

} // namespace
} // namespace engine::testing
