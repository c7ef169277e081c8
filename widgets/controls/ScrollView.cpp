/*
 * Scrolls a panel's content by shifting the object one way and the panel's ClipOffset the other;
 * MoveRelative is the one place where both change. Moves come from drags, from the wheel polled in
 * Update and from the scroll bars' OnChange. Between drags, Update lets a spring or else a glide
 * carry the content, as chosen by _dragging, _springing and _velocity. Positions are worked out in
 * the panel's local space, where scrolling leaves the content's bounds alone and moves the clip
 * region.
 */
#include "widgets/controls/ScrollView.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "widgets/controls/Slider.h"
#include "widgets/core/Panel.h"

#include <algorithm>
#include <cmath>

namespace widgets {
namespace {

using engine::Vector2;
using engine::Vector3;

// A glide whose speed (panel units per second) falls below this stops.
constexpr float StopSpeed = 5.f;
// Speed lost per second of glide: it falls to 1/e in 1/GlideDamping seconds.
constexpr float GlideDamping = 6.f;
// Beyond the region a drag moves the content only this part of the pointer's way, so it feels held back.
constexpr float OverDragFactor = 0.5f;
// How much a new drag sample weighs in the glide speed.
constexpr float VelocitySmoothing = 0.5f;

// Content that fits has a range of zero or less and reports 0 instead of dividing by it; the clamp
// covers content dragged past an edge.
float Fraction(float position, float range) {
    return range > 0.001f ? engine::Mathf::Clamp01(position / range) : 0.f;
}

} // namespace

Panel* ScrollView::GetPanel() const {
    return GetSceneObject().GetComponent<Panel>();
}

Vector2 ScrollView::GetViewSize() const {
    const Panel* panel = GetPanel();
    return panel ? panel->GetViewSize() : Vector2{};
}

std::optional<WidgetBounds> ScrollView::Bounds() const {
    return WidgetContainer::CalculateBounds(GetTransform(), GetSceneObject());
}

bool ScrollView::ShouldMove() const {
    if (!DisableDragIfFits)
        return true;
    const std::optional<WidgetBounds> bounds = Bounds();
    if (!bounds)
        return false;
    const Vector2 view = GetViewSize();
    const Vector2 size = bounds->Size();
    // Half a unit of slack absorbs rounding: content 200.4 wide in a view of 200 still fits, 201
    // does not.
    const bool wider = size.x > view.x + 0.5f;
    const bool taller = size.y > view.y + 0.5f;
    switch (Direction) {
    case Movement::Horizontal:
        return wider;
    case Movement::Vertical:
        return taller;
    case Movement::Unrestricted:
        return wider || taller;
    }
    return true;
}

void ScrollView::MoveRelative(Vector3 relative) {
    engine::Transform& transform = GetTransform();
    // The offset is in this object's units but LocalPosition is in the parent's, so it is
    // converted through world space. With a scale of 2 under an unscaled parent, an offset of 10
    // moves the position by 20, while ClipOffset changes by 10.
    const Vector3 world = transform.TransformVector(relative);
    const engine::Transform* parent = transform.Parent();
    transform.SetLocalPosition(transform.LocalPosition() + (parent ? parent->InverseTransformVector(world) : world));
    if (Panel* panel = GetPanel())
        panel->ClipOffset = panel->ClipOffset - Vector2{relative.x, relative.y};
}

void ScrollView::MoveAbsolute(Vector3 absolute) {
    MoveRelative(GetTransform().InverseTransformVector(absolute));
}

Vector3 ScrollView::AlongMovement(Vector3 offset) const {
    switch (Direction) {
    case Movement::Horizontal:
        return {offset.x, 0.f, 0.f};
    case Movement::Vertical:
        return {0.f, offset.y, 0.f};
    case Movement::Unrestricted:
        return {offset.x, offset.y, 0.f};
    }
    return offset;
}

// The move that would bring the content back inside. It is zero without a panel or widgets, so
// callers then see nothing to correct.
Vector3 ScrollView::ConstrainOffset() const {
    const Panel* panel = GetPanel();
    const std::optional<WidgetBounds> bounds = Bounds();
    if (!panel || !bounds)
        return Vector3::Zero();
    return AlongMovement(panel->CalculateConstrainOffset(bounds->Min, bounds->Max));
}

void ScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    const Panel* panel = GetPanel();
    const std::optional<WidgetBounds> bounds = Bounds();
    if (!panel || !bounds)
        return;
    const engine::Vector4 region = panel->FinalClipRegion();
    const Vector2 half{region.z * 0.5f, region.w * 0.5f};
    // Where the region's centre must be for the wanted position; content that fits stays at its left / top.
    const float rangeX = std::max(0.f, bounds->Size().x - region.z);
    const float rangeY = std::max(0.f, bounds->Size().y - region.w);
    const float wantedX = bounds->Min.x + half.x + rangeX * engine::Mathf::Clamp01(x);
    // Counted down from the top edge, since 0 means top. With content from -500 to 100 and a
    // region 200 high, rangeY is 400 and y = 0.25 puts the centre at 100 - 100 - 100 = -100.
    const float wantedY = bounds->Max.y - half.y - rangeY * engine::Mathf::Clamp01(y);
    // Current minus wanted, because the region moves against the content in local space: taking
    // its centre from 0 to -100 needs a move of +100.
    Vector3 move{region.x - wantedX, region.y - wantedY, 0.f};
    move = AlongMovement(move);
    _springing = false;
    _velocity = Vector3::Zero();
    if (move != Vector3::Zero())
        MoveRelative(move);
    if (updateScrollbars)
        UpdateScrollbars();
}

