#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string_view>

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
} // namespace engine

namespace BrightloomLib {

class Storyboard;

// An animated hand that shows a young child what to do. The component sits on the hint's object, whose parent is
// the node that moves; the hand's look comes from the Animator on the hint's object or below it, whose clips call
// the hint's event methods by name. A hint shows nothing until Play and stops when it is deactivated. Main thread.
class HandHintBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<HandHintBase>& type);

    // When set, the start point is this object's world position, read at Play and when the object is replaced.
    engine::Ref<engine::SceneObject> InitObject;
    engine::Vector2 InitPosition;
    // Positions are local positions of the moved node instead of world positions.
    bool IsLocalPosition = false;

    bool IsAnimating() const { return _isAnimating; }

    virtual void Play() = 0;
    virtual void Stop() = 0;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void Init(engine::Vector2 from, bool isLocalPosition);
    void SetIsAnimating(bool isAnimating) { _isAnimating = isAnimating; }
    // The node the hint moves: its object's parent, or the object itself when it has none.
    engine::Transform& MovedNode() const;
    void UpdatePosition(engine::Transform& node, engine::Vector2 value) const;
    void UpdateInitPosition();
    // When `object` is set: `position` = its world (x, y) and `lastRead` = it.
    static void ReadPosition(const engine::Ref<engine::SceneObject>& object, engine::Vector2& position,
                             engine::Ref<engine::SceneObject>& lastRead);
    // Reads `object` again only when it was replaced since it was last read; one that moves is not followed.
    static void ReadIfReplaced(const engine::Ref<engine::SceneObject>& object, engine::Vector2& position,
                               engine::Ref<engine::SceneObject>& lastRead);
    // Plays a state of the hand's animator; nothing without one or its controller (the hint then only moves).
    void PlayState(std::string_view state) const;
    // A new storyboard on the hint's object that moves a value linearly from `from` to `to` over `seconds`,
    // handing each value to `tick` and then calling `completed` (when given); neither runs once this hint is gone.
    engine::Ref<Storyboard> BeginMove(engine::Vector2 from, engine::Vector2 to, float seconds,
                                      std::function<void(engine::Vector2)> tick, std::function<void()> completed = {});
    // Ends the move storyboard at once, so it moves nothing more, and forgets it.
    static void DestroyStoryboard(engine::Ref<Storyboard>& storyboard);

    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::SceneObject> _initObject;

private:
    bool _isAnimating = false;
};

} // namespace BrightloomLib
