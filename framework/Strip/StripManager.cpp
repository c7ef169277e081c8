/*
 * Lays items out side by side under one strip object and scrolls the row by moving that object.
 * Drags move it directly, a release turns the recent drag deltas into a glide, and arrow keys or
 * the wheel glide it one item at a time. Each fixed step checks the ends of the row; an end pulled
 * inside its spring is handed to physics until it settles there. The strip's body is therefore
 * made dynamic only for a spring to pull it, and kinematic again before code moves it. Items take
 * part in dragging only after Redraw has subscribed to them.
 */
#include "framework/Strip/StripManager.h"

#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/Animations/EasingFunction/EasingFunctions.h"
#include "framework/Animations/Storyboard.h"
#include "framework/Animations/ValueAnimations.h"
#include "framework/Layout/Scaler.h"
#include "framework/Pages/NavigationControl.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BrightloomLib {
namespace {

// Box2D keeps a distance spring at least its linear slop (0.005) long; the springs rest this far from their
// anchor instead, with the anchor set back by as much, so the held end comes to rest exactly on the spring.
constexpr float SpringRestLength = 0.05f;
// A held end this close to its spring (in pixels), moving less than this per fixed step, is put on it exactly.
constexpr float SettlePixels = 0.5f;

// Rest places are kept on a grid of 1/1024 local unit: far below a pixel, yet coarse enough that a row brought
// to the same item along any path (another screen size, a resize on the way) rests, and draws, exactly alike.
constexpr float RestGrid = 1024.f;

// For example, 10.3 becomes 10547 / 1024, about 10.2998.
float OnRestGrid(float localX) {
    return std::round(localX * RestGrid) / RestGrid;
}

int Sign(float value) {
    return (value > 0.f) - (value < 0.f);
}

engine::Vector3 WorldPosition(const StripItemBase& item) {
    return item.GetTransform().Position();
}

// Refs whose item is gone are skipped, so an index into the result need not match an index into
// Items. Order is kept, which lets callers treat front and back as the two ends of the row.
std::vector<StripItemBase*> Live(const std::vector<engine::Ref<StripItemBase>>& items) {
    std::vector<StripItemBase*> live;
    live.reserve(items.size());
    for (const engine::Ref<StripItemBase>& item : items)
        if (StripItemBase* present = item.Get())
            live.push_back(present);
    return live;
}

} // namespace

void StripManager::Awake() {
    if (engine::SceneObject* strip = Strip.Get())
        _cashedRigidbody2D = strip->GetComponent<engine::Rigidbody2D>();
    UpdateScreenCoefficients();
    // Saved before any layout, because UpdateRightSpringPostion moves the spring itself and needs
    // the original x as its upper limit. A position already given through
    // SetRightSpringLocalPosition is kept.
    if (!_rightSpringLocalPosition && RightSpring)
        _rightSpringLocalPosition = engine::Vector2(RightSpring->GetTransform().LocalPosition());
    ReadExistingItems();
}

void StripManager::Start() {
    if (!Items.empty())
        Redraw();
}

void StripManager::OnEnable() {
    Scaler* source = DragScaleSource.Get();
    if (!source)
        return;
    // The source may have scaled before this subscription existed, so its present value is taken
    // first; the event brings only later changes.
    if (source->HasScaled())
        FollowDragScale();
    _dragScaleFollow = source->Rescaled.AddScoped([this] { FollowDragScale(); });
}

void StripManager::OnDisable() {
    _dragScaleFollow.Reset();
}

void StripManager::FollowDragScale() {
    if (const Scaler* source = DragScaleSource.Get())
        ScaleCoeffForDrag = source->GetTransform().LocalScale().x;
}

