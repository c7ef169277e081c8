/*
 * Checks that an exception from a render subscriber is logged without ending the frame, and that
 * debug builds warn about scene objects and components still alive when the engine shuts down.
 */
#include "engine/runtime/Engine.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

class Listener : public Component {
public:
    // Raised before the throw, so it shows that the listener was reached even though its call
    // failed.
    int Calls = 0;
    void OnRender() {
        ++Calls;
        throw std::runtime_error("listener fault");
    }
};

// A phase subscriber that throws is logged (with the component whose member it is); the subscribers after it, and
// the rest of the frame, still run.
TEST(EngineTest, AThrowingPhaseSubscriberIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Engine engine;
    std::vector<std::string> calls;
    auto& listener = SceneObject::Create("Root").AddComponent<Listener>();
    engine.Render.Add([]() { throw std::runtime_error("renderer fault"); });
    engine.Render.Add(&listener, &Listener::OnRender);
    // Added after both faulty subscribers, so its entry in calls shows that the phase went on past
    // two exceptions.
    engine.Render.Add([&] { calls.push_back("render"); });
    engine.Present.Add([&] { calls.push_back("present"); });
    engine.Step(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"render", "present"}));
    EXPECT_EQ(listener.Calls, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Render: renderer fault"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Render of Listener on 'Root': listener fault"));
}

TEST(EngineTest, DebugBuildsReportWhatOutlivesTheEngine) {
#ifdef NDEBUG
    GTEST_SKIP() << "the report is made in debug builds only";
#endif
    LogCapture log;
    // This scene and the loose component are declared outside the engine's block, so both are
    // still alive when the engine is destroyed at its end.
    Scene kept("Kept", false);
    std::unique_ptr<Listener> loose;
    {
        Engine engine;
        SceneObject::CreateIn(kept, "Holder").AddComponent<Listener>();
        // Never attached to an object, which is why its warning reads "on no object".
        loose = std::make_unique<Listener>();
        // Lives in the engine's own scene and goes with it at shutdown, so "Cleared" must not
        // appear in the report.
        SceneObject::Create("Cleared").AddComponent<Listener>();
    }
    // In slot order, which reuse of freed slots makes arbitrary.
    std::vector<std::string> reported = log.Messages(LogLevel::Warning);
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, (std::vector<std::string>{
                            "Engine shut down with the component Listener on 'Holder' still alive",
                            "Engine shut down with the component Listener on no object still alive",
                            "Engine shut down with the scene object 'Holder' still alive",
                        }));
}

} // namespace
} // namespace engine
