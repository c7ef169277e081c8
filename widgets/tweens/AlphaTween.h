#pragma once

#include "engine/core/Event.h"
#include "engine/runtime/TickRequest.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
} // namespace engine

namespace widgets {

// Fades the alpha of its object's Panel (when it has one) or else of its Widget from From to To over Duration
// seconds, linearly, then stops (disables itself, raises OnFinished). Running means enabled. Owned by its scene
// object; main thread only.
class AlphaTween : public engine::Component {
public:
    float From = 1.f;
    float To = 1.f;
    // Seconds; 0 or less jumps to To at the next frame.
    float Duration = 1.f;
    bool IgnoreTimeScale = false;

    engine::Event<> OnFinished;

    // The object's alpha tween, added when it has none, fading from the current alpha to `alpha` over
    // `duration` seconds and running. The component is owned by `object`.
    static AlphaTween& Begin(engine::SceneObject& object, float duration, float alpha);

    bool IsRunning() const { return Enabled(); }
    // The alpha of the panel or widget it drives; 1 when the object has neither.
    float CurrentAlpha() const;

    static void Reflect(engine::TypeBuilder<AlphaTween>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply(float alpha);

    float _elapsed = 0.f;
    // An enabled tween is a running one.
    engine::TickRequest _ticking;
};

} // namespace widgets