void StripManager::UpdateScreenCoefficients() {
    _screen.Mark();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // With an InitScreenSize of 1000 by 500, a screen of 1500 by 600 gives 2.5 / 2 = 1.25 here and
    // 1.5 for _dragCoeff. Neither InitScreenSize component may be zero.
    _screenCoeff = (width / height) / (InitScreenSize.x / InitScreenSize.y);
    _dragCoeff = width / InitScreenSize.x;
    const engine::Camera* camera = Camera ? Camera.Get() : engine::Camera::Main();
    // Half the width of the view in world units. It stays 0 without a camera, and
    // ActivateBorderSpringIfNeed then leaves the drag speed alone.
    _worldRightPosition = camera ? camera->OrthographicSize * engine::Camera::Aspect() : 0.f;
}

void StripManager::ReadExistingItems() {
    const engine::SceneObject* strip = Strip.Get();
    if (!strip)
        return;
    for (StripItemBase* item : strip->GetComponentsInChildren<StripItemBase>(true))
        AddNewItem(item);
}

// Appends without looking for duplicates and without placing the item; it gets its position and
// its event handlers in the next Redraw.
void StripManager::AddNewItem(StripItemBase* item) {
    Items.emplace_back(item);
}

void StripManager::RemoveAllItems() {
    engine::SceneObject* strip = Strip.Get();
    if (!strip)
        return;
    while (strip->ChildCount() > 0)
        SceneObjectExtendetMethods::Destroy(&strip->Child(strip->ChildCount() - 1));
    // Without a remembered target CurrentItem falls back to the nearest live item.
    _stepTarget = nullptr;
}

void StripManager::Redraw() {
    engine::SceneObject* strip = Strip.Get();
    const std::vector<StripItemBase*> items = Live(Items);
    float x = 0.f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        StripItemBase& item = *items[i];
        // Positions are item centres, so neighbours are half of each width apart: widths 100, 200
        // and 100 give x = 0, 150 and 300.
        if (i > 0)
            x += items[i - 1]->Width() * 0.5f + item.Width() * 0.5f;
        engine::SceneObject& object = item.GetSceneObject();
        if (strip && object.Parent() != strip)
            object.SetParent(strip, false);
        object.GetTransform().SetLocalScale(engine::Vector3::One());
        object.GetTransform().SetLocalPosition({x, 0.f, 0.f});
        // Removing first keeps one subscription per item however often Redraw runs; a doubled one
        // would move the strip twice for each drag.
        item.DragEvent.Remove(this, &StripManager::ScrollIfNeed);
        item.DragEvent.Add(this, &StripManager::ScrollIfNeed);
        item.PressEvent.Remove(this, &StripManager::PressEventHandler);
        item.PressEvent.Add(this, &StripManager::PressEventHandler);
    }
    if (AutoLayoutRightSpring && !items.empty())
        UpdateRightSpringPostion();
}

void StripManager::SetRightSpringLocalPosition(engine::Vector2 position) {
    _rightSpringLocalPosition = position;
}

void StripManager::UpdateRightSpringPostion() {
    const std::vector<StripItemBase*> items = Live(Items);
    engine::SpringJoint2D* right = RightSpring.Get();
    if (items.empty() || !right)
        return;
    float total = 0.f;
    for (const StripItemBase* item : items)
        total += item->Width();
    const float leftX = LeftSpring ? LeftSpring->GetTransform().LocalPosition().x : 0.f;
    // This is where the last item's centre lies when the first rests on the left spring: widths
    // 100, 200 and 100 with the left spring at 0 give 400 - 100 = 300.
    const float candidate = total + leftX - (items.back()->Width() + items.front()->Width()) * 0.5f;
    // The saved x caps the result: with a cap of 500 the spring goes to 300, with a cap of 250 it
    // goes to 250. With no saved position the cap is 0.
    const float rightX = std::min(candidate, _rightSpringLocalPosition ? _rightSpringLocalPosition->x : 0.f);
    const float stripY = Strip ? Strip->GetTransform().LocalPosition().y : 0.f;
    right->GetTransform().SetLocalPosition({rightX, stripY, 0.f});
}

