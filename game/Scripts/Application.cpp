#include "game/Scripts/Application.h"

#include "engine/storage/KeyValueStore.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/OptionsProvider.h"

namespace gridgami {
namespace {

constexpr const char* SoundsPath = "Sounds/";

// The options file and the provider over it, released together when the last user lets go.
struct StoredOptions {
    engine::KeyValueStore Store;
    OptionsProvider Provider{Store};
};

} // namespace

std::shared_ptr<OptionsProvider> Application::AppOptions;
std::shared_ptr<gridgami::MediaPlayer> Application::AppMediaPlayer;

void Application::ReleaseServices() {
    AppMediaPlayer.reset();
    AppOptions.reset();
    EntryPointBase::ReleaseServices();
}

void Application::Awake() {
    Current = engine::Ref<EntryPointBase>(this);
    // The previous start-up's player refers to its options, and its options file must be on disk before the
    // new store reads it, so both go first.
    AppMediaPlayer.reset();
    AppOptions.reset();
    Options.reset();
    CreateOptionsStore();
    CreateMediaPlayer();
    StartGalleryMigration();
    ApplicationBase::Awake();
}

void Application::CreateOptionsStore() {
    auto stored = std::make_shared<StoredOptions>();
    AppOptions = std::shared_ptr<OptionsProvider>(stored, &stored->Provider);
    Options = AppOptions;
}

// The player loads its sounds through the resource loader, so the loader is made here already; making it again
// in the creation steps that follow keeps it.
void Application::CreateMediaPlayer() {
    InitResourcesLoader();
    AppMediaPlayer =
        std::make_shared<gridgami::MediaPlayer>(GetSceneObject(), SoundsPath, *ResourcesLoader, *AppOptions);
}

// The gallery migration (thumbnails for captures that have none) arrives with the gallery page; until then
// there is nothing to migrate.
void Application::StartGalleryMigration() {}

} // namespace gridgami
