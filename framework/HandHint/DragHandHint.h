#pragma once

#include "engine/core/TimeSpan.h"
#include "engine/scene/TransformRef.h"
#include "framework/HandHint/HandHintBase.h"

#include <functional>

namespace BrightloomLib {

// Presses at the start point, drags to the target (carrying ObjectToMove along, when set) and lets go; then the
// object may travel back on its own. The "Press" trigger's clip calls Taken when pressed, the "Unpress" one calls
// VisualUnpressed when the hand visibly lets go and UnpressFinished at its end.
class DragHandHint : public HandHintBase {
public:
    static void Reflect(engine::TypeBuilder<DragHandHint>& type);

    engine::TransformRef ObjectToMove;
    float MovingTimeSeconds = 0;
    // When set, the target is this object's world position, read at Play and when the object is replaced.
    engine::Ref<engine::SceneObject> TargetObject;
    engine::Vector2 TargetPosition;
    float MovingBackTimeSeconds = 0;
    bool NeedMoveObjectBack = true;
    // Where the hand holds the carried object, from the object's position.
    engine::Vector2 AttachPointOffset;
    std::function<void()> Unpressed;
    std::function<void()> Onpressed;
    std::function<void()> Stopped;

    void Init(engine::Vector2 from, engine::Vector2 to, engine::TimeSpan movingTime, engine::Transform* objectToMove,
              bool needMoveBack, engine::TimeSpan movingBackTime, engine::Vector2 attachPointOffset,
              bool isLocalPosition);
    void Init(engine::Vector2 from, engine::Vector2 to, engine::TimeSpan movingTime, engine::Transform* objectToMove,
              bool needMoveBack, engine::TimeSpan movingBackTime, bool isLocalPosition);
    // Does not carry the object back.
    void Init(engine::Vector2 from, engine::Vector2 to, engine::TimeSpan movingTime, engine::Transform* objectToMove,
              bool isLocalPosition);
    void Play() override;
    void Stop() override;

    // Animation events.
    void Taken();
    void VisualUnpressed();
    void UnpressFinished();

protected:
    void Update() override;
    virtual void OnPressed();
    virtual void OnUnpressed();
    virtual void OnStopped();

private:
    void MoveToTarget();
    void MoveObjectBack();

    engine::Ref<engine::SceneObject> _targetObject;
    engine::Ref<Storyboard> _movingStoryboard;
};

} // namespace BrightloomLib