// A touch in its ended or canceled phase no longer counts as holding the row, while a held left
// mouse button counts like a finger.
bool StripManager::NoActualTouches() {
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.Phase != engine::TouchPhase::Ended && touch.Phase != engine::TouchPhase::Canceled)
            return false;
    return !engine::Input::GetMouseButton(0);
}

void StripManager::SetKinematic(bool kinematic) {
    if (engine::Rigidbody2D* body = _cashedRigidbody2D.Get())
        body->SetKinematic(kinematic);
}

// Keeps the storyboard component itself, so that the next AnimateStripToPlace can reuse it.
void StripManager::StopGlide() {
    if (Storyboard* board = _animatingStoryboard.Get()) {
        board->Stop();
        board->Children.clear();
    }
}

void StripManager::PressEventHandler(StripItemBase*, const PressEventArgs& args) {
    if (!IsManipulationsEnabled)
        return;
    if (args.IsDown) {
        SetKinematic(true);
        _deltaPositions.clear();
        StopGlide();
        // Taken before the drag moves the row, so that OneItemOffset steps from the item that was
        // nearest at the press, not from the one nearest at release.
        _startManipulationItem = FindNearestItem();
        _stepTarget = nullptr;
        return;
    }
    // Brings the springs up to date at the moment of release instead of waiting for the next fixed
    // step, since the check below depends on them.
    if (BorderControl)
        ActivateBorderSpringIfNeed();
    // A spring is moving the strip now, and a glide would write the same position against it.
    if ((LeftSpring && LeftSpring->Enabled()) || (RightSpring && RightSpring->Enabled()))
        return;
    MoveStrip(CalculateResultDragFactor());
    _startManipulationItem = nullptr;
}

void StripManager::ScrollIfNeed(StripItemBase*, const DragEventArgs& args) {
    // Until a page has measured its scale the coefficient is 0, and dividing by it would fling the row to
    // infinity; nothing is remembered either, so a release then glides nowhere.
    if (!IsManipulationsEnabled || !(ScaleCoeffForDrag > 0.f))
        return;
    engine::SceneObject* strip = Strip.Get();
    if (!strip)
        return;
    const float dx = args.DeltaPosition.x;
    // The queue holds deltas of one sign, so comparing with the front is enough. After 5 and 8, a
    // delta of -3 leaves only -3, and the release follows the latest direction.
    if (!_deltaPositions.empty() && Sign(_deltaPositions.front()) != Sign(dx))
        _deltaPositions.clear();
    _deltaPositions.push_back(dx);
    if (_deltaPositions.size() > static_cast<std::size_t>(QueueCapacity))
        _deltaPositions.pop_front();
    engine::Vector3 position = strip->GetTransform().LocalPosition();
    // Screen pixels become local units here: 30 pixels with a slowing of 0.5 and a scale of 1.5
    // move the strip by 10. The queue above keeps the unslowed pixels.
    position.x += dx * _borderSlowCoefficient / ScaleCoeffForDrag;
    strip->GetTransform().SetLocalPosition(position);
}

// Sorts the average delta into three bands. With a minimum of 2, a maximum of 20, a one-position
// factor of 100 and both screen coefficients at 1, an average of 6 becomes 100, an average of 30
// stays 30 and an average of 1 becomes 0. The sign is kept, and an empty queue gives 0.
float StripManager::CalculateResultDragFactor() const {
    float average = 0.f;
    for (const float value : _deltaPositions)
        average += value;
    if (!_deltaPositions.empty())
        average /= static_cast<float>(_deltaPositions.size());
    const float magnitude = std::abs(average);
    if (magnitude > MinimumOneSwipeDragFactor && magnitude < MaximumOneSwipeDragFactor * _dragCoeff)
        average = average > 0.f ? DragFactorForOnePosition : -DragFactorForOnePosition;
    if (magnitude < MinimumOneSwipeDragFactor)
        average = 0.f;
    return _screenCoeff * average;
}

