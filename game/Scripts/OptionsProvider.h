#pragma once

#include "framework/LocalStorage/OptionsProviderBase.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"

namespace gridgami {

// The game's stored options on top of the framework's: the theme and task last chosen, the pixel format of the
// last saved drawing and the background-music switch. Same storage and threading as OptionsProviderBase.
class OptionsProvider : public BrightloomLib::OptionsProviderBase {
public:
    static constexpr int TaskNumberDefault = 1;
    // Engine numbering of pixel formats: 8-bit RGBA.
    static constexpr int ScreensFormatDefault = 4;

    using OptionsProviderBase::OptionsProviderBase;

    // A stored number that names no theme reads as the default, with an error logged.
    GameTheme GetCurrentTheme() const;
    void SaveCurrentTheme(GameTheme theme);
    int CurrentTaskNumber() const;
    void SaveCurrentTaskNumber(int taskNumber);
    int ScreenFormat() const;
    void SaveScreenFormat(int screenFormat);

    bool EnableBackgroundMusic() const;
    void SetEnableBackgroundMusic(bool enable);
};

} // namespace gridgami
