/*
 * Gives typed access to the game's stored options, each read with a fallback and saved under one
 * fixed key. The theme is stored as its number and checked on reading, because it is turned back
 * into an enumerator.
 */
#include "game/Scripts/OptionsProvider.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <string>

namespace gridgami {
namespace {

// Reader and writer share these constants. Changing a text would leave values saved under the old
// key unread.
constexpr std::string_view ThemeKey = "Theme";
constexpr std::string_view TaskNumberKey = "TaskNumber";
constexpr std::string_view ScreenFormatKey = "ScreenFormat";
constexpr std::string_view EnableBackgroundMusicKey = "EnableBackgroundMusic";

} // namespace

GameTheme OptionsProvider::GetCurrentTheme() const {
    const std::int32_t value =
        GetValueOrDefaultAs<std::int32_t>(ThemeKey, static_cast<std::int32_t>(GameTheme::Aircraft));
    // The number of names is the first invalid value: with N names, 0 to N - 1 pass, while -1 and
    // N give Aircraft. The stored number is left alone, so the error is logged at each read until
    // a theme is saved.
    if (value < 0 || value >= static_cast<std::int32_t>(EnumNames<GameTheme>::Values.size())) {
        engine::Log::Error("Options: 'Theme' holds " + std::to_string(value) +
                           ", which names no theme; the default is used");
        return GameTheme::Aircraft;
    }
    return static_cast<GameTheme>(value);
}

void OptionsProvider::SaveCurrentTheme(GameTheme theme) {
    Save(ThemeKey, static_cast<std::int32_t>(theme));
}

int OptionsProvider::CurrentTaskNumber() const {
    return GetValueOrDefaultAs<std::int32_t>(TaskNumberKey, TaskNumberDefault);
}

void OptionsProvider::SaveCurrentTaskNumber(int taskNumber) {
    Save(TaskNumberKey, taskNumber);
}

int OptionsProvider::ScreenFormat() const {
    return GetValueOrDefaultAs<std::int32_t>(ScreenFormatKey, ScreensFormatDefault);
}

void OptionsProvider::SaveScreenFormat(int screenFormat) {
    Save(ScreenFormatKey, screenFormat);
}

// Music counts as enabled until the player's choice is stored.
bool OptionsProvider::EnableBackgroundMusic() const {
    return GetValueOrDefaultAs<bool>(EnableBackgroundMusicKey, true);
}

void OptionsProvider::SetEnableBackgroundMusic(bool enable) {
    Save(EnableBackgroundMusicKey, enable);
}

} // namespace gridgami
