#pragma once

#include "game/Scripts/Pages/Drawing/EnumText.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace gridgami {

// A group of five task pictures, numbered 1 to 5.
enum class GameTheme : std::int32_t {
    Aircraft = 0,
    Animals = 1,
    Birds = 2,
    Desserts = 3,
    Food = 4,
    Kitchen = 5,
    Plants = 6,
    Ships = 7,
    Transport = 8,
    Underwater = 9
};

template <>
struct EnumNames<GameTheme> {
    static constexpr std::array<std::string_view, 10> Values{"Aircraft", "Animals", "Birds", "Desserts",  "Food",
                                                             "Kitchen",  "Plants",  "Ships", "Transport", "Underwater"};
};

constexpr std::string_view BoxedEnumTypeName(GameTheme) {
    return "GameTheme";
}

inline constexpr int TasksPerTheme = 5;

// The picture the button of a task shows: Desserts shows its pictures 1 and 5 swapped (its task 1 shows picture 5),
// every other task the picture of its own number.
constexpr int TaskPictureNumber(GameTheme theme, int taskNumber) {
    if (theme == GameTheme::Desserts && (taskNumber == 1 || taskNumber == TasksPerTheme))
        return TasksPerTheme + 1 - taskNumber;
    return taskNumber;
}

} // namespace gridgami
