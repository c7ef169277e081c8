/*
 * Adds the game's music switch and a static shortcut for effects to the framework's player. The
 * switch is not cached here: reads and writes go straight to the options, so both always see the
 * same stored value.
 */
#include "game/Scripts/MediaPlayer.h"

#include "game/Scripts/Application.h"
#include "game/Scripts/OptionsProvider.h"

namespace gridgami {

MediaPlayer::MediaPlayer(engine::SceneObject& root, std::string soundsPath, BrightloomLib::ResourcesLoaderBase& loader,
                         OptionsProvider& options)
    : MediaPlayerBase(root, std::move(soundsPath), loader), _options(options) {}

void MediaPlayer::PlayEffect(std::string_view soundFileName) {
    if (MediaPlayer* player = Application::AppMediaPlayer.get())
        player->PlaySound(soundFileName, false);
}

bool MediaPlayer::EnableBackgroundMusic() const {
    return _options.EnableBackgroundMusic();
}

void MediaPlayer::SetEnableBackgroundMusic(bool enable) {
    _options.SetEnableBackgroundMusic(enable);
}

// Only flips the stored option; it does not itself start or stop a sound.
void MediaPlayer::SwitchEnableBackgroundMusic() {
    SetEnableBackgroundMusic(!EnableBackgroundMusic());
}

bool MediaPlayer::IsSoundPlaying(std::string_view soundFileName) {
    if (soundFileName.empty())
        return false;
    // A sound that yields no source counts as not playing.
    engine::AudioSource* source = CachedOrLoaded(soundFileName);
    return source != nullptr && source->IsPlaying();
}

} // namespace gridgami