void StripManager::MoveStrip(float factor) {
    const engine::SceneObject* strip = Strip.Get();
    if (!strip)
        return;
    const engine::Vector3 offset{SenseCoefficient * factor, 0.f, 0.f};
    engine::Vector3 place = strip->GetTransform().Position() + offset;
    // OneItemOffset returns a complete world position and so replaces the place, while
    // CorrectedDistance returns a further shift that is added to it. OneItemStep wins when both
    // options are set.
    if (OneItemStep)
        place = OneItemOffset(offset);
    else if (AutoCorrectPosition)
        place = place + CorrectedDistance(offset);
    AnimateStripToPlace(place, [this] { SetKinematic(true); });
}

// Measures the full world distance to the correcting point, or to the origin when none is set. On
// a tie the earlier item wins, and with no live items the result is null.
StripItemBase* StripManager::FindNearestItem() const {
    const engine::Vector3 point = AutoCorrectingPoint ? AutoCorrectingPoint->Position() : engine::Vector3::Zero();
    StripItemBase* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (StripItemBase* item : Live(Items)) {
        const float distance = engine::Vector3::Distance(WorldPosition(*item), point);
        if (distance < best) {
            best = distance;
            nearest = item;
        }
    }
    return nearest;
}

engine::Vector3 StripManager::PlaceFor(const StripItemBase& item) const {
    const engine::Vector3 point = AutoCorrectingPoint ? AutoCorrectingPoint->Position() : engine::Vector3::Zero();
    engine::Vector3 place = Strip ? Strip->GetTransform().Position() : engine::Vector3::Zero();
    // Shifts the strip by what the item lacks: with the strip at 4, the item at 7 and the point at
    // 0, the strip goes to -3 and the item lands on 0. Only x changes.
    place.x += point.x - WorldPosition(item).x;
    return place;
}

engine::Vector3 StripManager::OneItemOffset(engine::Vector3 offset) const {
    const StripItemBase* start = _startManipulationItem.Get();
    const StripItemBase* target = nullptr;
    if (!start) {
        target = FindNearestItem();
    } else if (std::abs(offset.x) < 1e-6f) {
        // A release too weak to count as a swipe brings the row back to the item it started from.
        target = start;
    } else {
        const float startX = WorldPosition(*start).x;
        float best = std::numeric_limits<float>::infinity();
        for (const StripItemBase* item : Live(Items)) {
            if (item == start)
                continue;
            // A negative offset moves the row left and so asks for an item to the right. With the
            // start at 0 and others at -2, 2 and 4, c is 2, -2 and -4; the negative ones qualify,
            // and the item at 2 is the closest.
            const float c = startX - WorldPosition(*item).x;
            const bool wanted = offset.x < 0.f ? c < 0.f : c > 0.f;
            if (wanted && std::abs(c) < best) {
                best = std::abs(c);
                target = item;
            }
        }
        // At the end of the row no item lies on the wanted side, so the row goes to whichever is
        // nearest now.
        if (!target)
            target = FindNearestItem();
    }
    if (!target)
        return Strip ? Strip->GetTransform().Position() : engine::Vector3::Zero();
    return PlaceFor(*target);
}

bool StripManager::IsNewPositionAtCorrectSide(engine::Vector3 position, bool leftward) const {
    const float pointX = AutoCorrectingPoint ? AutoCorrectingPoint->Position().x : 0.f;
    return leftward ? position.x < pointX : position.x > pointX;
}

// Finds the extra shift that puts an item on the point after the swipe. With items at 0, 3 and 6,
// the point at 0 and an offset of -4, they would land at -4, -1 and 2. Only the first two have
// passed the point leftward, -1 is closer, and the result is +1: the row moves by -3 in all and
// the item from 3 rests on the point.
engine::Vector3 StripManager::CorrectedDistance(engine::Vector3 offset) const {
    const engine::Vector3 point = AutoCorrectingPoint ? AutoCorrectingPoint->Position() : engine::Vector3::Zero();
    const bool leftward = offset.x <= 0.f;
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const StripItemBase* item : Live(Items)) {
        const engine::Vector3 moved = WorldPosition(*item) + offset;
        const float distance = engine::Vector3::Distance(moved, point);
        if (std::abs(best) > distance && (std::abs(offset.x) <= 1e-6f || IsNewPositionAtCorrectSide(moved, leftward))) {
            // The signed x distance is stored, which is why the comparison above takes its
            // absolute value.
            best = moved.x - point.x;
            found = true;
        }
    }
    return found ? engine::Vector3{-best, 0.f, 0.f} : engine::Vector3::Zero();
}