void ScrollView::ResetPosition() {
    // Ends a drag in progress, so a pointer still held moves nothing until the next Press.
    _dragging = false;
    SetDragAmount(RelativePositionOnReset.x, RelativePositionOnReset.y, true);
}

void ScrollView::UpdateScrollbars() {
    const Panel* panel = GetPanel();
    const std::optional<WidgetBounds> bounds = Bounds();
    if (!panel || !bounds)
        return;
    const engine::Vector4 region = panel->FinalClipRegion();
    // The reverse of SetDragAmount: the distance scrolled from the left or top edge over the
    // range. A region whose top is 100 below the content's, with a range of 400, gives 0.25.
    const float x = Fraction(region.x - region.z * 0.5f - bounds->Min.x, bounds->Size().x - region.z);
    const float y = Fraction(bounds->Max.y - (region.y + region.w * 0.5f), bounds->Size().y - region.w);
    // SetValue raises OnChange, which leads back to OnScrollBarChanged. Without this flag that
    // would call SetDragAmount and cancel the spring or glide being shown.
    _updatingScrollbars = true;
    if (Slider* bar = HorizontalScrollBar.Get())
        bar->SetValue(x);
    if (Slider* bar = VerticalScrollBar.Get())
        bar->SetValue(y);
    _updatingScrollbars = false;
}

bool ScrollView::RestrictWithinBounds(bool instant) {
    const Vector3 offset = ConstrainOffset();
    // The limit is squared: offsets shorter than 0.1 units count as inside, so rounding leftovers
    // do not start another spring.
    if (offset.SqrMagnitude() < 0.01f)
        return false;
    _velocity = Vector3::Zero();
    if (instant) {
        _springing = false;
        MoveRelative(offset);
        UpdateScrollbars();
    } else {
        _springing = true;
        _springRemaining = offset;
    }
    return true;
}

void ScrollView::Press(bool pressed) {
    if (pressed) {
        // Decided once per press and kept until release. The press also halts a running spring or
        // glide, even when the content may not be dragged.
        _dragging = ShouldMove();
        _springing = false;
        _velocity = Vector3::Zero();
        return;
    }
    if (!_dragging)
        return;
    _dragging = false;
    // Inside the region _velocity survives the release and becomes the glide; outside, the spring
    // takes its place.
    if (RestrictWithinPanel && RestrictWithinBounds(false))
        _velocity = Vector3::Zero();
}

Vector3 ScrollView::ScreenDeltaToLocal(Vector2 screenDelta) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return Vector3::Zero();
    const Vector3 a = camera->ScreenToWorldPoint({0.f, 0.f, 0.f});
    const Vector3 b = camera->ScreenToWorldPoint({screenDelta.x, screenDelta.y, 0.f});
    const Vector3 local = GetTransform().InverseTransformVector(b - a);
    return {local.x, local.y, 0.f};
}

void ScrollView::Drag(Vector2 screenDelta) {
    if (!_dragging)
        return;
    Vector3 move = AlongMovement(ScreenDeltaToLocal(screenDelta));
    // Tested before the move, so the step that crosses the edge is still full and those after it
    // are halved.
    if (RestrictWithinPanel && ConstrainOffset() != Vector3::Zero())
        move = move * OverDragFactor;
    MoveRelative(move);
    const float delta = engine::Time::UnscaledDeltaTime();
    // Averages the old speed with the new sample: from rest, 10 units in 0.02 seconds are 500 per
    // second and give 250. A frame without elapsed time is left out, as it would divide by zero.
    if (delta > 0.f)
        _velocity = _velocity * (1.f - VelocitySmoothing) + move * (VelocitySmoothing / delta);
    UpdateScrollbars();
}

bool ScrollView::MouseOverRegion() const {
    const Panel* panel = GetPanel();
    const engine::Camera* camera = engine::Camera::Main();
    if (!panel || !camera)
        return false;
    const std::optional<engine::PixelRect> clip = panel->ScreenClip(camera->WorldToScreenMatrix());
    if (!clip)
        return false;
    const Vector3 mouse = engine::Input::MousePosition();
    return mouse.x >= static_cast<float>(clip->x) && mouse.x < static_cast<float>(clip->x + clip->width) &&
           mouse.y >= static_cast<float>(clip->y) && mouse.y < static_cast<float>(clip->y + clip->height);
}

