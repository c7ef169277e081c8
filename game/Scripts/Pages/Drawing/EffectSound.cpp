/*
 * Sends two fixed effects through one helper that looks up the application's player on each call,
 * so no pointer to it is kept between sounds.
 */
#include "game/Scripts/Pages/Drawing/EffectSound.h"

#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"

#include <string_view>

namespace gridgami {
namespace {

void PlayEffect(std::string_view soundFileName) {
    if (MediaPlayer* player = Application::AppMediaPlayer.get())
        player->PlaySound(soundFileName, false);
}

} // namespace

void PlayPlaceShapeSound() {
    PlayEffect(MediaPlayer::PlaceShapeSound);
}

void PlayEraseSound() {
    PlayEffect(MediaPlayer::EraseSound);
}

} // namespace gridgami