void StripManager::AnimateStripToPlace(engine::Vector3 place, std::function<void()> onComplete) {
    engine::SceneObject* strip = Strip.Get();
    if (!strip)
        return;
    const engine::Transform* parent = strip->GetTransform().Parent();
    auto glide = std::make_shared<Vector3Animation>();
    glide->Duration = engine::TimeSpan::FromSeconds(AnimationTimeInSeconds);
    glide->From = strip->GetTransform().LocalPosition();
    // The place comes in world coordinates, but the animation writes the local position, so it is
    // converted through the strip's parent.
    glide->To = parent ? parent->InverseTransformPoint(place) : place;
    glide->To.x = OnRestGrid(glide->To.x);
    // Kept for RestingX and StepItem, which need the end of the glide while it is still under way.
    _glideToX = glide->To.x;
    auto easing = std::make_shared<QuarticEase>();
    easing->SetEasingMode(EasingMode::EaseOut);
    glide->SetEasingFunction(easing);
    // The tick holds a ref and looks it up each time, so a strip destroyed during the glide is
    // simply no longer moved.
    const engine::Ref<engine::SceneObject> moved(strip);
    glide->Tick.Add([moved](const engine::Boxed& value) {
        if (engine::SceneObject* target = moved.Get())
            target->GetTransform().SetLocalPosition(value.As<engine::Vector3>());
    });

    Storyboard* board = _animatingStoryboard.Get();
    if (!board) {
        board = &GetSceneObject().AddComponent<Storyboard>();
        // Lets StopGlide halt the storyboard without losing the component.
        board->IsDestroyOnStop = false;
        _animatingStoryboard = board;
    }
    // One glide at a time: the one that runs now replaces any left in the storyboard, and only its completion
    // is still wanted. A storyboard that completes removes itself, so the next glide makes a new one.
    board->Children.clear();
    board->Completed.Clear();
    board->Completed.Add([this, onComplete = std::move(onComplete)](engine::Object*, const engine::EventArgs&) {
        // Cleared before the callback, so whatever that calls already finds the glide over.
        _animatingStoryboard = nullptr;
        if (onComplete)
            onComplete();
    });
    board->Children.push_back(glide);
    board->Begin();
}

float StripManager::WorldUnitsPerPixel() const {
    const engine::Camera* camera = Camera ? Camera.Get() : engine::Camera::Main();
    const float orthographic = camera ? camera->OrthographicSize : 1.f;
    // OrthographicSize is half the view height, hence the factor 2: a size of 5 on a screen 1000
    // pixels high gives 0.01 unit per pixel.
    return 2.f * orthographic / static_cast<float>(engine::Screen::Height());
}

// Returns true once the held end is put on its spring and the body is stopped; the caller then
// goes on to switch that spring off instead of holding with it.
bool StripManager::SettleOnSpring(const engine::SpringJoint2D& spring, const StripItemBase& item) {
    engine::SceneObject* strip = Strip.Get();
    if (!strip)
        return false;
    const float gap = WorldPosition(item).x - spring.GetTransform().Position().x;
    const engine::Rigidbody2D* body = _cashedRigidbody2D.Get();
    const float speed = body ? std::abs(body->Velocity().x) : 0.f;
    const float pixel = WorldUnitsPerPixel();
    // Speed times the fixed step is the movement per step. At 0.01 unit per pixel the limit is
    // 0.005: with a step of 0.02 seconds a speed of 0.2 passes with 0.004, while 0.3 fails with
    // 0.006.
    if (std::abs(gap) > SettlePixels * pixel || speed * engine::Time::FixedDeltaTime() > SettlePixels * pixel)
        return false;
    engine::Vector3 position = strip->GetTransform().Position();
    position.x -= gap;
    strip->GetTransform().SetPosition(position);
    engine::Vector3 local = strip->GetTransform().LocalPosition();
    local.x = OnRestGrid(local.x);
    strip->GetTransform().SetLocalPosition(local);
    SetKinematic(true);
    return true;
}

