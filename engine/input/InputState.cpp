/*
 * Turns raw actions into the touch, button and key state of each frame. BeginFrame ages what the
 * last frame showed and replays the actions put off until now; Apply then takes the new ones, with
 * ShouldWait deciding whether an action acts at once or joins the waiting list. Touches live in
 * two lists that must grow and shrink together, while buttons and keys share one small press state
 * machine. An end that comes in the frame of its own start is marked as pending and shown by the
 * next BeginFrame.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

bool IsTouchKind(InputAction::Kind kind) {
    using K = InputAction::Kind;
    return kind == K::TouchDown || kind == K::TouchMove || kind == K::TouchUp || kind == K::TouchCancel;
}

bool IsButtonKind(InputAction::Kind kind) {
    return kind == InputAction::Kind::MouseDown || kind == InputAction::Kind::MouseUp;
}

bool IsKeyKind(InputAction::Kind kind) {
    return kind == InputAction::Kind::KeyDown || kind == InputAction::Kind::KeyUp;
}

bool IsFinished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

void InputState::BeginFrame(double unscaledTime) {
    _now = unscaledTime;
    // Runs backwards so that an erase does not shift entries still to be visited, and removes the
    // same index from both lists to keep them parallel.
    for (std::size_t i = _touches.size(); i-- > 0;)
        if (IsFinished(_touches[i].Phase)) {
            _touches.erase(_touches.begin() + static_cast<std::ptrdiff_t>(i));
            _tracks.erase(_tracks.begin() + static_cast<std::ptrdiff_t>(i));
        }
    for (std::size_t i = 0; i < _touches.size(); ++i) {
        Touch& touch = _touches[i];
        TouchTrack& track = _tracks[i];
        touch.DeltaPosition = Vector2::Zero();
        // Taken before LastChange can be updated below: a finger that last changed at 1.00 s shows
        // 0.05 in a frame that begins at 1.05 s.
        touch.DeltaTime = static_cast<float>(_now - track.LastChange);
        track.FrameStart = touch.Position;
        // This finger landed and lifted within one frame, which showed it as Began. Its end is
        // shown now, and the following BeginFrame removes it.
        if (track.EndPending) {
            track.EndPending = false;
            touch.Phase = track.PendingPhase;
            track.LastChange = _now;
            if (touch.Phase == TouchPhase::Ended)
                RecordTap(touch);
        } else {
            // Only the starting value for this frame; a move applied later turns it into Moved.
            touch.Phase = TouchPhase::Stationary;
        }
    }
    for (Press& press : _buttons)
        AdvancePress(press);
    for (Press& press : _keys)
        AdvancePress(press);
    _scrollDelta = Vector2::Zero();
    _text.clear();

    std::vector<InputAction> due;
    // The list is emptied before the replay because Apply may put an action back into it, and
    // because ShouldWait searches it and would otherwise find each action waiting for itself.
    due.swap(_waiting);
    for (const InputAction& action : due)
        Apply(action);
}

void InputState::Apply(const InputAction& action) {
    if (ShouldWait(action)) {
        _waiting.push_back(action);
        return;
    }
    using K = InputAction::Kind;
    switch (action.Type) {
    case K::TouchDown:
        TouchDown(action.Id, action.Position);
        break;
    case K::TouchMove:
        TouchMove(action.Id, action.Position);
        break;
    case K::TouchUp:
        TouchEnd(action.Id, TouchPhase::Ended);
        break;
    case K::TouchCancel:
        TouchEnd(action.Id, TouchPhase::Canceled);
        break;
    case K::MouseMove:
        _mousePosition = action.Position;
        break;
    case K::MouseDown:
        if (Press* press = ButtonPress(action.Id))
            Pressed(*press);
        break;
    case K::MouseUp:
        if (Press* press = ButtonPress(action.Id))
            Released(*press);
        break;
    case K::Scroll:
        _scrollDelta += action.Position;
        break;
    case K::KeyDown:
        if (Press* press = KeyPress(action.KeyCode))
            Pressed(*press);
        break;
    case K::KeyUp:
        if (Press* press = KeyPress(action.KeyCode))
            Released(*press);
        break;
    case K::Text:
        _text += action.Text;
        break;
    case K::ReleaseAll:
        ReleaseAll();
        break;
    }
}

// Once an action waits, later ones for the same target line up behind it, which keeps their order.
// Apart from that only a new press waits, while the one before it is due to end or shown as ended.
// A key tapped twice within one frame thus reads Down, Up, Down, Up over four frames.
bool InputState::ShouldWait(const InputAction& action) const {
    for (const InputAction& waiting : _waiting)
        if (SameTarget(waiting, action))
            return true;
    switch (action.Type) {
    case InputAction::Kind::TouchDown: {
        const int index = FindTouch(action.Id);
        return index >= 0 && IsEnding(static_cast<std::size_t>(index));
    }
    case InputAction::Kind::MouseDown: {
        const Press* press = ButtonPress(action.Id);
        return press && (press->ReleasePending || press->Up);
    }
    case InputAction::Kind::KeyDown: {
        const Press* press = KeyPress(action.KeyCode);
        return press && (press->ReleasePending || press->Up);
    }
    default:
        return false;
    }
}

// Ids are compared only within one family, so finger 1 does not hold up button 1. Scroll, text,
// mouse moves and ReleaseAll match nothing and so never wait.
bool InputState::SameTarget(const InputAction& a, const InputAction& b) {
    if (IsTouchKind(a.Type) && IsTouchKind(b.Type))
        return a.Id == b.Id;
    if (IsButtonKind(a.Type) && IsButtonKind(b.Type))
        return a.Id == b.Id;
    if (IsKeyKind(a.Type) && IsKeyKind(b.Type))
        return a.KeyCode == b.KeyCode;
    return false;
}

int InputState::FindTouch(int fingerId) const {
    for (std::size_t i = 0; i < _touches.size(); ++i)
        if (_touches[i].FingerId == fingerId)
            return static_cast<int>(i);
    return -1;
}

// True from the moment an end is known, shown or still pending; from then on the touch takes no
// more moves or ends.
bool InputState::IsEnding(std::size_t index) const {
    return IsFinished(_touches[index].Phase) || _tracks[index].EndPending;
}

void InputState::TouchDown(int fingerId, Vector2 position) {
    // Set even when the finger is ignored below, since it tells InputSystem that touch exists.
    _sawTouch = true;
    // A second down for a tracked finger counts as a move. A finger that is ending does not get
    // this far, as ShouldWait has held the action back.
    if (FindTouch(fingerId) >= 0) {
        TouchMove(fingerId, position);
        return;
    }
    // A finger that is already ending does not block a new one. The later moves and lift of an
    // ignored finger find no touch and do nothing.
    if (!_multiTouchEnabled)
        for (std::size_t i = 0; i < _touches.size(); ++i)
            if (!IsEnding(i))
                return;
    // The time runs from the end of the last tap to the start of this one: after a first tap
    // ending at 1.0 s, a touch nearby at 1.3 s gets count 2, one at 1.6 s starts again at 1. The
    // initial _lastTapEnd lies far in the past, so the first touch does not count as a repeat.
    const bool repeatsTap =
        _now - _lastTapEnd <= TapInterval && Vector2::Distance(position, _lastTapPosition) <= TapSlop;
    Touch touch;
    touch.FingerId = fingerId;
    touch.Position = position;
    touch.Phase = TouchPhase::Began;
    touch.TapCount = repeatsTap ? _lastTapCount + 1 : 1;
    _touches.push_back(touch);
    _tracks.push_back(TouchTrack{position, _now});
}

void InputState::TouchMove(int fingerId, Vector2 position) {
    const int found = FindTouch(fingerId);
    if (found < 0 || IsEnding(static_cast<std::size_t>(found)))
        return;
    Touch& touch = _touches[static_cast<std::size_t>(found)];
    TouchTrack& track = _tracks[static_cast<std::size_t>(found)];
    // A repeated report of the same place is no movement, so phase and LastChange stay as they
    // are.
    if (touch.Position == position)
        return;
    touch.Position = position;
    track.LastChange = _now;
    // The frame a finger lands in has no previous frame to measure movement against.
    if (touch.Phase == TouchPhase::Began)
        return;
    touch.Phase = TouchPhase::Moved;
    // Measured from the start of the frame, not from the last event: moves from 10 to 14 and on to
    // 20 in one frame give 10, not 6.
    touch.DeltaPosition = position - track.FrameStart;
}

void InputState::TouchEnd(int fingerId, TouchPhase phase) {
    const int found = FindTouch(fingerId);
    if (found < 0 || IsEnding(static_cast<std::size_t>(found)))
        return;
    Touch& touch = _touches[static_cast<std::size_t>(found)];
    TouchTrack& track = _tracks[static_cast<std::size_t>(found)];
    // Ending the touch now would overwrite Began before a reader saw it, so the end and its phase
    // are kept for the next BeginFrame, which also records the tap.
    if (touch.Phase == TouchPhase::Began) {
        track.EndPending = true;
        track.PendingPhase = phase;
        return;
    }
    touch.Phase = phase;
    track.LastChange = _now;
    // A canceled touch is no tap and leaves the tap count alone.
    if (phase == TouchPhase::Ended)
        RecordTap(touch);
}

void InputState::RecordTap(const Touch& touch) {
    _lastTapEnd = _now;
    _lastTapPosition = touch.Position;
    _lastTapCount = touch.TapCount;
}

// A repeated down for something already held changes nothing, so Down is not raised again.
void InputState::Pressed(Press& press) {
    if (press.Held)
        return;
    press.Held = true;
    press.Down = true;
}

// When the press began in this same frame, Held stays true and AdvancePress completes the release
// in the next one. Further releases until then are ignored.
void InputState::Released(Press& press) {
    if (!press.Held || press.ReleasePending)
        return;
    if (press.Down) {
        press.ReleasePending = true;
        return;
    }
    press.Held = false;
    press.Up = true;
}

// The old flags are cleared first, so that the Up raised by a pending release lasts through the
// new frame.
void InputState::AdvancePress(Press& press) {
    press.Down = false;
    press.Up = false;
    if (press.ReleasePending) {
        press.ReleasePending = false;
        press.Held = false;
        press.Up = true;
    }
}

void InputState::ReleaseAll() {
    // Without this, a press still waiting would land after the release and stay held.
    _waiting.clear();
    for (std::size_t i = 0; i < _touches.size(); ++i)
        if (!IsEnding(i))
            TouchEnd(_touches[i].FingerId, TouchPhase::Canceled);
    for (Press& press : _buttons)
        Released(press);
    for (Press& press : _keys)
        Released(press);
}

// Gives null for a button outside the array, which makes Apply ignore it and the queries answer
// false.
InputState::Press* InputState::ButtonPress(int button) {
    return button >= 0 && button < MouseButtonCount ? &_buttons[static_cast<std::size_t>(button)] : nullptr;
}

const InputState::Press* InputState::ButtonPress(int button) const {
    // The cast only lets both overloads share one lookup; nothing is modified and the result is
    // const again.
    return const_cast<InputState*>(this)->ButtonPress(button);
}

// Key::None and values beyond the array have no press state and give null.
InputState::Press* InputState::KeyPress(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return key != Key::None && index < _keys.size() ? &_keys[index] : nullptr;
}

const InputState::Press* InputState::KeyPress(Key key) const {
    return const_cast<InputState*>(this)->KeyPress(key);
}

bool InputState::MouseButton(int button) const {
    const Press* press = ButtonPress(button);
    return press && press->Held;
}

bool InputState::MouseButtonDown(int button) const {
    const Press* press = ButtonPress(button);
    return press && press->Down;
}

bool InputState::MouseButtonUp(int button) const {
    const Press* press = ButtonPress(button);
    return press && press->Up;
}

bool InputState::KeyHeld(Key key) const {
    const Press* press = KeyPress(key);
    return press && press->Held;
}

bool InputState::KeyDown(Key key) const {
    const Press* press = KeyPress(key);
    return press && press->Down;
}

bool InputState::KeyUp(Key key) const {
    const Press* press = KeyPress(key);
    return press && press->Up;
}

// A touch shown as ended is still in the list, and a button showing Up counts too, so one more
// frame comes to clear them.
bool InputState::NeedsFrames() const {
    return !_touches.empty() || !_waiting.empty() ||
           std::any_of(_buttons.begin(), _buttons.end(),
                       [](const Press& press) { return press.Held || press.Up || press.ReleasePending; });
}

} // namespace engine
