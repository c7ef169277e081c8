#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/OptionsProvider.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/framework/Media/ClipLoader.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace gridgami::test {

// The game's sound player, noting the name of every sound it is asked to play.
class RecordingPlayer : public MediaPlayer {
public:
    using MediaPlayer::MediaPlayer;
    using MediaPlayer::PlaySound;
    void PlaySound(std::string_view soundFileName, bool isStopAllSounds, bool isLooped) override {
        Played.emplace_back(soundFileName);
        MediaPlayer::PlaySound(soundFileName, isStopAllSounds, isLooped);
    }
    std::vector<std::string> Played;
};

// A 1280 × 800 screen under a main camera of orthographic size 400, so one world unit is one pixel and world
// (0, 0) is the screen's centre (640, 400); the game's sound player records what it plays.
class DrawingFixture : public ::testing::Test {
protected:
    static constexpr float CentreX = 640;
    static constexpr float CentreY = 400;

    DrawingFixture() {
        engine::Screen::SetSize(1280, 800);
        engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.OrthographicSize = 400;
        camera.IsMain = true;
        for (std::string_view name : {MediaPlayer::PlaceShapeSound, MediaPlayer::EraseSound})
            loader.AddClip("Sounds/" + std::string(name), 0.5);
        Application::AppMediaPlayer =
            std::make_shared<RecordingPlayer>(engine::SceneObject::Create("Sounds"), "Sounds/", loader, options);
        player = static_cast<RecordingPlayer*>(Application::AppMediaPlayer.get());
    }
    ~DrawingFixture() override { Application::AppMediaPlayer.reset(); }

    std::vector<std::string> TakeSounds() { return std::exchange(player->Played, {}); }

    engine::Engine engine;
    engine::AudioSystem audio{engine::AudioSystem::Output::Null};
    engine::test::TemporaryFolder folder;
    engine::KeyValueStore store{folder / "options.json"};
    OptionsProvider options{store};
    BrightloomLib::test::ClipLoader loader;
    RecordingPlayer* player = nullptr;
};

} // namespace gridgami::test
