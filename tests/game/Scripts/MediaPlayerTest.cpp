/*
 * Drives the game's sound player against a null audio output and a clip loader that records its
 * requests, with options kept in a temporary folder. The tests cover loading on first use, the
 * stored music switch, and how music and effects cut or spare each other. The player refers to the
 * options and the options to the store, so these are built in that order and released in reverse.
 */
#include "game/Scripts/MediaPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Scripts/OptionsProvider.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/framework/Media/ClipLoader.h"

#include <gtest/gtest.h>
#include <memory>

namespace gridgami {
namespace {

class MediaPlayerTest : public ::testing::Test {
protected:
    MediaPlayerTest() {
        // Members are built before this body runs, so the player already exists when the clips are
        // added. That works because a sound is requested when it is first asked for, not when the
        // player is constructed.
        for (std::string_view name : {MediaPlayer::MainMenuSound, MediaPlayer::MenuModeSound, MediaPlayer::SliderSound,
                                      MediaPlayer::PlaceShapeSound, MediaPlayer::EraseSound})
            loader.AddClip("Sounds/" + std::string(name), 2.0);
    }

    bool Playing(std::string_view name) { return player->IsSoundPlaying(name); }
    // What the main menu does when it is navigated to.
    void EnterMainMenu() {
        // The check for a sound already playing keeps a second visit from starting the music
        // again.
        if (player->EnableBackgroundMusic() && !Playing(MediaPlayer::MenuModeSound))
            player->PlaySound(MediaPlayer::MenuModeSound, false, true);
    }

    engine::Engine engine;
    engine::AudioSystem audio{engine::AudioSystem::Output::Null};
    engine::test::TemporaryFolder folder;
    std::unique_ptr<engine::KeyValueStore> store = std::make_unique<engine::KeyValueStore>(folder / "options.json");
    std::unique_ptr<OptionsProvider> options = std::make_unique<OptionsProvider>(*store);
    BrightloomLib::test::ClipLoader loader;
    std::unique_ptr<MediaPlayer> player =
        std::make_unique<MediaPlayer>(engine::SceneObject::Create("Root"), "Sounds/", loader, *options);
};

TEST_F(MediaPlayerTest, IsSoundPlayingLoadsTheSoundButNotForTheEmptyName) {
    EXPECT_FALSE(Playing(""));
    EXPECT_TRUE(player->NameSoundMap.empty());
    EXPECT_TRUE(loader.Requests.empty());
    // Asking about a sound that is not loaded yet loads it and answers false.
    EXPECT_FALSE(Playing(MediaPlayer::EraseSound));
    EXPECT_TRUE(player->NameSoundMap.contains(MediaPlayer::EraseSound));
    player->PlaySound(MediaPlayer::EraseSound, false);
    EXPECT_TRUE(Playing(MediaPlayer::EraseSound));
    // One request in total: the PlaySound call reused the clip that the earlier question had
    // loaded.
    EXPECT_EQ(loader.Requests, std::vector<std::string>{"Sounds/erase_sound"});
}

TEST_F(MediaPlayerTest, TheMusicSwitchIsStoredAndKeptAcrossARestart) {
    EXPECT_TRUE(player->EnableBackgroundMusic());
    player->SwitchEnableBackgroundMusic();
    EXPECT_FALSE(player->EnableBackgroundMusic());
    EXPECT_FALSE(options->EnableBackgroundMusic());

    // Dependents go first, since the player uses the options and the options use the store. The
    // new store then has just the file to read from, so the value below must have reached the
    // disk.
    player.reset();
    options.reset();
    store.reset();
    store = std::make_unique<engine::KeyValueStore>(folder / "options.json");
    options = std::make_unique<OptionsProvider>(*store);
    player = std::make_unique<MediaPlayer>(engine::SceneObject::Create("Root"), "Sounds/", loader, *options);
    EXPECT_FALSE(player->EnableBackgroundMusic());
    player->SwitchEnableBackgroundMusic();
    EXPECT_TRUE(options->EnableBackgroundMusic());
}

TEST_F(MediaPlayerTest, TheMusicFollowsThePagesAndEffectsLeaveItRunning) {
    EnterMainMenu();
    EXPECT_TRUE(Playing(MediaPlayer::MenuModeSound));
    // The second argument says whether other sounds are stopped first; false lets the effect play
    // over the music.
    player->PlaySound(MediaPlayer::SliderSound, false);
    EnterMainMenu();
    EXPECT_TRUE(Playing(MediaPlayer::SliderSound)) << "the menu music already plays, so nothing is cut";

    // Entering the drawing page switches the music and cuts effects still playing.
    player->PlaySound(MediaPlayer::MainMenuSound, true, true);
    EXPECT_FALSE(Playing(MediaPlayer::MenuModeSound));
    EXPECT_FALSE(Playing(MediaPlayer::SliderSound));
    player->PlaySound(MediaPlayer::PlaceShapeSound, false);
    player->PlaySound(MediaPlayer::EraseSound, false);
    EXPECT_TRUE(Playing(MediaPlayer::MainMenuSound));
    EXPECT_TRUE(Playing(MediaPlayer::PlaceShapeSound));
    // Passing true cuts the drawing music and the effects before the menu music starts.
    player->PlaySound(MediaPlayer::MenuModeSound, true, true);
    EXPECT_FALSE(Playing(MediaPlayer::MainMenuSound));
    EXPECT_FALSE(Playing(MediaPlayer::EraseSound));

    // The music button.
    player->SwitchEnableBackgroundMusic();
    // The switch and the stop are separate calls; EnterMainMenu then finds the switch off and
    // plays nothing.
    player->StopSound(MediaPlayer::MenuModeSound);
    EXPECT_FALSE(Playing(MediaPlayer::MenuModeSound));
    EnterMainMenu();
    EXPECT_FALSE(Playing(MediaPlayer::MenuModeSound)) << "music is off";
    engine.RunFrames(180);
    player->SwitchEnableBackgroundMusic();
    // The last argument asks for looping, which is why the sound is still heard after the 180
    // frames that follow.
    player->PlaySound(MediaPlayer::MenuModeSound, false, true);
    engine.RunFrames(180);
    EXPECT_TRUE(Playing(MediaPlayer::MenuModeSound)) << "looped past its length";
}

} // namespace
} // namespace gridgami