// A spring that is already enabled keeps the anchors it started with. The side is -1 for the left
// spring and 1 for the right, which sets the anchor outward, away from the row.
void StripManager::HoldWithSpring(engine::SpringJoint2D& spring, const StripItemBase& item, float side) {
    if (spring.Enabled())
        return;
    const engine::Vector3 held = WorldPosition(item);
    const engine::Vector3 strip = Strip ? Strip->GetTransform().Position() : engine::Vector3::Zero();
    const engine::Vector3 own = spring.GetTransform().Position();
    spring.ConnectedBody = _cashedRigidbody2D;
    spring.ConnectedAnchor = {held.x - strip.x, held.y - strip.y};
    // Level with the held point, so the spring pulls only sideways.
    spring.Anchor = {side * SpringRestLength, held.y - own.y};
    spring.Distance = SpringRestLength;
    spring.SetEnabled(true);
}

void StripManager::EnablePhisycsIfNeed() {
    if (!NoActualTouches())
        return;
    SetKinematic(false);
    // A glide still running would go on writing the position of a body that physics now moves.
    StopGlide();
}

void StripManager::ActivateBorderSpringIfNeed() {
    const std::vector<StripItemBase*> items = Live(Items);
    if (items.empty())
        return;
    const StripItemBase& first = *items.front();
    const StripItemBase& last = *items.back();
    engine::SpringJoint2D* left = LeftSpring.Get();
    engine::SpringJoint2D* right = RightSpring.Get();
    const float firstX = WorldPosition(first).x;
    const float lastX = WorldPosition(last).x;

    // The first item to the right of the left spring means a gap at the start of the row. A finger
    // that is down keeps the spring off, so the row can still be dragged past its end.
    if (left && firstX - left->GetTransform().Position().x > 0.f && NoActualTouches() &&
        !SettleOnSpring(*left, first)) {
        HoldWithSpring(*left, first, -1.f);
        EnablePhisycsIfNeed();
        return;
    }
    // Reached when the end is not past its spring, is being held by a finger or has just settled;
    // in each case the spring must stop pulling.
    if (left && left->Enabled())
        left->SetEnabled(false);
    if (right && lastX - right->GetTransform().Position().x < 0.f && NoActualTouches() &&
        !SettleOnSpring(*right, last)) {
        HoldWithSpring(*right, last, 1.f);
        EnablePhisycsIfNeed();
        return;
    }
    if (right && right->Enabled())
        right->SetEnabled(false);
    const float edge = _worldRightPosition;
    if (edge <= 0.f)
        return;
    // Slows a drag as the first item moves from the world's x = 0 towards the right edge: with the
    // edge at 5 and the item at 2, the factor is 3 / 5 = 0.6. The last item does the same towards
    // the left edge.
    if (firstX > 0.f)
        _borderSlowCoefficient = std::abs(firstX - edge) / edge;
    if (lastX < 0.f)
        _borderSlowCoefficient = std::abs(lastX + edge) / edge;
}

void StripManager::FixedUpdate() {
    if (Live(Items).empty())
        return;
    // Reset in each step, so the slowing ends as soon as neither end of the row calls for it.
    _borderSlowCoefficient = 1.f;
    if (BorderControl)
        ActivateBorderSpringIfNeed();
}

