#pragma once

#include "game/Scripts/Pages/Drawing/GameTheme.h"

#include <optional>
#include <string>
#include <string_view>

namespace gridgami::app {

// One exercise a launcher starts the game on (--exercise): copy one task picture, draw freely, or look at the
// gallery. The desktop then plays the module host (ExerciseHost).
struct Exercise {
    enum class Kind { Copy, Free, Gallery };

    Kind Type = Kind::Free;
    // Only for Kind::Copy: the theme and its task, 1 to TasksPerTheme.
    GameTheme Theme = GameTheme::Aircraft;
    int TaskNumber = 0;

    // "copy:THEME:N" (THEME a theme name in any case), "free" or "gallery"; nothing for any other text.
    static std::optional<Exercise> Parse(std::string_view text);
    // The forms Parse takes, with every theme name, for messages.
    static std::string Forms();

    friend bool operator==(const Exercise&, const Exercise&) = default;
};

} // namespace gridgami::app
