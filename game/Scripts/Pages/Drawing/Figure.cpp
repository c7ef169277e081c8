/*
 * Computes the square footprints, in cell units, that decide whether two shapes collide. A placed
 * shape keeps its centre, while CalculateBorder derives one for a shape not yet placed; both go
 * through FootprintAround, so the rectangles are comparable.
 */
#include "game/Scripts/Pages/Drawing/Figure.h"

#include <cstddef>

namespace gridgami {

namespace {

// Keys come from the name list, so a GameFigure value added without a name gets no entry and at()
// throws for it.
template <class T>
std::map<GameFigure, T> ForEveryFigure(T value) {
    std::map<GameFigure, T> table;
    for (std::size_t index = 0; index < EnumNames<GameFigure>::Values.size(); ++index)
        table.emplace(static_cast<GameFigure>(index), value);
    return table;
}

// Centre (3.5, 5.5) with size 1 gives the square starting at (3, 5).
engine::Rect FootprintAround(engine::Vector2 centre, GameFigure figureType) {
    const auto size = static_cast<float>(Figure::FigureSizes.at(figureType));
    return {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
}

} // namespace

const std::map<GameFigure, int> Figure::FigureSizes = ForEveryFigure(FigureSize);
const std::map<GameFigure, engine::Vector2> Figure::FigureOffsetInIndexes = ForEveryFigure(FigureOffset);

Figure::Figure(engine::Ref<widgets::SpriteWidget> sprite, int indexHorizontal, int indexVertical, GameFigure figureType,
               GameColor figureColor)
    : _sprite(sprite), _figureType(figureType), _centerCoordInCells(engine::Vector2::Zero()),
      _figureColor(figureColor) {
    // A type without an offset leaves the centre at zero here, whereas CalculateBorder throws.
    const auto offset = FigureOffsetInIndexes.find(figureType);
    if (offset != FigureOffsetInIndexes.end())
        _centerCoordInCells = {static_cast<float>(indexHorizontal) + offset->second.x,
                               static_cast<float>(indexVertical) + offset->second.y};
}

engine::Rect Figure::CalculateBorder(int indexHorizontal, int indexVertical, GameFigure figureType) {
    const engine::Vector2 offset = FigureOffsetInIndexes.at(figureType);
    return FootprintAround(
        {static_cast<float>(indexHorizontal) + offset.x, static_cast<float>(indexVertical) + offset.y}, figureType);
}

engine::Rect Figure::GetBorder() const {
    return FootprintAround(_centerCoordInCells, _figureType);
}

bool Figure::Overlaps(const engine::Rect& rect) const {
    return GetBorder().Overlaps(rect);
}

} // namespace gridgami
