/*
 * Checks when coroutine routines resume within a frame and what ends them. The fixture logs the
 * render and present phases to a journal, so the place of a routine's own lines shows where in the
 * frame it ran. A test starts a routine on the host component, steps the engine, and compares the
 * journal or a counter. Routines().Count() then tells whether the scheduler still holds the
 * routine.
 */
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/time/Time.h"
#include "tests/engine/support/Recorder.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

using testing::Journal;
using Lines = std::vector<std::string>;

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() : host(SceneObject::Create("Host").AddComponent<Host>()) {
        engine.Render.Add([this] { journal.Add("render"); });
        engine.Present.Add([this] { journal.Add("present"); });
    }

    // The journal outlives the engine, whose shutdown still records OnDisable and OnDestroy.
    Journal journal;
    Engine engine;
    // A reference to a component owned by its scene object, so it must not be used once a test has
    // destroyed that object and stepped the engine.
    Host& host;
};

Routine WaitEndOfFrameTwice(Journal& journal) {
    journal.Add("started");
    co_await EndOfFrame{};
    journal.Add("end of frame 1");
    co_await EndOfFrame{};
    journal.Add("end of frame 2");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderingOncePerFrame) {
    host.StartRoutine(WaitEndOfFrameTwice(journal));
    engine.RunFrames(3);
    // StartRoutine runs the body up to its first wait, so "started" comes before any frame. Each
    // EndOfFrame then resumes between render and present, and the third frame has no routine left
    // to resume.
    EXPECT_EQ(journal.Take(), (Lines{"started", "render", "end of frame 1", "present", "render", "end of frame 2",
                                     "present", "render", "present"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// Never finishes by itself, so only a stop from outside can end it. The counter is held by
// reference and must live for as long as frames are run.
Routine CountFrames(int& frames) {
    for (;;) {
        co_await NextFrame{};
        ++frames;
    }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndDeactivationStopsTheRoutine) {
    int frames = 0;
    host.StartRoutine(CountFrames(frames));
    engine.RunFrames(3);
    EXPECT_EQ(frames, 3);
    host.GetSceneObject().SetActive(false);
    // Activating the object again does not bring the routine back: the count stays at 3.
    host.GetSceneObject().SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopIt) {
    int frames = 0;
    host.StartRoutine(CountFrames(frames));
    host.SetEnabled(false);
    engine.RunFrames(2);
    EXPECT_EQ(frames, 2);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsAndFreesTheRoutine) {
    int frames = 0;
    host.StartRoutine(CountFrames(frames));
    Destroy(&host.GetSceneObject());
    engine.RunFrames(3);
    // Destroy takes effect later in the frame, so the routine still resumes once in the first
    // frame and not in the other two.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

Routine WaitSeconds(float seconds, float& resumedAt) {
    co_await Seconds{seconds};
    resumedAt = Time::TimeSinceStart();
}

TEST_F(RoutineTest, SecondsFollowScaledGameTime) {
    // Marks a routine that has not resumed yet, as the time since start is not negative.
    float resumedAt = -1;
    Time::SetTimeScale(0.5f);
    host.StartRoutine(WaitSeconds(1.0f, resumedAt));
    // A frame is 1/60 s, which half speed turns into 1/120 s of game time. After 119 frames the
    // clock is at 119/120, just short of 1. Two more frames leave room for rounding, hence the
    // tolerance of one scaled frame.
    engine.RunFrames(119);
    EXPECT_EQ(resumedAt, -1);
    engine.RunFrames(2);
    EXPECT_NEAR(resumedAt, 1.0f, 1.0f / 120);
}

Routine Inner(Journal& journal) {
    journal.Add("inner begins");
    co_await NextFrame{};
    journal.Add("inner ends");
}

Routine Outer(Journal& journal) {
    co_await Inner(journal);
    journal.Add("outer resumes");
    throw std::runtime_error("late failure");
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndExceptionsAreLoggedWithTheOwner) {
    LogCapture log;
    host.StartRoutine(Outer(journal));
    EXPECT_EQ(journal.Take(), (Lines{"inner begins"}));
    engine.Step(1.0 / 60);
    // When the inner routine finishes, the outer one goes on in the same frame, before rendering,
    // and does not wait for another frame. Its exception does not stop that frame's render and
    // present.
    EXPECT_EQ(journal.Take(), (Lines{"inner ends", "outer resumes", "render", "present"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in a routine of Host on 'Host': late failure"));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

Routine StopsItself(Component& owner, int& steps) {
    ++steps;
    // The stop comes while the routine is running, so the code up to the next co_await still
    // executes. The second increment is never reached.
    owner.StopAllRoutines();
    co_await NextFrame{};
    ++steps;
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    int steps = 0;
    host.StartRoutine(StopsItself(host, steps));
    engine.RunFrames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    host.GetSceneObject().SetActive(false);
    int frames = 0;
    // The refusal shows in the returned handle, which tests as false, as well as in the log.
    EXPECT_FALSE(host.StartRoutine(CountFrames(frames)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is inactive"));
}

Routine WaitFor(bool& flag, bool& done) {
    // The lambda holds the flag by reference, so each check sees its current value.
    co_await WaitUntil{[&flag] { return flag; }};
    done = true;
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
    bool flag = false, done = false;
    host.StartRoutine(WaitFor(flag, done));
    engine.RunFrames(2);
    EXPECT_FALSE(done);
    flag = true;
    engine.Step(1.0 / 60);
    EXPECT_TRUE(done);
}

// The condition and the name are taken by value because the coroutine keeps its parameters across
// waits. A reference to the temporary passed by the caller would dangle after the first
// suspension.
Routine WaitUntilThen(std::function<bool()> condition, Journal& journal, std::string name) {
    // Named: this GCC destroys a temporary awaitable built from a coroutine parameter twice.
    const WaitUntil wait{std::move(condition)};
    co_await wait;
    journal.Add(name + " resumed");
}

TEST_F(RoutineTest, AThrowingConditionIsLoggedWithTheOwnerAndEndsOnlyItsRoutine) {
    LogCapture log;
    host.StartRoutine(WaitUntilThen([]() -> bool { throw std::runtime_error("bad condition"); }, journal, "faulty"));
    host.StartRoutine(WaitUntilThen([] { return true; }, journal, "fine"));
    engine.Step(1.0 / 60);
    EXPECT_EQ(journal.Take(), (Lines{"fine resumed", "render", "present"}));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Exception in a routine's WaitUntil condition of Host on 'Host': bad condition"));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// Conditions run while the due routines are collected; what they start or destroy must not upset that walk.
TEST_F(RoutineTest, AConditionMayStartRoutinesOrDestroyItsOwner) {
    int frames = 0;
    // Counts the calls of the condition, so that only the first one starts the 64 routines.
    int asked = 0;
    host.StartRoutine(WaitUntilThen(
        [&] {
            // Enough new routines to make the scheduler's list grow while it is walked.
            if (asked++ == 0)
                for (int i = 0; i < 64; ++i)
                    host.StartRoutine(CountFrames(frames));
            // The starter itself keeps waiting, so it stays in the scheduler and is part of the
            // final count.
            return false;
        },
        journal, "starter"));
    auto& doomed = SceneObject::Create("Doomed").AddComponent<Host>();
    Ref<SceneObject> doomedObject(doomed.GetSceneObject());
    doomed.StartRoutine(WaitUntilThen(
        [&] {
            // The condition destroys its own owner and still answers true. The journal must show
            // no "doomed resumed" line in spite of that answer.
            DestroyImmediate(doomedObject.Get());
            return true;
        },
        journal, "doomed"));
    engine.Step(1.0 / 60);
    // The new routines wait for the next phase; the destroyed owner's routine never resumes.
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(doomedObject);
    // The 64 new routines and the starter make 65. The doomed routine has gone with its owner.
    EXPECT_EQ(engine.Routines().Count(), 65u);
    engine.Step(1.0 / 60);
    EXPECT_EQ(frames, 64);
    EXPECT_EQ(journal.Take(), (Lines{"render", "present", "render", "present"}));
}

} // namespace
} // namespace engine
