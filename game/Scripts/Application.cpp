#include "game/Scripts/Application.h"

namespace gridgami {

std::shared_ptr<OptionsProvider> Application::AppOptions;
std::shared_ptr<gridgami::MediaPlayer> Application::AppMediaPlayer;

void Application::Awake() {
    Current = engine::Ref<EntryPointBase>(this);
    CreateOptionsStore();
    CreateMediaPlayer();
    StartGalleryMigration();
    ApplicationBase::Awake();
}

// The options store is created here, into AppOptions and EntryPointBase::Options, once it lands; until then both
// stay empty and nothing is stored.
void Application::CreateOptionsStore() {}

// The sound player (sounds under "Sounds/", its sources on the root object) is created here once it lands; until
// then AppMediaPlayer stays empty and the game is silent.
void Application::CreateMediaPlayer() {}

// The gallery migration (thumbnails for captures that have none) arrives with the gallery page; until then
// there is nothing to migrate.
void Application::StartGalleryMigration() {}

} // namespace gridgami
