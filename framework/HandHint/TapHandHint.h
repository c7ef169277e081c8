#pragma once

#include "engine/core/TimeSpan.h"
#include "framework/HandHint/HandHintBase.h"

namespace BrightloomLib {

// Pops up at the start point, moves to the target and taps: "hand_Appears", the move, then "hand_Taps", whose end
// calls Finished.
class TapHandHint : public HandHintBase {
public:
    static void Reflect(engine::TypeBuilder<TapHandHint>& type);

    float MovingTimeSeconds = 0;
    // When set, the target is this object's world position, read at Play and when the object is replaced.
    engine::Ref<engine::SceneObject> TargetObject;
    engine::Vector2 TargetPosition;

    void Init(engine::Vector2 from, engine::Vector2 to, engine::TimeSpan movingTime, bool isLocalPosition);
    void Play() override;
    // Leaves the hand where it is, idle (hidden).
    void Stop() override;

    // Animation events.
    void Appeared();
    void Finished();

protected:
    void Update() override;

private:
    engine::Ref<engine::SceneObject> _targetObject;
    engine::Ref<Storyboard> _moveStoryboard;
};

} // namespace BrightloomLib
