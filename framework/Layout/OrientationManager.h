#pragma once

#include "engine/core/Event.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Raises orientationChangedEvent, in the Update of the first frame that sees it, when the screen's orientation
// differs from the one last seen (a resize that makes the window taller than wide does that on the desktop).
// Main thread only.
class OrientationManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<OrientationManager>& type);

    static engine::Event<engine::ScreenOrientation>& orientationChangedEvent();

    bool _debugMode = false;

protected:
    void Start() override;
    void Update() override;

private:
    engine::ScreenOrientation _orientation = engine::ScreenOrientation::Landscape;
};

} // namespace BrightloomLib
