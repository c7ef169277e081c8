#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"
#include "widgets/core/SpriteWidget.h"

#include <map>

namespace gridgami {

// A shape placed on the drawing sheet: its sprite (a child of the sheet, destroyed by the sheet when the shape
// goes), type, colour and the centre of its footprint in cells from the sheet's lower-left corner. Owned by the
// sheet's list; main thread only.
class Figure {
public:
    // Cells a shape covers along each axis; every shape, None included, covers one.
    static const std::map<GameFigure, int> FigureSizes;
    // The centre of a shape within its footprint, in cells.
    static const std::map<GameFigure, engine::Vector2> FigureOffsetInIndexes;

    Figure(engine::Ref<widgets::SpriteWidget> sprite, int indexHorizontal, int indexVertical, GameFigure figureType,
           GameColor figureColor);

    // The footprint, in cells, that a shape of this type would take in that cell.
    static engine::Rect CalculateBorder(int indexHorizontal, int indexVertical, GameFigure figureType);

    // Strict: footprints that only share an edge do not overlap.
    bool Overlaps(const engine::Rect& rect) const;

    const engine::Ref<widgets::SpriteWidget>& Sprite() const { return _sprite; }
    engine::Vector2 CenterCoordInCells() const { return _centerCoordInCells; }
    GameFigure FigureType() const { return _figureType; }
    GameColor FigureColor() const { return _figureColor; }

private:
    static constexpr int FigureSize = 1;
    static constexpr engine::Vector2 FigureOffset{0.5f, 0.5f};

    engine::Rect GetBorder() const;

    engine::Ref<widgets::SpriteWidget> _sprite;
    GameFigure _figureType;
    engine::Vector2 _centerCoordInCells;
    GameColor _figureColor;
};

} // namespace gridgami
