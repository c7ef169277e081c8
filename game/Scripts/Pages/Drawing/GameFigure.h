#pragma once

#include "game/Scripts/Pages/Drawing/EnumText.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace gridgami {

// The shapes a child places in one cell. A triangle is half the cell with its right angle in the named corner;
// a sector is a quarter disc of radius one cell centred on the named corner.
enum class GameFigure : std::int32_t {
    SmallLeftTopSector = 0,
    SmallRightTopSector = 1,
    SmallRightBotSector = 2,
    SmallLeftBotSector = 3,
    SmallLeftTopTriangle = 4,
    SmallRightTopTriangle = 5,
    SmallRightBotTriangle = 6,
    SmallLeftBotTriangle = 7,
    SmallSquare = 8,
    None = 9
};

template <>
struct EnumNames<GameFigure> {
    static constexpr std::array<std::string_view, 10> Values{"SmallLeftTopSector",    "SmallRightTopSector",
                                                             "SmallRightBotSector",   "SmallLeftBotSector",
                                                             "SmallLeftTopTriangle",  "SmallRightTopTriangle",
                                                             "SmallRightBotTriangle", "SmallLeftBotTriangle",
                                                             "SmallSquare",           "None"};
};

constexpr std::string_view BoxedEnumTypeName(GameFigure) {
    return "GameFigure";
}

} // namespace gridgami
