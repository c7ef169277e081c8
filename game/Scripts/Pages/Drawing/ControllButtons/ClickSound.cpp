/*
 * Describes no fields to the builder and answers a tap with MediaPlayer::PlayEffect, so it needs
 * no player reference of its own.
 */
#include "game/Scripts/Pages/Drawing/ControllButtons/ClickSound.h"

#include "engine/reflection/TypeBuilder.h"
#include "game/Scripts/MediaPlayer.h"

namespace gridgami {

void ClickSound::Reflect(engine::TypeBuilder<ClickSound>& /*type*/) {}

void ClickSound::OnClick() {
    MediaPlayer::PlayEffect(MediaPlayer::ClickSound);
}

} // namespace gridgami
