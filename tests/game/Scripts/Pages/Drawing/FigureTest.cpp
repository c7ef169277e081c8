/*
 * Holds the two static figure tables, sizes and centre offsets, to one entry per GameFigure value,
 * None included: each figure spans one cell and its centre lies half a cell in from both sides.
 */
#include "game/Scripts/Pages/Drawing/Figure.h"

#include <gtest/gtest.h>

namespace gridgami {
namespace {

TEST(Figure, EveryShapeNoneIncludedCoversOneCellAroundItsCentre) {
    const std::size_t count = EnumNames<GameFigure>::Values.size();
    EXPECT_EQ(Figure::FigureSizes.size(), count);
    EXPECT_EQ(Figure::FigureOffsetInIndexes.size(), count);
    for (std::size_t index = 0; index < count; ++index) {
        const auto figure = static_cast<GameFigure>(index);
        EXPECT_EQ(Figure::FigureSizes.at(figure), 1) << ToString(figure);
        EXPECT_EQ(Figure::FigureOffsetInIndexes.at(figure), engine::Vector2(0.5f, 0.5f)) << ToString(figure);
    }
}

} // namespace
} // namespace gridgami
