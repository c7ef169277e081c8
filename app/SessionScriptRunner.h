#pragma once

#include "app/SessionScript.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class Renderer;
} // namespace engine

namespace widgets {
class UIEventSystem;
}

namespace gridgami::app {

class HostEventRouter;

// Plays a session script against the running engine between its frames. Input goes through
// engine::InputScript, so the game sees it on the same path as a finger, and each input command gets a frame of
// its own (a tap two: down, then up). Waits count the engine clock's unscaled time, which is virtual in headless
// runs. `expect under` asks the pointer dispatcher what a pointer at a point would press. The first failing
// command ends the script. The engine, renderer and dispatcher must outlive the runner. Main thread only.
class SessionScriptRunner {
public:
    SessionScriptRunner(SessionScript script, engine::Engine& engine, engine::Renderer& renderer,
                        const widgets::UIEventSystem& pointers, HostEventRouter& events);

    // How a held key repeats: the first repeat after RepeatDelay seconds, then one every RepeatInterval.
    static constexpr double RepeatDelay = 0.5;
    static constexpr double RepeatInterval = 1.0 / 30;

    // Runs commands up to the next one that needs a frame; call before each frame. False once the script is
    // over (finished, quit or failed): then run no more frames for it.
    bool BeforeFrame();
    // The run stopped for another reason (the game quit, the window closed); the script fails when a command
    // after the one in progress never ran.
    void RunEnded(std::string_view reason);

    bool Finished() const { return _finished; }
    // "NAME:LINE: command: reason" of the failure, empty while nothing failed.
    const std::string& Failure() const { return _failure; }

private:
    enum class Progress { NeedsFrame, Done };

    Progress Run(const ScriptCommand& command);
    // Whether input may go to `position`; fails the command when it lies off the screen.
    bool CheckOnScreen(engine::Vector2 position);
    Progress InputSteps(int steps);
    void Expect(const ScriptCommand& command);
    void ExpectUnder(const ScriptCommand& command);
    void Dump(const ScriptCommand& command);
    void Fail(const std::string& reason);
    void SendKey(int keyCode, bool down, bool repeat);
    void SendFocus(bool gained);
    // Sends the repeats that fell due by this frame for every held key.
    void RepeatHeldKeys();

    SessionScript _script;
    engine::Engine& _engine;
    engine::Renderer& _renderer;
    const widgets::UIEventSystem& _pointers;
    HostEventRouter& _events;
    // Held keys and when each repeats next, in unscaled seconds.
    std::map<int, double> _heldKeys;
    bool _focused = true;
    std::size_t _index = 0;
    // How far the current command has got, for commands that span frames.
    int _step = 0;
    double _waitUntil = 0;
    int _framesLeft = 0;
    bool _finished = false;
    std::string _failure;
};

} // namespace gridgami::app
