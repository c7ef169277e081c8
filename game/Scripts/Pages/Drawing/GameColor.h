/*
 * Defines the paint colours with their names, a drawable test and the palette. The numeric order
 * ties them together: names are found by value, and the test relies on the colours being
 * contiguous with None outside them.
 */
#pragma once

#include "game/Scripts/Pages/Drawing/EnumText.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace gridgami {

// Paint colours; every value but None is drawable and has its own pre-coloured sprites.
enum class GameColor : std::int32_t {
    White = 0,
    Black = 1,
    Gray = 2,
    Purple = 3,
    Blue = 4,
    Mint = 5,
    Green = 6,
    Salat = 7,
    Yellow = 8,
    Orange = 9,
    Beige = 10,
    Red = 11,
    Pink = 12,
    Brown = 13,
    None = 14
};

template <>
struct EnumNames<GameColor> {
    // Position is the value, so index 7 must stay "Salat"; a new colour needs its name at the
    // matching place.
    static constexpr std::array<std::string_view, 15> Values{"White", "Black", "Gray",  "Purple", "Blue",
                                                             "Mint",  "Green", "Salat", "Yellow", "Orange",
                                                             "Beige", "Red",   "Pink",  "Brown",  "None"};
};

// The argument only selects the overload; its value is not read.
constexpr std::string_view BoxedEnumTypeName(GameColor) {
    return "GameColor";
}

// Accepts 0 to 13, so None and out-of-range casts such as −1 are refused.
constexpr bool IsDrawable(GameColor color) {
    return color >= GameColor::White && color <= GameColor::Brown;
}

// The free-drawing palette, in button order.
inline constexpr std::array<GameColor, 14> DrawableColors{
    GameColor::White, GameColor::Black, GameColor::Gray,  GameColor::Purple, GameColor::Blue,
    GameColor::Mint,  GameColor::Green, GameColor::Salat, GameColor::Yellow, GameColor::Orange,
    GameColor::Beige, GameColor::Red,   GameColor::Pink,  GameColor::Brown};

} // namespace gridgami
