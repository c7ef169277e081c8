#include "game/Scripts/Pages/Drawing/Figure.h"

#include <cstddef>

namespace gridgami {

namespace {

template <class T>
std::map<GameFigure, T> ForEveryFigure(T value) {
    std::map<GameFigure, T> table;
    for (std::size_t index = 0; index < EnumNames<GameFigure>::Values.size(); ++index)
        table.emplace(static_cast<GameFigure>(index), value);
    return table;
}

} // namespace

const std::map<GameFigure, int> Figure::FigureSizes = ForEveryFigure(FigureSize);
const std::map<GameFigure, engine::Vector2> Figure::FigureOffsetInIndexes = ForEveryFigure(FigureOffset);

} // namespace gridgami
