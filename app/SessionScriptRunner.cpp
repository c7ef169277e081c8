/*
 * Plays a parsed command list against the live engine, one slice before each frame. BeforeFrame
 * sends the key repeats that are due, then hands the command at _index to Run until one asks for a
 * frame; _step remembers how far that command has got, so the next call resumes it. Fingers, mouse
 * and back go through InputScript, while keys, focus and resize go to the HostEventRouter. Checks,
 * screenshots, dumps and scene loads use no frame. Failures are recorded by Fail, and a non-empty
 * _failure stops the loop.
 */
#include "app/SessionScriptRunner.h"

#include "app/FrameCapture.h"
#include "app/HostEventRouter.h"
#include "app/SceneOpener.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/ResourceAssetResolver.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/SceneDump.h"
#include "engine/storage/FileSystem.h"
#include "widgets/input/UIEventSystem.h"

#include <SDL.h>
#include <optional>
#include <sstream>

namespace gridgami::app {
namespace {

using Kind = ScriptCommand::Kind;

// A wait of 0.5 s at 1/60 s per frame should end after 30 frames, not 31, despite rounding in the sum.
constexpr double TimeTolerance = 1e-9;

} // namespace

SessionScriptRunner::SessionScriptRunner(SessionScript script, engine::Engine& engine, engine::Renderer& renderer,
                                         const widgets::UIEventSystem& pointers, HostEventRouter& events)
    : _script(std::move(script)), _engine(engine), _renderer(renderer), _pointers(pointers), _events(events) {}

// Repeats go out ahead of the commands, so a key released in this slice still gets the repeats
// that fell due before its release.
bool SessionScriptRunner::BeforeFrame() {
    RepeatHeldKeys();
    while (!_finished && _failure.empty()) {
        // Reached only after the last command has had its frames, so a closing tap is still played
        // out before the script counts as finished. An empty script finishes on the first call.
        if (_index == _script.Commands.size()) {
            _finished = true;
            break;
        }
        // The index stays put while a command needs frames. An input command whose position check
        // failed also lands here, and the failure then turns the answer to false, so no frame is
        // run for it.
        if (Run(_script.Commands[_index]) == Progress::NeedsFrame)
            return _failure.empty();
        // The step must return to 0 with each advance: Run reads 0 as "not started yet", and
        // RunEnded as "had no effect yet".
        ++_index;
        _step = 0;
    }
    return false;
}

void SessionScriptRunner::RunEnded(std::string_view reason) {
    // The first outcome stands: the end of the run must not replace an earlier failure or a
    // finished script.
    if (_finished || !_failure.empty())
        return;
    // The command in progress has had its effect; a quit in answer to it (a back press that closes the game)
    // is what the script asked for. Only commands that never started are lost.
    const std::size_t next = _step > 0 ? _index + 1 : _index;
    // If the run ends while the second of four commands is at step 1, next is 2 and the third
    // command is reported. _index has to move first, because Fail takes the line from it.
    if (next < _script.Commands.size()) {
        _index = next;
        Fail(std::string(reason) + " before this line ran");
    } else {
        _finished = true;
    }
}

// Called again with the same command until it answers Done. Input cases act on the step they find
// and InputSteps then counts it up, so each event is sent once.
SessionScriptRunner::Progress SessionScriptRunner::Run(const ScriptCommand& command) {
    engine::InputScript input(engine::InputSystem::Current());
    switch (command.Type) {
    case Kind::WaitFrames:
        // For 3 frames the calls find 3, 2, 1 and then 0 left: three frames pass before Done. A
        // count of 0 uses no frame.
        if (_step++ == 0)
            _framesLeft = command.Frames;
        return _framesLeft-- > 0 ? Progress::NeedsFrame : Progress::Done;
    case Kind::WaitSeconds: {
        const double now = _engine.GetClock().UnscaledTime();
        // The end time is fixed on the first call; later calls only compare the clock with it.
        if (_step++ == 0)
            _waitUntil = now + command.Seconds;
        return now + TimeTolerance < _waitUntil ? Progress::NeedsFrame : Progress::Done;
    }
    case Kind::Tap:
        // The down goes out at step 0 and the up one frame later at step 1; the third call finds
        // step 2, sends nothing and is done.
        if (_step == 0 && CheckOnScreen(command.Position))
            input.TouchDown(command.Finger, command.Position);
        else if (_step == 1)
            input.TouchUp(command.Finger);
        return InputSteps(2);
    case Kind::Press:
        if (_step == 0 && CheckOnScreen(command.Position))
            input.TouchDown(command.Finger, command.Position);
        return InputSteps(1);
    case Kind::Move:
        if (_step == 0 && CheckOnScreen(command.Position))
            input.TouchMove(command.Finger, command.Position);
        return InputSteps(1);
    case Kind::Release:
        if (_step == 0)
            input.TouchUp(command.Finger);
        return InputSteps(1);
    case Kind::MouseDown:
        if (_step == 0 && CheckOnScreen(command.Position))
            input.MouseDown(0, command.Position);
        return InputSteps(1);
    case Kind::MouseMove:
        if (_step == 0 && CheckOnScreen(command.Position))
            input.MouseMove(command.Position);
        return InputSteps(1);
    case Kind::MouseUp:
        if (_step == 0)
            input.MouseUp(0);
        return InputSteps(1);
    case Kind::Back:
        if (_step == 0)
            input.KeyDown(engine::Key::Escape);
        else if (_step == 1)
            input.KeyUp(engine::Key::Escape);
        return InputSteps(2);
    case Kind::KeyDown:
        if (_step == 0) {
            // A key pressed at 10.0 s first repeats at 10.5 s. Pressing it again while it is held
            // starts the delay over.
            _heldKeys[command.KeyCode] = _engine.GetClock().UnscaledTime() + RepeatDelay;
            SendKey(command.KeyCode, true, false);
        }
        return InputSteps(1);
    case Kind::KeyUp:
        if (_step == 0) {
            _heldKeys.erase(command.KeyCode);
            SendKey(command.KeyCode, false, false);
        }
        return InputSteps(1);
    case Kind::Key:
        // This press is not entered in _heldKeys, so it never repeats.
        if (_step == 0)
            SendKey(command.KeyCode, true, false);
        else if (_step == 1)
            SendKey(command.KeyCode, false, false);
        return InputSteps(2);
    case Kind::Wheel:
        // Position carries the scroll amount here, not a point, so it is not checked against the
        // screen.
        if (_step == 0)
            input.Scroll(command.Position);
        return InputSteps(1);
    case Kind::Resize:
        // Position carries the new width and height; the casts drop any fraction.
        if (_step == 0)
            _events.Resize(static_cast<int>(command.Position.x), static_cast<int>(command.Position.y));
        return InputSteps(1);
    case Kind::FocusLost:
    case Kind::FocusGained:
        if (_step == 0)
            SendFocus(command.Type == Kind::FocusGained);
        return InputSteps(1);
    case Kind::Screenshot:
        if (std::string error = FrameCapture::WritePng(_renderer, command.Path); !error.empty())
            Fail(error);
        return Progress::Done;
    case Kind::Dump:
        Dump(command);
        return Progress::Done;
    case Kind::ExpectActive:
    case Kind::ExpectInactive:
        Expect(command);
        return Progress::Done;
    case Kind::ExpectUnder:
        if (CheckOnScreen(command.Position))
            ExpectUnder(command);
        return Progress::Done;
    case Kind::Scene: {
        const std::filesystem::path file = std::filesystem::path(command.Path).is_absolute()
                                               ? std::filesystem::path(command.Path)
                                               : _script.Folder / command.Path;
        if (std::string error = SceneOpener::Open(file, _engine.LiveScene()); !error.empty())
            Fail(error);
        return Progress::Done;
    }
    case Kind::Quit:
        _finished = true;
        return Progress::Done;
    }
    return Progress::Done;
}

// Key events are dropped while the script has the window unfocused. Held keys keep their schedule
// meanwhile, so regaining focus brings no burst of overdue repeats.
void SessionScriptRunner::SendKey(int keyCode, bool down, bool repeat) {
    if (!_focused)
        return;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = keyCode;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(keyCode);
    _events.Handle(event);
}

void SessionScriptRunner::SendFocus(bool gained) {
    _focused = gained;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    _events.Handle(event);
}

void SessionScriptRunner::RepeatHeldKeys() {
    const double now = _engine.GetClock().UnscaledTime();
    for (auto& [keyCode, next] : _heldKeys) {
        // A long frame can owe several repeats: going from 10.49 s to 10.6 s with the first due at
        // 10.5 s sends four. Adding the interval to the due time, not to now, keeps the rate
        // independent of frame length.
        while (next <= now + TimeTolerance) {
            SendKey(keyCode, true, true);
            next += RepeatInterval;
        }
    }
}

// With steps 2 the calls find 0, 1 and 2, giving two frames and then Done.
SessionScriptRunner::Progress SessionScriptRunner::InputSteps(int steps) {
    return _step++ < steps ? Progress::NeedsFrame : Progress::Done;
}

bool SessionScriptRunner::CheckOnScreen(engine::Vector2 position) {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // The far edges are excluded: on a screen 1280 wide, x = 1279.5 passes and x = 1280 fails. The
    // size is read anew for each check because a resize command may have changed it.
    if (position.x >= 0 && position.y >= 0 && position.x < static_cast<float>(width) &&
        position.y < static_cast<float>(height))
        return true;
    std::ostringstream reason;
    reason << '(' << position.x << ", " << position.y << ") is outside the " << width << " x " << height << " screen";
    Fail(reason.str());
    return false;
}

void SessionScriptRunner::Expect(const ScriptCommand& command) {
    const engine::SceneObject* object = _engine.LiveScene().Find(command.Path);
    if (!object)
        return Fail("no object '" + command.Path + "' in the live scene");
    const bool wanted = command.Type == Kind::ExpectActive;
    if (object->ActiveInHierarchy() != wanted)
        Fail("'" + command.Path + "' is " + (wanted ? "inactive" : "active"));
}

void SessionScriptRunner::ExpectUnder(const ScriptCommand& command) {
    const engine::SceneObject* wanted = _engine.LiveScene().Find(command.Path);
    if (!wanted)
        return Fail("no object '" + command.Path + "' in the live scene");
    const engine::SceneObject* hit = _pointers.Raycast(command.Position);
    // The very same object must be hit; a hit on its child or parent fails and is named in the
    // message.
    if (hit != wanted)
        Fail(hit ? "the pointer there would press '" + hit->Path() + "'" : "the pointer there would press nothing");
}

void SessionScriptRunner::Dump(const ScriptCommand& command) {
    // Assets are written as the resource paths they were loaded by.
    std::optional<engine::ResourceAssetResolver> assets;
    // The resolver exists only when a resource store does; otherwise the dump is written with a
    // null resolver.
    if (engine::ResourceStore* store = engine::ResourceStore::TryCurrent())
        assets.emplace(*store);
    const engine::AssetResolver* resolver = assets ? &*assets : nullptr;
    std::string text;
    if (command.ObjectPath.empty()) {
        text = engine::SceneDump::Write(_engine.LiveScene(), resolver);
    } else if (const engine::SceneObject* object = _engine.LiveScene().Find(command.ObjectPath)) {
        text = engine::SceneDump::Write(*object, resolver);
    } else {
        return Fail("no object '" + command.ObjectPath + "' in the live scene");
    }
    const std::filesystem::path file(command.Path);
    // A bare file name has no parent folder, so there is nothing to make.
    if (!file.parent_path().empty() && !engine::FileSystem::CreateDirectoryInExisting(file.parent_path()))
        return Fail("cannot make the folder for " + command.Path);
    if (!engine::FileSystem::WriteAllText(file, text))
        Fail("cannot write " + command.Path);
}

// Reads the command at _index, so the index must be within the list when this is called.
void SessionScriptRunner::Fail(const std::string& reason) {
    const ScriptCommand& command = _script.Commands[_index];
    _failure = _script.Name + ":" + std::to_string(command.Line) + ": " + command.Text + ": " + reason;
}

} // namespace gridgami::app