void ScrollView::ScrollWheel() {
    const Vector2 wheel = engine::Input::MouseScrollDelta();
    if (wheel == Vector2{} || _dragging || !ShouldMove() || !MouseOverRegion())
        return;
    // Wheel up shows what is above: the content moves down. Horizontal views take the wheel as sideways.
    const Vector3 move = Direction == Movement::Horizontal
                             ? Vector3{wheel.y * ScrollWheelFactor, 0.f, 0.f}
                             : Vector3{wheel.x * ScrollWheelFactor, -wheel.y * ScrollWheelFactor, 0.f};
    MoveRelative(AlongMovement(move));
    // Corrected at once, so a wheel step past the end stops at the edge instead of springing back.
    if (RestrictWithinPanel)
        RestrictWithinBounds(true);
    UpdateScrollbars();
}

void ScrollView::Update() {
    ScrollWheel();
    if (!_dragging)
        Glide();
    // A drag moves with its pointer, which keeps frames coming by itself.
    _ticking.Set(!_dragging && (_springing || _velocity.Magnitude() >= StopSpeed));
}

void ScrollView::Glide() {
    const float delta = engine::Time::UnscaledDeltaTime();
    if (_springing) {
        // Exponential decay gives the same path at different frame rates. With SpringStrength 13
        // and a frame of 0.016 seconds, keep is about 0.81, so 100 units shrink to 81.
        const float keep = std::exp(-SpringStrength * delta);
        Vector3 step = _springRemaining * (1.f - keep);
        _springRemaining = _springRemaining - step;
        // The decay alone only approaches zero, so the last remainder is added to this step and
        // the spring ends.
        if (_springRemaining.Magnitude() < 0.05f) {
            step = step + _springRemaining;
            _springing = false;
        }
        MoveRelative(step);
        UpdateScrollbars();
        return;
    }
    if (_velocity.Magnitude() < StopSpeed) {
        _velocity = Vector3::Zero();
        return;
    }
    MoveRelative(_velocity * delta);
    // A glide that starts at 600 units per second covers about 100 units in 0.8 seconds before it
    // falls below StopSpeed.
    _velocity = _velocity * std::exp(-GlideDamping * delta);
    // Leaving the region hands over to the spring, which starts moving next frame; an overshoot
    // too small for RestrictWithinBounds glides on.
    if (RestrictWithinPanel && ConstrainOffset() != Vector3::Zero())
        RestrictWithinBounds(false);
    UpdateScrollbars();
}

void ScrollView::OnScrollBarChanged(float) {
    // During a drag the pointer decides the position. Otherwise both bars are read, since
    // SetDragAmount places both axes together.
    if (_updatingScrollbars || _dragging)
        return;
    const Slider* horizontal = HorizontalScrollBar.Get();
    const Slider* vertical = VerticalScrollBar.Get();
    SetDragAmount(horizontal ? horizontal->Value() : 0.f, vertical ? vertical->Value() : 0.f, false);
}

void ScrollView::OnEnable() {
    // Subscribes to the bars assigned at this moment; another bar assigned later is not listened
    // to until the view is enabled again.
    if (Slider* bar = HorizontalScrollBar.Get())
        _horizontalChanged = bar->OnChange.AddScoped([this](float value) { OnScrollBarChanged(value); });
    if (Slider* bar = VerticalScrollBar.Get())
        _verticalChanged = bar->OnChange.AddScoped([this](float value) { OnScrollBarChanged(value); });
}

void ScrollView::OnDisable() {
    _horizontalChanged.Reset();
    _verticalChanged.Reset();
    _dragging = false;
    _springing = false;
    _velocity = Vector3::Zero();
    _ticking.Stop();
}

void ScrollView::Reflect(engine::TypeBuilder<ScrollView>& type) {
    type.Field("Direction", &ScrollView::Direction)
        .Field("RestrictWithinPanel", &ScrollView::RestrictWithinPanel)
        .Field("DisableDragIfFits", &ScrollView::DisableDragIfFits)
        .Field("RelativePositionOnReset", &ScrollView::RelativePositionOnReset)
        .Field("SpringStrength", &ScrollView::SpringStrength)
        .Field("ScrollWheelFactor", &ScrollView::ScrollWheelFactor)
        .Field("HorizontalScrollBar", &ScrollView::HorizontalScrollBar)
        .Field("VerticalScrollBar", &ScrollView::VerticalScrollBar)
        .NotReflected("_dragging")
        .NotReflected("_springing")
        .NotReflected("_updatingScrollbars")
        .NotReflected("_velocity")
        .NotReflected("_springRemaining")
        .NotReflected("_horizontalChanged")
        .NotReflected("_verticalChanged")
        .NotReflected("_ticking")
        .Method("ResetPosition", &ScrollView::ResetPosition)
        .Method("UpdateScrollbars", &ScrollView::UpdateScrollbars);
}

} // namespace widgets
