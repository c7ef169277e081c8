/*
 * Chains three stages, each started by the end of the one before: Play places the hand and plays
 * "hand_Appears", the Appeared event starts the move, and the move's completion plays "hand_Taps".
 * IsAnimating stays true throughout, until Finished or Stop clears it.
 */
#include "framework/HandHint/TapHandHint.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "framework/Animations/Storyboard.h"

namespace BrightloomLib {

void TapHandHint::Reflect(engine::TypeBuilder<TapHandHint>& type) {
    type.Field("MovingTimeSeconds", &TapHandHint::MovingTimeSeconds)
        .Field("TargetObject", &TapHandHint::TargetObject)
        .Field("TargetPosition", &TapHandHint::TargetPosition)
        .Lookup("_targetObject", &TapHandHint::_targetObject)
        .Lookup("_moveStoryboard", &TapHandHint::_moveStoryboard)
        .Method("Appeared", &TapHandHint::Appeared)
        .Method("Finished", &TapHandHint::Finished);
}

void TapHandHint::Init(engine::Vector2 from, engine::Vector2 to, engine::TimeSpan movingTime, bool isLocalPosition) {
    HandHintBase::Init(from, isLocalPosition);
    TargetPosition = to;
    MovingTimeSeconds = static_cast<float>(movingTime.TotalSeconds());
}

void TapHandHint::Play() {
    SetIsAnimating(true);
    // Refreshed before the clip starts, because Appeared later hands both end points to the
    // storyboard by value.
    ReadPosition(TargetObject, TargetPosition, _targetObject);
    UpdateInitPosition();
    UpdatePosition(MovedNode(), InitPosition);
    PlayState("hand_Appears");
}

void TapHandHint::Stop() {
    SetIsAnimating(false);
    // Ended before the idle state is played, since a move completing later would play "hand_Taps"
    // over it.
    DestroyStoryboard(_moveStoryboard);
    PlayState("hand_Idle");
}

void TapHandHint::Appeared() {
    // A repeated event replaces the running move instead of adding a second one on the same node.
    DestroyStoryboard(_moveStoryboard);
    _moveStoryboard = BeginMove(
        InitPosition, TargetPosition, MovingTimeSeconds,
        [this](engine::Vector2 value) { UpdatePosition(MovedNode(), value); }, [this] { PlayState("hand_Taps"); });
}

void TapHandHint::Finished() {
    SetIsAnimating(false);
}

void TapHandHint::Update() {
    HandHintBase::Update();
    // A target replaced during the move counts from the next move on; the running one keeps its
    // end points.
    ReadIfReplaced(TargetObject, TargetPosition, _targetObject);
}

} // namespace BrightloomLib
