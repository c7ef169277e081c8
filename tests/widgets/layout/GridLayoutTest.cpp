/*
 * Builds grids of empty children, runs engine frames and checks where the children end up. A grid
 * lays out in the frame after it is made or asked again, then switches itself off, so the tests
 * set its fields first and read positions after a frame. With smooth layout the frame merely
 * starts springs, and the children need many more frames to arrive.
 */
#include "widgets/layout/GridLayout.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "widgets/tweens/SpringPosition.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace widgets {
namespace {

using engine::Vector3;

class GridLayoutTest : public ::testing::Test {
protected:
    // The children exist before the layout is added. The caller can still change the grid's
    // fields, as nothing is placed until a frame runs.
    GridLayout& MakeGrid(int children) {
        engine::SceneObject& node = engine::SceneObject::Create("Grid");
        for (int i = 0; i < children; ++i)
            engine::SceneObject::Create("Cell" + std::to_string(i), &node);
        return node.AddComponent<GridLayout>();
    }
    // Lists the children in hierarchy order, which sorting by the grid leaves as it was.
    static std::vector<Vector3> Positions(const GridLayout& grid) {
        std::vector<Vector3> positions;
        for (std::size_t i = 0; i < grid.GetTransform().ChildCount(); ++i)
            positions.push_back(grid.GetTransform().GetChild(i).LocalPosition());
        return positions;
    }

    engine::Engine TheEngine;
};

TEST_F(GridLayoutTest, LaysOutRowsAndColumnsAroundItsPivot) {
    struct Case {
        const char* Name;
        GridLayout::Arrangement Arrangement;
        int MaxPerLine;
        WidgetPivot Pivot;
        int Children;
        std::vector<Vector3> Expected;
    };
    // Cells are 200 apart and rows go down. With two per line, child 4 is in column 0 of row 2, at
    // (0, -400). Centring that block of 200 by 400 shifts each cell by (-100, 200). A maxPerLine
    // of 0 means the line does not wrap.
    const Case cases[] = {
        {"rows of two",
         GridLayout::Arrangement::Horizontal,
         2,
         WidgetPivot::TopLeft,
         5,
         {{0, 0, 0}, {200, 0, 0}, {0, -200, 0}, {200, -200, 0}, {0, -400, 0}}},
        {"rows of two, centred",
         GridLayout::Arrangement::Horizontal,
         2,
         WidgetPivot::Center,
         5,
         {{-100, 200, 0}, {100, 200, 0}, {-100, 0, 0}, {100, 0, 0}, {-100, -200, 0}}},
        {"one column",
         GridLayout::Arrangement::Vertical,
         0,
         WidgetPivot::TopLeft,
         3,
         {{0, 0, 0}, {0, -200, 0}, {0, -400, 0}}},
        {"one row",
         GridLayout::Arrangement::Horizontal,
         0,
         WidgetPivot::TopLeft,
         3,
         {{0, 0, 0}, {200, 0, 0}, {400, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GridLayout& grid = MakeGrid(c.Children);
        grid.arrangement = c.Arrangement;
        grid.maxPerLine = c.MaxPerLine;
        grid.pivot = c.Pivot;
        TheEngine.RunFrames(1);
        EXPECT_EQ(Positions(grid), c.Expected);
        EXPECT_FALSE(grid.Enabled());
    }
}

TEST_F(GridLayoutTest, CellSnapGoesToTheNearestCellAndHalfwayToTheEvenOne) {
    GridLayout& grid = MakeGrid(3);
    grid.arrangement = GridLayout::Arrangement::CellSnap;
    // In cells of 200, 299 is 1.495 and goes to 1, while -101 is -0.505 and goes to -1. The two
    // exact halves part ways: 300 is 1.5 and goes up to 2, 100 is 0.5 and goes down to 0.
    grid.GetTransform().GetChild(0).SetLocalPosition({299, -101, 0});
    grid.GetTransform().GetChild(1).SetLocalPosition({300, 0, 0});
    grid.GetTransform().GetChild(2).SetLocalPosition({100, 0, 0});
    TheEngine.RunFrames(1);
    EXPECT_EQ(Positions(grid), (std::vector<Vector3>{{200, -200, 0}, {400, 0, 0}, {0, 0, 0}}));
}

TEST_F(GridLayoutTest, RepositionsOnRequestSortsAndHidesInactiveChildren) {
    GridLayout& grid = MakeGrid(3);
    grid.hideInactive = true;
    grid.sorting = GridLayout::Sorting::Alphabetic;
    int repositioned = 0;
    grid.onReposition = [&repositioned] { ++repositioned; };
    TheEngine.RunFrames(1);
    EXPECT_EQ(repositioned, 1);

    engine::Transform& node = grid.GetTransform();
    node.GetChild(0).GetSceneObject().SetName("Zebra");
    node.GetChild(1).GetSceneObject().SetActive(false);
    // The request stays pending until the next frame, which carries it out and clears the flag.
    grid.SetRepositionNow(true);
    EXPECT_TRUE(grid.mReposition);
    TheEngine.RunFrames(1);
    EXPECT_EQ(repositioned, 2);
    EXPECT_FALSE(grid.mReposition);
    // Cell2 now sorts before Zebra; the inactive Cell1 keeps its place and is not listed.
    EXPECT_EQ(node.GetChild(2).LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(node.GetChild(0).LocalPosition(), Vector3(200, 0, 0));
    // The grid's indices count its sorted, active children: Cell2 is 0, Zebra is 1, and 2 is past
    // the end.
    EXPECT_EQ(grid.GetIndex(&node.GetChild(1)), -1);
    EXPECT_EQ(grid.GetChild(1), &node.GetChild(0));
    EXPECT_EQ(grid.GetChild(2), nullptr);
}

TEST_F(GridLayoutTest, SmoothLayoutSpringsChildrenThereAndThePivotMovesTheirTargets) {
    GridLayout& grid = MakeGrid(2);
    TheEngine.RunFrames(1);
    grid.animateSmoothly = true;
    grid.arrangement = GridLayout::Arrangement::Vertical;
    grid.pivot = WidgetPivot::Left;
    grid.SetRepositionNow(true);
    TheEngine.RunFrames(1);
    const SpringPosition* spring = grid.GetTransform().GetChild(1).GetSceneObject().GetComponent<SpringPosition>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->IsRunning());
    EXPECT_TRUE(spring->IgnoreTimeScale);
    // Two cells in a column span 200, and the Left pivot centres them vertically, giving targets
    // of y = 100 and -100.
    EXPECT_EQ(spring->Target, Vector3(0, -100, 0));
    TheEngine.RunFrames(120);
    // The comparison is exact, so a spring has to end on its target and not merely close to it.
    EXPECT_EQ(Positions(grid), (std::vector<Vector3>{{0, 100, 0}, {0, -100, 0}}));
}

} // namespace
} // namespace widgets
