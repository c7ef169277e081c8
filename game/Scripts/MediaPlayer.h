#pragma once

#include "framework/Media/MediaPlayerBase.h"

#include <string_view>

namespace gridgami {

class OptionsProvider;

// The game's sound player: its sound names and the stored background-music switch. The options store must
// outlive the player. Main thread only.
class MediaPlayer : public BrightloomLib::MediaPlayerBase {
public:
    static constexpr std::string_view MainMenuSound = "main_activity_bg_sound";
    static constexpr std::string_view MenuModeSound = "menu_activity_bg_sound";
    static constexpr std::string_view SliderSound = "menu_slider_sound";
    static constexpr std::string_view PlaceShapeSound = "place_shape_sound";
    static constexpr std::string_view EraseSound = "erase_sound";
    static constexpr std::string_view ClickSound = "click";

    // Plays an effect through Application::AppMediaPlayer while the other sounds go on; nothing while the game
    // has no sound player.
    static void PlayEffect(std::string_view soundFileName);

    MediaPlayer(engine::SceneObject& root, std::string soundsPath, BrightloomLib::ResourcesLoaderBase& loader,
                OptionsProvider& options);

    bool EnableBackgroundMusic() const;
    void SetEnableBackgroundMusic(bool enable);
    void SwitchEnableBackgroundMusic();
    // False for the empty name; otherwise whether that sound plays, loading it first when needed.
    bool IsSoundPlaying(std::string_view soundFileName);

private:
    OptionsProvider& _options;
};

} // namespace gridgami
