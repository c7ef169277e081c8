/*
 * Feeds SDL events to HostEventRouter and checks what the game then sees: input, focus and pause
 * calls, screen size and redraws. Events are built by hand and passed to Handle, or queued and
 * collected by PollAll. Input is read after an engine step, while application calls and the screen
 * size are checked without one, so Handle itself must deliver them.
 */
#include "app/HostEventRouter.h"

#include "app/HostWindow.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace gridgami::app {
namespace {

// Keeps the calls as words in one list, so a test can check their order as well as their number.
class ApplicationRecorder : public engine::Component {
public:
    std::vector<std::string> Calls;

protected:
    void OnApplicationFocus(bool hasFocus) override { Calls.push_back(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { Calls.push_back(paused ? "pause" : "resume"); }
};

// A window of 80 x 60 points whose output is 160 x 120 pixels: what a HiDPI screen at scale 2 gives.
class HostEventRouterTest : public ::testing::Test {
protected:
    // SDL counts these inits, so the quit in TearDown undoes only this one. The fixture's members
    // are built before SetUp and destroyed after TearDown.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

    SDL_Event WindowEvent(SDL_WindowEventID id) const {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(_window->Get());
        event.window.event = static_cast<Uint8>(id);
        return event;
    }

    // The order matters: the renderer is built from the engine and the device, the router from the
    // renderer and the window, so each comes after what it needs and is destroyed before it.
    engine::AudioSystem _audio{engine::AudioSystem::Output::Null};
    engine::Engine _engine;
    std::unique_ptr<HostWindow> _window = std::make_unique<HostWindow>(80, 60, false);
    engine::HeadlessRenderDevice _device{160, 120};
    engine::Renderer _renderer{_engine, _device};
    HostEventRouter _router{_renderer, _window.get()};
};

TEST_F(HostEventRouterTest, PointersReachTheGameInOutputPixels) {
    EXPECT_EQ(engine::Screen::Width(), 160);
    EXPECT_EQ(engine::Screen::Height(), 120);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = SDL_GetWindowID(_window->Get());
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    click.button.x = 10;
    click.button.y = 20;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.windowID = SDL_GetWindowID(_window->Get());
    finger.tfinger.touchId = 7;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    _router.Handle(click);
    _router.Handle(finger);
    _engine.Step(1.0 / 60.0);

    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    // The click at (10, 20) points is (20, 40) in pixels; y is then counted up from the bottom
    // row, 119 - 40 = 79.
    EXPECT_EQ(engine::Input::MousePosition(), engine::Vector3(20.f, 79.f, 0.f));
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    // Finger positions are fractions of the window: 0.5 x 160 = 80 and 120 - 0.25 x 120 = 90. The
    // mouse press adds no touch of its own.
    EXPECT_EQ(engine::Input::GetTouch(0).Position, engine::Vector2(80.f, 90.f));
}

// The third pair has no known key code, so the scan code alone must be enough. The release at the
// end of each round lets the next press count as a new one.
TEST_F(HostEventRouterTest, BothBackKeysAreEscape) {
    for (const auto& [scancode, keycode] :
         {std::pair{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE}, std::pair{SDL_SCANCODE_AC_BACK, SDLK_AC_BACK},
          std::pair{SDL_SCANCODE_AC_BACK, SDLK_UNKNOWN}}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.scancode = scancode;
        key.key.keysym.sym = keycode;
        _router.Handle(key);
        _engine.Step(1.0 / 60.0);
        EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape)) << SDL_GetScancodeName(scancode);
        key.type = SDL_KEYUP;
        key.key.state = SDL_RELEASED;
        _router.Handle(key);
        _engine.Step(1.0 / 60.0);
        EXPECT_FALSE(engine::Input::GetKey(engine::Key::Escape));
    }
}

TEST_F(HostEventRouterTest, FocusMinimiseAndCloseBecomeWhatTheGameSees) {
    auto& recorder = engine::SceneObject::Create("Recorder").AddComponent<ApplicationRecorder>();
    _engine.Step(1.0 / 60.0);
    const SDL_WindowEventID sequence[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                          SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                                          SDL_WINDOWEVENT_FOCUS_GAINED};
    std::vector<bool> minimised;
    std::vector<bool> audioPaused;
    for (SDL_WindowEventID id : sequence) {
        _router.Handle(WindowEvent(id));
        minimised.push_back(_router.Minimised());
        audioPaused.push_back(_audio.Paused());
    }
    // Five events make four calls, as the repeated minimise adds no second pause. Losing the focus
    // alone neither minimises nor stops the sound.
    EXPECT_EQ(recorder.Calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_EQ(minimised, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(audioPaused, minimised);

    EXPECT_FALSE(_router.CloseRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    _router.Handle(quit);
    EXPECT_TRUE(_router.CloseRequested());
}

TEST_F(HostEventRouterTest, UncoveringRedrawsAndResizingSetsTheScreenInPixels) {
    _engine.Step(1.0 / 60.0);
    _engine.Step(1.0 / 60.0);
    // Nothing changed between the two steps, so the second draws nothing; a redraw below can then
    // be put down to the exposed event.
    EXPECT_FALSE(_renderer.FrameDrawn());
    _router.Handle(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    _engine.Step(1.0 / 60.0);
    EXPECT_TRUE(_renderer.FrameDrawn());

    // The device is resized before the event is handled: the event carries 150 x 100 points, but
    // the screen must take the device's 300 x 200 pixels.
    _device.Resize(300, 200);
    SDL_Event resized = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    resized.window.data1 = 150;
    resized.window.data2 = 100;
    _router.Handle(resized);
    EXPECT_EQ(engine::Screen::Width(), 300);
    EXPECT_EQ(engine::Screen::Height(), 200);
}

// The idle wait ends on input, not at its deadline, and leaves the event for the frame that follows to handle.
TEST_F(HostEventRouterTest, AnIdleWaitEndsWhenInputArrivesAndTheNextFrameGetsIt) {
    // Empties the queue, as events left from creating the window could end the wait at once.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::thread tapper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        press.button.x = 10;
        press.button.y = 10;
        SDL_PushEvent(&press);
    });
    // With a deadline an hour away, only the pushed event can end this wait in time.
    const bool woken = HostEventRouter::WaitForEvent(std::chrono::steady_clock::now() + std::chrono::hours(1));
    // Joined before the assertion, because ASSERT_TRUE returns on failure and destroying a thread
    // that is still joinable terminates the program.
    tapper.join();
    ASSERT_TRUE(woken);
    _router.PollAll();
    _engine.RunFrames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
}

TEST_F(HostEventRouterTest, AnIdleWaitWithoutInputEndsAtItsDeadline) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    EXPECT_FALSE(HostEventRouter::WaitForEvent(deadline));
    EXPECT_GE(std::chrono::steady_clock::now(), deadline);
}

} // namespace
} // namespace gridgami::app
