/*
 * Turns each frame's raw input into one list of pointers and hands it to the subscribers of
 * Manipulated. Touches are collected first, and the mouse is asked only when they give nothing.
 * Two flags carry state between frames: _wasLMBDown remembers a mouse press already reported, and
 * _pointsCountEqualZero that the closing empty list has gone out, which keeps an idle reporter
 * silent.
 */
#include "framework/Input/PointerManipulationReporterBase.h"

#include "engine/input/Input.h"
#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {
namespace {

// A resting finger counts as Move so that it stays in the list while held, and a cancelled touch
// ends like a lifted one.
PointerActionEnum ActionOf(engine::TouchPhase phase) {
    switch (phase) {
    case engine::TouchPhase::Began:
        return PointerActionEnum::Down;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
        return PointerActionEnum::Move;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
        return PointerActionEnum::Up;
    }
    return PointerActionEnum::Up;
}

constexpr int PrimaryButton = 0;

} // namespace

void PointerManipulationReporterBase::Reflect(engine::TypeBuilder<PointerManipulationReporterBase>& type) {
    type.Lookup("_wasLMBDown", &PointerManipulationReporterBase::_wasLMBDown)
        .Lookup("_pointsCountEqualZero", &PointerManipulationReporterBase::_pointsCountEqualZero)
        .Lookup("_lastMousePosition", &PointerManipulationReporterBase::_lastMousePosition)
        .NotReflected("Manipulated");
}

void PointerManipulationReporterBase::OnEnable() {
    // Starts as if the closing empty list had been sent, so enabling the reporter with nothing
    // pressed raises nothing.
    _pointsCountEqualZero = true;
}

void PointerManipulationReporterBase::Update() {
    RaiseEvent();
}

void PointerManipulationReporterBase::OnManipulated(std::vector<Pointer>& args) {
    if (!Manipulated.Empty())
        Manipulated.Raise(this, args);
}

// A mouse click held for two frames gives Down, Move, Up, then one empty list, then nothing more.
void PointerManipulationReporterBase::RaiseEvent() {
    std::vector<Pointer> list = GetTouchList();
    if (list.empty())
        list = GetMouseList();
    if (!list.empty()) {
        // Set from the list as built, before handlers can remove entries: a list they empty is
        // still followed by a closing report.
        _pointsCountEqualZero = false;
        OnManipulated(list);
    } else if (!_pointsCountEqualZero) {
        OnManipulated(list);
        _pointsCountEqualZero = true;
    }
}

std::vector<Pointer> PointerManipulationReporterBase::GetTouchList() const {
    std::vector<Pointer> list;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        const engine::Vector3 position(touch.Position);
        // Touches are filtered with no memory between frames, so a finger is reported just in the
        // frames where it is inside.
        if (!IsPointInner(position))
            continue;
        list.emplace_back(touch.FingerId, ActionOf(touch.Phase), position, touch.DeltaPosition);
    }
    return list;
}

std::vector<Pointer> PointerManipulationReporterBase::GetMouseList() {
    std::vector<Pointer> list;
    const bool held = engine::Input::GetMouseButton(PrimaryButton);
    // The frame of the release still gets past this test through _wasLMBDown, so that its Up is
    // reported.
    if (!held && !_wasLMBDown)
        return list;
    const engine::Vector3 position = engine::Input::MousePosition();
    const bool inner = IsPointInner(position);
    // A release is reported wherever it happens; leaving the area while held counts as one.
    if (!held || (_wasLMBDown && !inner)) {
        list.emplace_back(Pointer::MouseId, PointerActionEnum::Up, position, engine::Vector2::Zero());
        // The press ends here, so coming back into the area with the button still held begins a
        // new one with Down.
        _wasLMBDown = false;
        return list;
    }
    // Pressed outside and not yet inside: nothing is reported until the pointer enters, which then
    // gives a Down.
    if (!inner)
        return list;
    if (!_wasLMBDown) {
        list.emplace_back(Pointer::MouseId, PointerActionEnum::Down, position, engine::Vector2::Zero());
        _wasLMBDown = true;
    } else {
        // Reported every frame while held, also without movement.
        list.emplace_back(Pointer::MouseId, PointerActionEnum::Move, position,
                          engine::Vector2(position - _lastMousePosition));
    }
    // Stored from Down on, so the first Move has a base: Down at (100, 100), then (104, 97), gives
    // a delta of (4, -3).
    _lastMousePosition = position;
    return list;
}

} // namespace BrightloomLib
