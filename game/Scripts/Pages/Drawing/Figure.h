#pragma once

#include "engine/math/Vector2.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"

#include <map>

namespace gridgami {

// A shape placed on the drawing sheet. For now it holds only the footprint tables the sheet lays shapes out
// with; they are filled during static initialisation and read-only afterwards.
class Figure {
public:
    // Cells a shape covers along each axis; every shape, None included, covers one.
    static const std::map<GameFigure, int> FigureSizes;
    // The centre of a shape within its footprint, in cells.
    static const std::map<GameFigure, engine::Vector2> FigureOffsetInIndexes;

private:
    static constexpr int FigureSize = 1;
    static constexpr engine::Vector2 FigureOffset{0.5f, 0.5f};
};

} // namespace gridgami
