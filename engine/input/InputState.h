#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

// What the input devices look like in the current frame, built by applying raw actions between BeginFrame calls.
//  - Began/Ended phases and Down/Up flags hold for exactly one frame; a finger that did not move is Stationary; an
//    ended finger is gone the frame after.
//  - A press always lasts at least one frame: a finger lifted, or a button or key released, in the frame it went
//    down is reported as ended or released in the next frame, so no reader misses either edge.
//  - A press of a finger id, button or key that is still ending (or shown as ended in this frame) waits for the
//    next frame, with everything that follows it for the same target, so one frame never shows two touches with
//    one id, nor the release of one press beside the start of the next.
// Plain value owned by InputSystem (or a test); main thread.
class InputState {
public:
    static constexpr int MouseButtonCount = 3;
    // Successive taps count up when each begins this soon after the previous ended, this close to it.
    static constexpr double TapInterval = 0.5;
    static constexpr float TapSlop = 40.f;

    // Starts a frame at `unscaledTime` seconds: advances phases, clears the one-frame flags, text and scroll, and
    // applies the actions that were waiting for this frame.
    void BeginFrame(double unscaledTime);
    void Apply(const InputAction& action);

    const std::vector<Touch>& Touches() const { return _touches; }
    bool SawTouch() const { return _sawTouch; }

    bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    // With multi-touch off only the first finger down is tracked; others are ignored until they lift.
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

    // Buttons outside 0..2 read as never pressed.
    bool MouseButton(int button) const;
    bool MouseButtonDown(int button) const;
    bool MouseButtonUp(int button) const;
    Vector2 MousePosition() const { return _mousePosition; }
    Vector2 ScrollDelta() const { return _scrollDelta; }

    bool KeyHeld(Key key) const;
    bool KeyDown(Key key) const;
    bool KeyUp(Key key) const;

    // Whether a finger or a mouse button is down, or input waits for a later frame: while it is, frames must
    // keep coming even when nothing else moves (a held press times out, a queued release lands).
    bool NeedsFrames() const;

    // UTF-8 text typed in this frame.
    const std::string& Text() const { return _text; }

private:
    struct Press {
        bool Held = false;
        bool Down = false;
        bool Up = false;
        bool ReleasePending = false;
    };
    struct TouchTrack {
        Vector2 FrameStart;
        double LastChange = 0;
        bool EndPending = false;
        TouchPhase PendingPhase = TouchPhase::Ended;
    };

    bool ShouldWait(const InputAction& action) const;
    static bool SameTarget(const InputAction& a, const InputAction& b);
    int FindTouch(int fingerId) const;
    bool IsEnding(std::size_t index) const;
    void RecordTap(const Touch& touch);
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId, TouchPhase phase);
    static void Pressed(Press& press);
    static void Released(Press& press);
    void ReleaseAll();
    static void AdvancePress(Press& press);
    Press* ButtonPress(int button);
    const Press* ButtonPress(int button) const;
    Press* KeyPress(Key key);
    const Press* KeyPress(Key key) const;

    // Parallel lists: the public view and what the state machine needs per finger.
    std::vector<Touch> _touches;
    std::vector<TouchTrack> _tracks;
    std::vector<InputAction> _waiting;
    std::array<Press, MouseButtonCount> _buttons{};
    std::array<Press, static_cast<std::size_t>(Key::Count)> _keys{};
    Vector2 _mousePosition;
    Vector2 _scrollDelta;
    std::string _text;
    double _now = 0;
    double _lastTapEnd = -1e9;
    Vector2 _lastTapPosition;
    int _lastTapCount = 0;
    bool _multiTouchEnabled = true;
    bool _sawTouch = false;
};

} // namespace engine
