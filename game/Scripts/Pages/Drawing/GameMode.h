#pragma once

#include "game/Scripts/Pages/Drawing/EnumText.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace gridgami {

// What a tap on the sheet does.
enum class GameMode : std::int32_t { Drawing = 0, Erasing = 1, None = 2 };

template <>
struct EnumNames<GameMode> {
    static constexpr std::array<std::string_view, 3> Values{"Drawing", "Erasing", "None"};
};

constexpr std::string_view BoxedEnumTypeName(GameMode) {
    return "GameMode";
}

} // namespace gridgami
