/*
 * Moves an object towards a target with a decaying step per frame. Begin sets the goal and enables
 * the component, which starts the ticking; Update closes part of the gap each frame, then places
 * the object exactly on the target and disables itself.
 */
#include "widgets/tweens/SpringPosition.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>

namespace widgets {
namespace {

// Closer than this (in the target's units) counts as there; a widget unit is a pixel at the root.
constexpr float ArrivalDistance = 0.01f;

} // namespace

SpringPosition& SpringPosition::Begin(engine::SceneObject& object, engine::Vector3 position, float strength) {
    SpringPosition* spring = object.GetComponent<SpringPosition>();
    if (!spring)
        spring = &object.AddComponent<SpringPosition>();
    spring->Target = position;
    spring->Strength = strength;
    // Position is local, and a reused component may have been set to world space.
    spring->WorldSpace = false;
    spring->SetEnabled(true);
    return *spring;
}

engine::Vector3 SpringPosition::Current() const {
    return WorldSpace ? GetTransform().Position() : GetTransform().LocalPosition();
}

void SpringPosition::Place(engine::Vector3 position) {
    if (WorldSpace)
        GetTransform().SetPosition(position);
    else
        GetTransform().SetLocalPosition(position);
}

void SpringPosition::OnEnable() {
    _ticking.Start();
}

void SpringPosition::OnDisable() {
    _ticking.Stop();
}

void SpringPosition::Update() {
    const float delta = IgnoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    const engine::Vector3 current = Current();
    const engine::Vector3 remaining = Target - current;
    // The share of the distance left after this frame. Strength 10 and 0.1 seconds keep about
    // 0.37, so the object covers 63 percent of the way.
    const float keep = std::exp(-Strength * delta);
    if (remaining.Magnitude() * keep < ArrivalDistance) {
        Place(Target);
        // Disabled before the event, so a handler can call Begin and have the new movement
        // continue.
        SetEnabled(false);
        OnFinished.Raise();
        return;
    }
    Place(current + remaining * (1.f - keep));
}

void SpringPosition::Reflect(engine::TypeBuilder<SpringPosition>& type) {
    type.Field("Target", &SpringPosition::Target)
        .Field("Strength", &SpringPosition::Strength)
        .Field("WorldSpace", &SpringPosition::WorldSpace)
        .Field("IgnoreTimeScale", &SpringPosition::IgnoreTimeScale)
        .NotReflected("OnFinished")
        .NotReflected("_ticking");
}

} // namespace widgets
