#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformRef.h"
#include "framework/Layout/ScreenSizeWatch.h"
#include "framework/Strip/StripItemBase.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class Rigidbody2D;
class SceneObject;
class SpringJoint2D;
template <class T>
class TypeBuilder;
} // namespace engine

namespace BrightloomLib {

class Scaler;
class Storyboard;

// A horizontal row of items (the children of Strip, a 2-D rigid body) that follows drags sideways, damped near
// its ends, glides on after a swipe and comes to rest with one item on AutoCorrectingPoint. Pulled past its
// first or last item, the row is brought back by LeftSpring or RightSpring: spring joints on kinematic bodies,
// connected to the strip's body, which is dynamic only while a spring pulls it; it settles exactly on the end
// and turns kinematic again. A wheel notch over the row (touchpad movement summed) and the Left and Right keys
// glide it by one item, doing nothing at the ends, and go no further than the springs allow: a row too short to
// bring an item onto the point stays put while the steps still go from item to item. Keys and wheel count only
// while its page is active with no popup over it. Drags move nothing while ScaleCoeffForDrag (screen pixels per local
// unit of the strip's parent) is not positive. The screen coefficients are recomputed in the first LateUpdate after a
// resize; with a DragScaleSource, ScaleCoeffForDrag follows that scaler's x scale. Owned by its scene object; main
// thread only.
class StripManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<StripManager>& type);

    static constexpr int QueueCapacity = 50;

    engine::Ref<engine::SceneObject> Strip;
    bool AutoCorrectPosition = true;
    bool BorderControl = true;
    engine::Ref<engine::SpringJoint2D> LeftSpring;
    engine::Ref<engine::SpringJoint2D> RightSpring;
    engine::TransformRef AutoCorrectingPoint;
    float ScaleCoeffForDrag = 0.f;
    float DragFactorForOnePosition = 100.f;
    float MinimumOneSwipeDragFactor = 5.f;
    float MaximumOneSwipeDragFactor = 60.f;
    float SenseCoefficient = 0.02f;
    float AnimationTimeInSeconds = 0.4f;
    bool OneItemStep = false;
    engine::Vector2 InitScreenSize{1920.f, 1200.f};
    bool IsManipulationsEnabled = true;
    bool AutoLayoutRightSpring = false;
    std::vector<engine::Ref<StripItemBase>> Items;
    // None: the main camera.
    engine::Ref<engine::Camera> Camera;
    // When set, ScaleCoeffForDrag is this scaler's x scale, taken each time it scales.
    engine::Ref<Scaler> DragScaleSource;
    // Raised when a key or the wheel has sent the row gliding to an item, with that item.
    engine::Event<StripItemBase*> ItemStepped;

    void AddNewItem(StripItemBase* item);
    // Detaches and destroys (at the end of the frame) every child of Strip; Items is the caller's to empty.
    void RemoveAllItems();
    // Lays the items out edge to edge in Items order and subscribes to their events once each.
    void Redraw();
    void SetRightSpringLocalPosition(engine::Vector2 position);
    // Glides the row so the next item (direction 1) or the previous one (-1) rests on the correcting point;
    // false, and nothing moves, past either end or while manipulations are off. A step counts from the item the
    // last step went to (or MakeCurrent named) while the row rests where that left it, else from the nearest.
    bool StepItem(int direction);
    // Makes `item` the one the next step counts from, as long as the row is not moved in between.
    void MakeCurrent(StripItemBase* item);

    // The item nearest the correcting point, or null without items.
    StripItemBase* FindNearestItem() const;
    float ScreenCoefficient() const { return _screenCoeff; }
    float DragCoefficient() const { return _dragCoeff; }
    float WorldRightPosition() const { return _worldRightPosition; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Lays out the items found at creation, so a row authored in a scene stands ready without page code.
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    static bool NoActualTouches();

    void ReadExistingItems();
    void UpdateScreenCoefficients();
    void UpdateRightSpringPostion();
    void PressEventHandler(StripItemBase* sender, const PressEventArgs& args);
    void ScrollIfNeed(StripItemBase* sender, const DragEventArgs& args);
    float CalculateResultDragFactor() const;
    void MoveStrip(float factor);
    engine::Vector3 OneItemOffset(engine::Vector3 offset) const;
    engine::Vector3 CorrectedDistance(engine::Vector3 offset) const;
    bool IsNewPositionAtCorrectSide(engine::Vector3 position, bool leftward) const;
    void ActivateBorderSpringIfNeed();
    void EnablePhisycsIfNeed();
    void AnimateStripToPlace(engine::Vector3 place, std::function<void()> onComplete);
    // The strip's world position that brings `item` onto the correcting point.
    engine::Vector3 PlaceFor(const StripItemBase& item) const;
    // `place` moved back, where needed, so neither end item passes its spring.
    engine::Vector3 WithinEnds(engine::Vector3 place) const;
    // The strip's local x once its glide, if any, has ended.
    float RestingX() const;
    StripItemBase* CurrentItem() const;
    void StopGlide();
    void SetKinematic(bool kinematic);
    // Lets the spring hold `item`'s point, placed so the spring's rest length ends exactly on the spring.
    void HoldWithSpring(engine::SpringJoint2D& spring, const StripItemBase& item, float side);
    // Ends a spring's pull once the held end is within half a pixel of it and nearly still.
    bool SettleOnSpring(const engine::SpringJoint2D& spring, const StripItemBase& item);
    float WorldUnitsPerPixel() const;
    bool AcceptsKeysAndWheel() const;
    void ReadKeysAndWheel();
    void FollowDragScale();

    float _screenCoeff = 1.f;
    float _dragCoeff = 1.f;
    engine::Ref<StripItemBase> _startManipulationItem;
    float _worldRightPosition = 0.f;
    std::optional<engine::Vector2> _rightSpringLocalPosition;
    engine::Ref<Storyboard> _animatingStoryboard;
    engine::Ref<engine::Rigidbody2D> _cashedRigidbody2D;
    std::deque<float> _deltaPositions;
    float _borderSlowCoefficient = 1.f;
    // Wheel movement not yet turned into steps, positive towards the next item.
    float _wheelSum = 0.f;
    // The item the last key or wheel step glides to, so quick steps count from it rather than from where the
    // row happens to be.
    engine::Ref<StripItemBase> _stepTarget;
    // The strip's local x that _stepTarget holds for.
    float _stepTargetX = 0.f;
    // The local x the running glide ends on.
    float _glideToX = 0.f;
    ScreenSizeWatch _screen;
    engine::ScopedSubscription _dragScaleFollow;
};

} // namespace BrightloomLib
