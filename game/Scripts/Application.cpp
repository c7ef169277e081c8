#include "game/Scripts/Application.h"

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/OptionsProvider.h"
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"
#include "game/Scripts/Pages/Gallery/GalleryMigration.h"

#include <chrono>
#include <future>
#include <string>
#include <vector>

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

void Application::StartGalleryMigration() {
    StartRoutine(GalleryMigrationRoutine());
}

// At every start, so a run that ended midway is completed by the next. One capture a second, each made on a
// worker, so the menus stay smooth while old drawings are caught up with.
engine::Routine Application::GalleryMigrationRoutine() {
    co_await engine::EndOfFrame{};
    const std::vector<std::string> captures =
        GalleryMigration::MissingThumbnails(GalleryHelper::CapturePath(), GalleryHelper::ThumbsPath());
    if (captures.empty())
        co_return;
    engine::Log::Info("StartGalleryMigration: " + std::to_string(captures.size()) + " thumbnails to make");
    for (const std::string& capture : captures) {
        const engine::PixelRect screen{0, 0, engine::Screen::Width(), engine::Screen::Height()};
        std::future<bool> made = engine::WorkerPool::Shared().Submit(
            [capture, screen] { return GalleryMigration::MakeThumbnail(capture, screen); });
        while (made.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            co_await engine::NextFrame{};
        made.get();
        co_await engine::Seconds{GalleryMigration::SecondsBetweenFiles};
    }
}

} // namespace gridgami
