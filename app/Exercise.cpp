/*
 * Converts between the launcher's exercise text and an Exercise value. The table
 * EnumNames<GameTheme> serves both parsing and the help text, so the names listed are the names
 * accepted.
 */
#include "app/Exercise.h"

#include "game/Scripts/Pages/Drawing/EnumText.h"

#include <algorithm>
#include <cctype>

namespace gridgami::app {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // std::tolower is undefined for negative values, which a plain char can hold for bytes
        // beyond ASCII.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<GameTheme> ThemeNamed(std::string_view name) {
    // The index in the name table becomes the enum value, so the table must follow the
    // enumerators' order from 0.
    for (std::size_t i = 0; i < EnumNames<GameTheme>::Values.size(); ++i)
        if (SameIgnoringCase(EnumNames<GameTheme>::Values[i], name))
            return static_cast<GameTheme>(i);
    return std::nullopt;
}

} // namespace

std::optional<Exercise> Exercise::Parse(std::string_view text) {
    if (text == "free")
        return Exercise{Kind::Free};
    if (text == "gallery")
        return Exercise{Kind::Gallery};
    constexpr std::string_view Copy = "copy:";
    if (!text.starts_with(Copy))
        return std::nullopt;
    text.remove_prefix(Copy.size());
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<GameTheme> theme = ThemeNamed(text.substr(0, colon));
    const std::string_view task = text.substr(colon + 1);
    // The task is one digit: "copy:THEME:12" and "copy:THEME:1:2" fail on length, since all after
    // the first colon counts as the task. This form holds only while TasksPerTheme is at most 9.
    if (!theme || task.size() != 1 || task[0] < '1' || task[0] >= '1' + TasksPerTheme)
        return std::nullopt;
    return Exercise{Kind::Copy, *theme, task[0] - '0'};
}

std::string Exercise::Forms() {
    std::string themes;
    for (std::string_view theme : EnumNames<GameTheme>::Values)
        themes += (themes.empty() ? "" : ", ") + std::string(theme);
    return "copy:THEME:N (THEME one of " + themes + ", in any case; N 1 to " + std::to_string(TasksPerTheme) +
           "), free or gallery";
}

} // namespace gridgami::app
