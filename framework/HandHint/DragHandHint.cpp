/*
 * Plays a press, a drag and a release. Play places the hand and the carried object and sets the
 * "Press" trigger, the clip's Taken event starts the move, and the move's completion sets
 * "Unpress" and may start a second move that brings the object back. Both moves share
 * _movingStoryboard, so Stop or a new Taken can end whichever is running. The hand is placed at
 * the object's position plus AttachPointOffset, the object at the bare position.
 */
#include "framework/HandHint/DragHandHint.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "framework/Animations/Storyboard.h"

namespace BrightloomLib {

void DragHandHint::Reflect(engine::TypeBuilder<DragHandHint>& type) {
    type.Field("ObjectToMove", &DragHandHint::ObjectToMove)
        .Field("MovingTimeSeconds", &DragHandHint::MovingTimeSeconds)
        .Field("TargetObject", &DragHandHint::TargetObject)
        .Field("TargetPosition", &DragHandHint::TargetPosition)
        .Field("MovingBackTimeSeconds", &DragHandHint::MovingBackTimeSeconds)
        .Field("NeedMoveObjectBack", &DragHandHint::NeedMoveObjectBack)
        .Field("AttachPointOffset", &DragHandHint::AttachPointOffset)
        .NotReflected("Unpressed")
        .NotReflected("Onpressed")
        .NotReflected("Stopped")
        .Lookup("_targetObject", &DragHandHint::_targetObject)
        .Lookup("_movingStoryboard", &DragHandHint::_movingStoryboard)
        .Method("Taken", &DragHandHint::Taken)
        .Method("VisualUnpressed", &DragHandHint::VisualUnpressed)
        .Method("UnpressFinished", &DragHandHint::UnpressFinished);
}

// InitObject and TargetObject are left as they are, so an object set in either still overrides
// `from` or `to` at the next Play.
void DragHandHint::Init(engine::Vector2 from, engine::Vector2 to, engine::TimeSpan movingTime,
                        engine::Transform* objectToMove, bool needMoveBack, engine::TimeSpan movingBackTime,
                        engine::Vector2 attachPointOffset, bool isLocalPosition) {
    HandHintBase::Init(from, isLocalPosition);
    TargetPosition = to;
    MovingTimeSeconds = static_cast<float>(movingTime.TotalSeconds());
    ObjectToMove = engine::TransformRef(objectToMove);
    NeedMoveObjectBack = needMoveBack;
    MovingBackTimeSeconds = static_cast<float>(movingBackTime.TotalSeconds());
    AttachPointOffset = attachPointOffset;
}

void DragHandHint::Init(engine::Vector2 from, engine::Vector2 to, engine::TimeSpan movingTime,
                        engine::Transform* objectToMove, bool needMoveBack, engine::TimeSpan movingBackTime,
                        bool isLocalPosition) {
    Init(from, to, movingTime, objectToMove, needMoveBack, movingBackTime, {0, 0}, isLocalPosition);
}

void DragHandHint::Init(engine::Vector2 from, engine::Vector2 to, engine::TimeSpan movingTime,
                        engine::Transform* objectToMove, bool isLocalPosition) {
    Init(from, to, movingTime, objectToMove, false, engine::TimeSpan(), {0, 0}, isLocalPosition);
}

void DragHandHint::Play() {
    SetIsAnimating(true);
    // Both end points must be current before the hand is placed and before Taken hands them to the
    // storyboard, which takes them by value.
    ReadPosition(TargetObject, TargetPosition, _targetObject);
    UpdateInitPosition();
    // With InitPosition (100, 50) and AttachPointOffset (10, -5) the hand starts at (110, 45) and
    // the object at (100, 50).
    UpdatePosition(MovedNode(), InitPosition + AttachPointOffset);
    if (engine::Transform* carried = ObjectToMove.Get())
        UpdatePosition(*carried, InitPosition);
    if (engine::Animator* animator = Animator.Get())
        animator->SetTrigger("Press");
}

void DragHandHint::Stop() {
    SetIsAnimating(false);
    // A move left running would go on placing the hand and set "Unpress" at its end.
    DestroyStoryboard(_movingStoryboard);
    if (engine::Animator* animator = Animator.Get()) {
        // A trigger that no transition has used yet could otherwise start its clip after the hint
        // has gone idle.
        animator->ResetTrigger("Press");
        animator->ResetTrigger("Unpress");
    }
    PlayState("Idle");
    OnStopped();
}

void DragHandHint::Taken() {
    // The move starts before subscribers are told, so a handler that calls Stop from Onpressed
    // finds the new storyboard and ends it.
    MoveToTarget();
    OnPressed();
}

void DragHandHint::VisualUnpressed() {
    OnUnpressed();
}

// Follows the hand's clip, not the object: the way back may still be running when IsAnimating
// turns false.
void DragHandHint::UnpressFinished() {
    SetIsAnimating(false);
}

void DragHandHint::Update() {
    HandHintBase::Update();
    ReadIfReplaced(TargetObject, TargetPosition, _targetObject);
}

void DragHandHint::OnPressed() {
    if (Onpressed)
        Onpressed();
}

void DragHandHint::OnUnpressed() {
    if (Unpressed)
        Unpressed();
}

void DragHandHint::OnStopped() {
    if (Stopped)
        Stopped();
}

void DragHandHint::MoveToTarget() {
    // A repeated press event would otherwise leave two storyboards moving the same node.
    DestroyStoryboard(_movingStoryboard);
    _movingStoryboard = BeginMove(
        InitPosition, TargetPosition, MovingTimeSeconds,
        [this](engine::Vector2 value) {
            UpdatePosition(MovedNode(), value + AttachPointOffset);
            // Looked up at each tick because the object may go away during the drag; the hand then
            // finishes alone.
            if (engine::Transform* carried = ObjectToMove.Get())
                UpdatePosition(*carried, value);
        },
        [this] {
            if (engine::Animator* animator = Animator.Get())
                animator->SetTrigger("Unpress");
            // NeedMoveObjectBack is true by default, so the object is checked as well: a hint that
            // carries nothing has nothing to bring back.
            if (NeedMoveObjectBack && ObjectToMove.Get())
                MoveObjectBack();
        });
}

// The drag with its end points swapped, for the object alone: the hand stays at the target to
// finish its release. No completion is given, so nothing follows this move.
void DragHandHint::MoveObjectBack() {
    // Called from the finishing storyboard's completion, which removes itself; the new one replaces it.
    _movingStoryboard = BeginMove(TargetPosition, InitPosition, MovingBackTimeSeconds, [this](engine::Vector2 value) {
        if (engine::Transform* carried = ObjectToMove.Get())
            UpdatePosition(*carried, value);
    });
}

} // namespace BrightloomLib