// Limits a strip position so that neither end of the row passes inside its spring, which would
// pull a finished step back again. With the strip and first item at 0, the last item at 6 and
// springs at 0 and 4, the shift may run from -2 to 0, so a wanted -3 becomes -2.
engine::Vector3 StripManager::WithinEnds(engine::Vector3 place) const {
    const std::vector<StripItemBase*> items = Live(Items);
    if (!BorderControl || items.empty() || !Strip)
        return place;
    const float from = Strip->GetTransform().Position().x;
    float shift = place.x - from;
    // The left end wins in a row shorter than the space between the springs, where it rests on entry too.
    if (const engine::SpringJoint2D* right = RightSpring.Get())
        shift = std::max(shift, right->GetTransform().Position().x - WorldPosition(*items.back()).x);
    if (const engine::SpringJoint2D* left = LeftSpring.Get())
        shift = std::min(shift, left->GetTransform().Position().x - WorldPosition(*items.front()).x);
    place.x = from + shift;
    return place;
}

float StripManager::RestingX() const {
    const Storyboard* board = _animatingStoryboard.Get();
    // StopGlide leaves the storyboard in place, so its presence alone does not show that a glide
    // is running.
    if (board && board->IsEnabled)
        return _glideToX;
    return Strip ? Strip->GetTransform().LocalPosition().x : 0.f;
}

// WithinEnds can stop the row before a step's target reaches the point, and the nearest item is
// then a different one. The target therefore counts as current while the row rests where that step
// left it; otherwise the next step would start from the wrong item.
StripItemBase* StripManager::CurrentItem() const {
    // Half a local unit: the rest grid and a spring's last settling nudge are far finer; any real move is more.
    constexpr float Unmoved = 0.5f;
    StripItemBase* target = _stepTarget.Get();
    if (target && std::abs(RestingX() - _stepTargetX) <= Unmoved)
        return target;
    return FindNearestItem();
}

// Moves nothing: it ties a newly named item to the place where the row rests now.
void StripManager::MakeCurrent(StripItemBase* item) {
    if (item == _stepTarget.Get())
        return;
    _stepTarget = item;
    _stepTargetX = RestingX();
}

// Only the sign of the direction matters. Returns false when nothing was started, as at either end
// of the row, and ReadKeysAndWheel uses that to drop leftover wheel movement.
bool StripManager::StepItem(int direction) {
    if (!IsManipulationsEnabled || direction == 0)
        return false;
    const std::vector<StripItemBase*> items = Live(Items);
    // Looked up before the running glide is stopped, because RestingX reads that glide's end; a
    // quick second step thus counts from the first one's target.
    const auto at = std::find(items.begin(), items.end(), CurrentItem());
    if (at == items.end())
        return false;
    const std::ptrdiff_t index = (at - items.begin()) + (direction > 0 ? 1 : -1);
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(items.size()))
        return false;
    StripItemBase* to = items[static_cast<std::size_t>(index)];
    SetKinematic(true);
    StopGlide();
    AnimateStripToPlace(WithinEnds(PlaceFor(*to)), [this] { SetKinematic(true); });
    _stepTarget = to;
    // Read after AnimateStripToPlace, which has just set it to the rounded end of the new glide.
    _stepTargetX = _glideToX;
    // Raised last, so a listener that asks for CurrentItem gets the new one, although the glide
    // has only begun.
    ItemStepped.Raise(to);
    return true;
}

bool StripManager::AcceptsKeysAndWheel() const {
    if (!IsManipulationsEnabled)
        return false;
    NavigationControl* page = GetSceneObject().GetComponentInParent<NavigationControl>();
    // A strip outside any page accepts input; inside one, the page must be active with no live
    // pop-up.
    return !page || (page->IsActiv && page->LivePopUpCount() == 0);
}

