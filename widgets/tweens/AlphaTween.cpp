/*
 * Fades the alpha of a panel or widget over time. Begin reuses or adds the component, takes the
 * present alpha as the start and enables it; enabling starts the ticking, and Update then sets the
 * alpha each frame until the time is up and the tween disables itself.
 */
#include "widgets/tweens/AlphaTween.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "widgets/core/Panel.h"
#include "widgets/core/Widget.h"

namespace widgets {

AlphaTween& AlphaTween::Begin(engine::SceneObject& object, float duration, float alpha) {
    AlphaTween* tween = object.GetComponent<AlphaTween>();
    if (!tween)
        tween = &object.AddComponent<AlphaTween>();
    tween->From = tween->CurrentAlpha();
    tween->To = alpha;
    tween->Duration = duration;
    // Reset here as well as in OnEnable, so restarting a fade that is already running begins at
    // zero.
    tween->_elapsed = 0.f;
    tween->SetEnabled(true);
    return *tween;
}

float AlphaTween::CurrentAlpha() const {
    if (const Panel* panel = GetSceneObject().GetComponent<Panel>())
        return panel->Alpha;
    if (const Widget* widget = GetSceneObject().GetComponent<Widget>())
        return widget->Alpha();
    return 1.f;
}

void AlphaTween::Apply(float alpha) {
    // Must look for the panel first, as CurrentAlpha does, or a fade would start from another
    // object's alpha.
    if (Panel* panel = GetSceneObject().GetComponent<Panel>())
        panel->Alpha = alpha;
    else if (Widget* widget = GetSceneObject().GetComponent<Widget>())
        widget->SetAlpha(alpha);
}

void AlphaTween::OnEnable() {
    _elapsed = 0.f;
    _ticking.Start();
}

void AlphaTween::OnDisable() {
    _ticking.Stop();
}

void AlphaTween::Update() {
    _elapsed += IgnoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    const float t = Duration > 0.f ? engine::Mathf::Clamp01(_elapsed / Duration) : 1.f;
    Apply(engine::Mathf::Lerp(From, To, t));
    if (t < 1.f)
        return;
    // Disabled before the event, so a handler that calls Begin leaves the new fade running.
    SetEnabled(false);
    OnFinished.Raise();
}

void AlphaTween::Reflect(engine::TypeBuilder<AlphaTween>& type) {
    type.Field("From", &AlphaTween::From)
        .Field("To", &AlphaTween::To)
        .Field("Duration", &AlphaTween::Duration)
        .Field("IgnoreTimeScale", &AlphaTween::IgnoreTimeScale)
        .NotReflected("OnFinished")
        .NotReflected("_elapsed")
        .NotReflected("_ticking");
}

} // namespace widgets
