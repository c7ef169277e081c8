#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/TickRequest.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
} // namespace engine

namespace widgets {

// Pulls its object towards Target a little every frame, fast at first and slower as it closes in, and stops
// (disables itself, raises OnFinished) once it is there. The approach is exponential in elapsed time, so the path
// does not depend on the frame rate; with IgnoreTimeScale it does not depend on the time scale either. Running
// means enabled. Owned by its scene object; main thread only.
class SpringPosition : public engine::Component {
public:
    engine::Vector3 Target;
    // How quickly the distance shrinks: it falls to 1/e in 1/Strength seconds.
    float Strength = 10.f;
    // Target is a world position rather than a local one.
    bool WorldSpace = false;
    bool IgnoreTimeScale = false;

    // Raised once when the object reaches Target (also when Begin is asked to go where it already is).
    engine::Event<> OnFinished;

    // The object's spring, added when it has none, aimed at `position` (local) and running. The component is
    // owned by `object`.
    static SpringPosition& Begin(engine::SceneObject& object, engine::Vector3 position, float strength);

    bool IsRunning() const { return Enabled(); }

    static void Reflect(engine::TypeBuilder<SpringPosition>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Vector3 Current() const;
    void Place(engine::Vector3 position);

    // An enabled spring is a moving one.
    engine::TickRequest _ticking;
};

} // namespace widgets