void StripManager::ReadKeysAndWheel() {
    const bool right = engine::Input::GetKeyDown(engine::Key::RightArrow);
    const bool left = engine::Input::GetKeyDown(engine::Key::LeftArrow);
    const engine::Vector2 wheel = engine::Input::MouseScrollDelta();
    if (!right && !left && wheel == engine::Vector2::Zero())
        return;
    if (!AcceptsKeysAndWheel())
        return;
    // Both arrows pressed in the same frame cancel out. Arrows work wherever the mouse is, while
    // the wheel below needs it over an item.
    if (right != left)
        StepItem(right ? 1 : -1);
    const std::vector<StripItemBase*> items = Live(Items);
    const bool over =
        std::any_of(items.begin(), items.end(), [](const StripItemBase* item) { return item->IsHovered(); });
    if (!over || wheel == engine::Vector2::Zero())
        return;
    // Down and to the right lead to the next item; a touchpad's small movements add up to a notch.
    const float amount = wheel.x - wheel.y;
    // A change of direction starts the sum afresh: 0.6 followed by -0.3 leaves -0.3, not 0.3.
    if (Sign(amount) != Sign(_wheelSum))
        _wheelSum = 0.f;
    _wheelSum += amount;
    // A sum of 2.5 makes two steps and keeps 0.5 for later movements.
    while (std::abs(_wheelSum) >= 1.f) {
        const int direction = _wheelSum > 0.f ? 1 : -1;
        _wheelSum -= static_cast<float>(direction);
        if (!StepItem(direction)) {
            _wheelSum = 0.f;
            break;
        }
    }
}

void StripManager::Update() {
    ReadKeysAndWheel();
}

void StripManager::LateUpdate() {
    if (_screen.Changed())
        UpdateScreenCoefficients();
}

void StripManager::Reflect(engine::TypeBuilder<StripManager>& type) {
    type.Field("Strip", &StripManager::Strip)
        .Field("AutoCorrectPosition", &StripManager::AutoCorrectPosition)
        .Field("BorderControl", &StripManager::BorderControl)
        .Field("LeftSpring", &StripManager::LeftSpring)
        .Field("RightSpring", &StripManager::RightSpring)
        .Field("AutoCorrectingPoint", &StripManager::AutoCorrectingPoint)
        .Field("ScaleCoeffForDrag", &StripManager::ScaleCoeffForDrag)
        .Field("DragFactorForOnePosition", &StripManager::DragFactorForOnePosition)
        .Field("MinimumOneSwipeDragFactor", &StripManager::MinimumOneSwipeDragFactor)
        .Field("MaximumOneSwipeDragFactor", &StripManager::MaximumOneSwipeDragFactor)
        .Field("SenseCoefficient", &StripManager::SenseCoefficient)
        .Field("AnimationTimeInSeconds", &StripManager::AnimationTimeInSeconds)
        .Field("OneItemStep", &StripManager::OneItemStep)
        .Field("InitScreenSize", &StripManager::InitScreenSize)
        .Field("IsManipulationsEnabled", &StripManager::IsManipulationsEnabled)
        .Field("AutoLayoutRightSpring", &StripManager::AutoLayoutRightSpring)
        .Field("Items", &StripManager::Items)
        .Field("Camera", &StripManager::Camera)
        .Field("DragScaleSource", &StripManager::DragScaleSource)
        .NotReflected("ItemStepped")
        .NotReflected("_screenCoeff")
        .NotReflected("_dragCoeff")
        .NotReflected("_startManipulationItem")
        .NotReflected("_worldRightPosition")
        .NotReflected("_rightSpringLocalPosition")
        .NotReflected("_animatingStoryboard")
        .NotReflected("_cashedRigidbody2D")
        .NotReflected("_deltaPositions")
        .NotReflected("_borderSlowCoefficient")
        .NotReflected("_wheelSum")
        .NotReflected("_stepTarget")
        .NotReflected("_stepTargetX")
        .NotReflected("_glideToX")
        .NotReflected("_screen")
        .NotReflected("_dragScaleFollow")
        .Method("Redraw", &StripManager::Redraw)
        .Method("RemoveAllItems", &StripManager::RemoveAllItems);
}

} // namespace BrightloomLib
