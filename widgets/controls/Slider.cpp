/*
 * Keeps a value between 0 and 1 and draws it as the length of a foreground and the place of a
 * thumb on a track. Presses and drags turn the pointer's position into a value through
 * ValueAtScreenPoint and go through SetValue, as calls from other code do. SetValue snaps, redraws
 * and then raises OnChange, so listeners find the slider already up to date.
 */
#include "widgets/controls/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Widget.h"
#include "widgets/input/UIEventSystem.h"

#include <cmath>

namespace widgets {

using engine::Vector3;

Widget* Slider::Track() const {
    if (Widget* background = Background.Get())
        return background;
    return GetSceneObject().GetComponent<Widget>();
}

bool Slider::IsHorizontal() const {
    return FillDirection == Direction::LeftToRight || FillDirection == Direction::RightToLeft;
}

bool Slider::IsInverted() const {
    return FillDirection == Direction::RightToLeft || FillDirection == Direction::TopToBottom;
}

float Slider::Snapped(float value) const {
    value = engine::Mathf::Clamp01(value);
    if (NumberOfSteps > 1) {
        // Five stops have four gaps, hence the minus one: 0.6 becomes 2.4, rounds to 2 and gives
        // 0.5. With 0 or 1 steps the value stays continuous.
        const float steps = static_cast<float>(NumberOfSteps - 1);
        value = std::round(value * steps) / steps;
    }
    return value;
}

void Slider::SetValue(float value) {
    if (std::isnan(value))
        return;
    // Set even when the value turns out unchanged, so an explicit SetValue(0) before Awake is not
    // replaced by StartValue. A NaN does not count as set.
    _valueSet = true;
    const float next = Snapped(value);
    if (next == _value)
        return;
    _value = next;
    UpdateVisuals();
    OnChange.Raise(_value);
}

float Slider::ValueAtScreenPoint(engine::Vector2 screenPoint) const {
    const Widget* track = Track();
    const engine::Camera* camera = engine::Camera::Main();
    if (!track || !camera)
        return _value;
    const Vector3 local =
        track->GetTransform().InverseTransformPoint(camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.f}));
    const std::array<Vector3, 4> corners = track->LocalCorners();
    const float along = IsHorizontal() ? engine::Mathf::InverseLerp(corners[0].x, corners[2].x, local.x)
                                       : engine::Mathf::InverseLerp(corners[0].y, corners[2].y, local.y);
    // The corners run left to right and bottom to top, so the other two directions mirror the
    // result: 0.2 up a TopToBottom track is 0.8.
    return IsInverted() ? 1.f - along : along;
}

void Slider::UpdateVisuals() {
    if (Widget* foreground = Foreground.Get()) {
        // Scales the stored full length, not the current one, so repeated updates do not compound:
        // a length of 200 is 50 at 0.25 and 100 at 0.5.
        const int length = static_cast<int>(std::lround(static_cast<float>(_foregroundLength) * _value));
        (IsHorizontal() ? foreground->Width : foreground->Height) = length;
    }
    engine::SceneObject* thumb = Thumb.Get();
    const Widget* track = Track();
    if (!thumb || !track)
        return;
    const std::array<Vector3, 4> corners = track->LocalCorners();
    const float t = IsInverted() ? 1.f - _value : _value;
    const float midX = (corners[0].x + corners[2].x) * 0.5f;
    const float midY = (corners[0].y + corners[2].y) * 0.5f;
    const Vector3 local = IsHorizontal() ? Vector3{engine::Mathf::Lerp(corners[0].x, corners[2].x, t), midY, 0.f}
                                         : Vector3{midX, engine::Mathf::Lerp(corners[0].y, corners[2].y, t), 0.f};
    const Vector3 world = track->GetTransform().TransformPoint(local);
    engine::Transform& transform = thumb->GetTransform();
    // The thumb keeps its own world z, so its depth relative to the track is preserved.
    transform.SetPosition({world.x, world.y, transform.Position().z});
}

void Slider::FollowPointer() {
    if (const PointerInfo* pointer = UIEventSystem::CurrentTouch())
        SetValue(ValueAtScreenPoint(pointer->Position));
}

void Slider::OnPress(bool pressed) {
    if (pressed)
        FollowPointer();
}

// Ignores the delta and reads the pointer's position again, so clamping and snapping cannot make
// the thumb drift away from the pointer.
void Slider::OnDrag(engine::Vector2) {
    FollowPointer();
}

void Slider::Awake() {
    if (const Widget* foreground = Foreground.Get())
        _foregroundLength = IsHorizontal() ? foreground->Width : foreground->Height;
    // Assigned directly, so waking raises no OnChange; OnEnable does the drawing.
    if (!_valueSet)
        _value = Snapped(StartValue);
    _valueSet = true;
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::Reflect(engine::TypeBuilder<Slider>& type) {
    type.Field("Background", &Slider::Background)
        .Field("Foreground", &Slider::Foreground)
        .Field("Thumb", &Slider::Thumb)
        .Field("FillDirection", &Slider::FillDirection)
        .Field("NumberOfSteps", &Slider::NumberOfSteps)
        .Field("StartValue", &Slider::StartValue)
        .NotReflected("_value")
        .NotReflected("_valueSet")
        .NotReflected("OnChange")
        .NotReflected("_foregroundLength");
}

} // namespace widgets
