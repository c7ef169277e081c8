/*
 * Runs the game's main scene inside the test process and steps it by hand: LoadMainScene builds
 * the host, and the helpers feed it scripted touches and keys. They reach the scene through
 * Host(), which throws until one is loaded, so LoadMainScene has to come first. The press helpers
 * run a frame after each down and each up, so the game sees the two as separate events.
 */
#include "tests/scenario/MainSceneHarness.h"

#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "tests/engine/audio/RecordingAudioBackend.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace gridgami::test {

void MainSceneHarness::SetUp() {
    // Each case of a table starts from no options and no drawings.
    std::filesystem::remove_all(data);
}

void MainSceneHarness::TearDown() {
    // A derived fixture's members, such as the list of audio calls, are destroyed before this
    // class's `_host`, so the host must go while they still exist.
    _host.reset();
}

::testing::AssertionResult MainSceneHarness::LoadMainScene(std::vector<std::string>* audioCalls) {
    // One host at a time: the one before puts the process-wide state back before the next sets it.
    _host.reset();
    InProcessHost::Settings settings{.Data = data, .SkipSplashScreen = true};
    if (audioCalls)
        settings.Audio = std::make_unique<engine::testing::RecordingAudioBackend>(*audioCalls);
    _host = std::make_unique<InProcessHost>(std::move(settings));
    return _host->OpenMainScene();
}

InProcessHost& MainSceneHarness::Host() const {
    if (!_host)
        throw std::logic_error("the main scene is not loaded");
    return *_host;
}

void MainSceneHarness::Frames(int count) {
    Host().Frames(count);
}

bool MainSceneHarness::FramesUntil(const std::function<bool()>& done) {
    // With 2 ms of sleep per round, 600 rounds give background work at least 1.2 s of real time.
    for (int i = 0; i < 600; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frames(1);
    }
    // The last frame may be the one that made the condition hold.
    return done();
}

double MainSceneHarness::Now() const {
    return Host().Engine.GetClock().TimeSinceStart();
}

void MainSceneHarness::Wait(double seconds) {
    // Rounded to whole frames at 60 a second: 0.5 s runs 30 frames, and less than 1/120 s runs
    // none.
    Frames(static_cast<int>(std::lround(seconds * 60)));
}

void MainSceneHarness::Tap(engine::Vector2 screen) {
    Input().TouchDown(0, screen);
    Frames(1);
    Input().TouchUp(0);
    Frames(1);
}

void MainSceneHarness::TapObject(std::string_view path) {
    Tap(ScreenOf(path));
}

void MainSceneHarness::Back() {
    PressKey(engine::Key::Escape);
}

void MainSceneHarness::PressKey(engine::Key key) {
    Input().KeyDown(key);
    Frames(1);
    Input().KeyUp(key);
    Frames(1);
}

engine::InputScript& MainSceneHarness::Input() const {
    return Host().Input;
}

engine::Vector2 MainSceneHarness::ScreenOf(const engine::SceneObject& object) const {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(object.GetTransform().Position());
    return {screen.x, screen.y};
}

engine::Vector2 MainSceneHarness::ScreenOf(std::string_view path) const {
    return ScreenOf(Object(path));
}

engine::SceneObject& MainSceneHarness::Object(std::string_view path) const {
    engine::SceneObject* object = Host().Engine.LiveScene().Find(path);
    if (!object)
        throw std::runtime_error("no object " + std::string(path));
    return *object;
}

bool MainSceneHarness::Active(std::string_view path) const {
    const engine::SceneObject* object = Host().Engine.LiveScene().Find(path);
    // A missing object counts as inactive, whereas Object() throws, so a misspelt path passes a
    // check for inactivity.
    return object && object->ActiveInHierarchy();
}

} // namespace gridgami::test
