#pragma once

#include "engine/routines/Routine.h"
#include "framework/Application/ApplicationBase.h"

#include <memory>

namespace gridgami {

class MediaPlayer;
class OptionsProvider;

// The game's root component. Game code reaches the options store and the sound player through AppOptions and
// AppMediaPlayer; framework code reaches the same options store as EntryPointBase::Options.
class Application : public BrightloomLib::ApplicationBase {
public:
    static std::shared_ptr<OptionsProvider> AppOptions;
    // Qualified: inside the class, MediaPlayer names the framework's sound player slot.
    static std::shared_ptr<gridgami::MediaPlayer> AppMediaPlayer;

    // EntryPointBase::ReleaseServices with the game's own two slots.
    static void ReleaseServices();

protected:
    void Awake() override;

private:
    void CreateOptionsStore();
    void CreateMediaPlayer();
    void StartGalleryMigration();
    engine::Routine GalleryMigrationRoutine();
};

} // namespace gridgami
