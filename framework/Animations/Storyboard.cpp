/*
 * Runs a group of animations together. Begin resets their time positions and turns ticking on,
 * Update advances the enabled ones, and once none is enabled the storyboard raises Completed and
 * destroys itself.
 */
#include "framework/Animations/Storyboard.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Lifecycle.h"
#include "engine/time/Time.h"

namespace BrightloomLib {

void Storyboard::Begin() {
    IsEnabled = true;
    _ticking.Set(IsActiveAndEnabled());
    for (const auto& child : Children)
        child->InitAnimation();
}

// Ends the run without raising Completed.
void Storyboard::Stop() {
    IsEnabled = false;
    _ticking.Stop();
    if (IsDestroyOnStop)
        engine::Destroy(this);
}

void Storyboard::OnCompleted() {
    Completed.Raise(this, engine::EventArgs::Empty);
}

void Storyboard::Update() {
    if (!IsEnabled)
        return;
    bool anyEnabled = false;
    const float delta = engine::Time::DeltaTime();
    // By index: a Tick handler may append to the list.
    for (std::size_t i = 0; i < Children.size(); ++i) {
        // The copied pointer keeps the child alive and reachable even if a handler grows the list
        // and moves its storage.
        const std::shared_ptr<SimpleAnimationBase> child = Children[i];
        if (!child->IsEnabled)
            continue;
        // Set before the tick, so a child that finishes in this tick puts completion off to the
        // next Update.
        anyEnabled = true;
        child->OnTick(delta);
    }
    if (anyEnabled)
        return;
    IsEnabled = false;
    _ticking.Stop();
    OnCompleted();
    engine::Destroy(this);
}

void Storyboard::OnEnable() {
    // Children are not initialised again, so a storyboard disabled mid-run resumes from where it
    // was.
    _ticking.Set(IsEnabled);
}

void Storyboard::OnDisable() {
    _ticking.Stop();
}

// Storyboards are made by code (page transitions, popups), so their animations are not scene settings.
void Storyboard::Reflect(engine::TypeBuilder<Storyboard>& type) {
    type.Field("IsEnabled", &Storyboard::IsEnabled)
        .Field("IsDestroyOnStop", &Storyboard::IsDestroyOnStop)
        .NotReflected("Children")
        .NotReflected("Completed")
        .NotReflected("_ticking");
}

} // namespace BrightloomLib
