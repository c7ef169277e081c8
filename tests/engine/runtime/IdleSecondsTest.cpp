/*
 * Checks how long the engine says it can wait before the next frame is needed. Each test sets up
 * one kind of cause, such as a routine, a tick request, a delayed sound, a held button or a moving
 * body, and compares IdleSeconds with the expected wait. It then ends the cause and expects the
 * wait to become infinite again, so a cause that lingers would show up as a failure.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/routines/Routine.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/TickRequest.h"
#include "engine/scene/SceneObject.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr double Never = std::numeric_limits<double>::infinity();

class Host : public Component {};

Routine WaitFrames() {
    while (true)
        co_await NextFrame{};
}

Routine WaitSeconds(double seconds) {
    co_await Seconds{static_cast<float>(seconds)};
}

Routine WaitRealSeconds(double seconds) {
    co_await RealtimeSeconds{static_cast<float>(seconds)};
}

// What lets the desktop loop sleep, and for how long: every cause of a frame is either a tick request (0), a
// deadline, or nothing.
class IdleSecondsTest : public ::testing::Test {
protected:
    // One frame is run up front, so the tests measure an engine that has already stepped with the
    // host in place.
    IdleSecondsTest() : host(SceneObject::Create("Host").AddComponent<Host>()) { engine.RunFrames(1); }

    // Declared before the engine, so it is constructed first and destroyed last.
    AudioSystem audio{AudioSystem::Output::Null};
    Engine engine;
    Host& host;
};

TEST_F(IdleSecondsTest, NothingScheduledSleepsUntilInput) {
    EXPECT_EQ(engine.IdleSeconds(), Never);
}

TEST_F(IdleSecondsTest, RoutinesWaitingForFramesKeepTickingAndTimedOnesGiveTheirDeadline) {
    struct Case {
        const char* Name;
        // A function and not a Routine, so each case creates its coroutine only when it is about
        // to start it.
        Routine (*Start)();
        double TimeScale;
        // Real seconds, found by dividing the scaled wait by the time scale: 2 s at half speed
        // takes 4. At scale 0 a scaled wait never ends, while a real-time wait still takes 2.
        double Expected;
    };
    const Case cases[] = {
        {"next frame", [] { return WaitFrames(); }, 1, 0},
        {"two seconds", [] { return WaitSeconds(2); }, 1, 2},
        {"two seconds at half speed", [] { return WaitSeconds(2); }, 0.5, 4},
        {"two seconds with time stopped", [] { return WaitSeconds(2); }, 0, Never},
        {"two real seconds with time stopped", [] { return WaitRealSeconds(2); }, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine.GetClock().SetTimeScale(c.TimeScale);
        const RoutineHandle routine = host.StartRoutine(c.Start());
        // Infinity needs an exact comparison, because the difference of two infinities is NaN and
        // would fail EXPECT_NEAR.
        if (c.Expected == Never)
            EXPECT_EQ(engine.IdleSeconds(), Never);
        else
            EXPECT_NEAR(engine.IdleSeconds(), c.Expected, 1e-3);
        // Stopping the routine removes its deadline, so the next case starts with nothing
        // scheduled.
        host.StopRoutine(routine);
        EXPECT_EQ(engine.IdleSeconds(), Never);
    }
}

TEST_F(IdleSecondsTest, TickRequestsAndWakesCountUntilTheyEnd) {
    {
        TickRequest request;
        request.Start();
        EXPECT_EQ(engine.IdleSeconds(), 0);
        TickRequest copy = request;
        EXPECT_FALSE(copy.Active()) << "a copied owner starts without one";
    }
    // The request went out of scope while still active, and its destruction alone ended the
    // ticking.
    EXPECT_EQ(engine.IdleSeconds(), Never);
    engine.WakeAfter(0.5);
    engine.WakeAfter(2);
    // The nearest wake decides. After 31 frames, about 0.517 s, the first has passed and the
    // second is about 1.483 s away. Another 120 frames reach about 2.517 s, past both.
    EXPECT_NEAR(engine.IdleSeconds(), 0.5, 1e-9);
    engine.RunFrames(31);
    EXPECT_NEAR(engine.IdleSeconds(), 2 - 31 / 60.0, 1e-9);
    engine.RunFrames(120);
    EXPECT_EQ(engine.IdleSeconds(), Never);
}

TEST_F(IdleSecondsTest, ADelayedSoundAndAHeldPointerAskForFrames) {
    const std::vector<float> pcm(100, 0.0f);
    auto clip = AudioClip::Create("Click", 100, 1, 1000, pcm);
    auto& source = host.GetSceneObject().AddComponent<AudioSource>();
    source.Clip = clip.get();
    // Set before the first frame with the source, so that the only playback is the delayed one
    // requested below.
    source.PlayOnAwake = false;
    engine.RunFrames(1);
    source.PlayDelayed(0.75f);
    EXPECT_NEAR(engine.IdleSeconds(), 0.75, 1e-3);
    // Stopping the source does not withdraw the wake already asked for: the check after the button
    // is released still finds it.
    source.Stop();

    // The event is handed straight to the input system, so the test does not depend on SDL's event
    // queue.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    InputSystem::Current().HandleEvent(press);
    engine.RunFrames(1);
    EXPECT_EQ(engine.IdleSeconds(), 0) << "a held button";
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    InputSystem::Current().HandleEvent(release);
    engine.RunFrames(2);
    // One frame with the button held and two after the release make 3, so 0.75 - 0.05 = 0.7 s are
    // left.
    EXPECT_NEAR(engine.IdleSeconds(), 0.75 - 3 / 60.0, 1e-3) << "released: back to the sound's wake";
    engine.RunFrames(60);
    EXPECT_EQ(engine.IdleSeconds(), Never);
}

TEST_F(IdleSecondsTest, AMovingBodyKeepsTickingUntilItRests) {
    SceneObject& ball = SceneObject::Create("Ball");
    auto& body = ball.AddComponent<Rigidbody2D>();
    // Without gravity the body moves only by the velocity set here, so setting it to zero is
    // enough to bring it to rest.
    body.SetGravityScale(0);
    engine.RunFrames(1);
    body.SetVelocity({3, 0});
    engine.RunFrames(2);
    EXPECT_EQ(engine.IdleSeconds(), 0);
    body.SetVelocity({0, 0});
    engine.RunFrames(2);
    EXPECT_EQ(engine.IdleSeconds(), Never);
}

} // namespace
} // namespace engine
