#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "framework/Layout/ScreenSizeWatch.h"

#include <optional>

namespace engine {
class Camera;
template <class T>
class TypeBuilder;
} // namespace engine

namespace widgets {
class Widget;
}

namespace BrightloomLib {

// Moves Widget sideways out of the part of the screen outside the safe area (a display cut-out), plus Offset
// screen pixels. Runs before the first frame and again, from the widget's authored place, in the first
// LateUpdate after each screen resize. Owned by its scene object; main thread only.
class NotchLayoutWidgets : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<NotchLayoutWidgets>& type);

    // None: the main camera.
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<widgets::Widget> Widget;
    float Offset = 0.f;

    void UpdatePosition();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    ScreenSizeWatch _screen;
    // Where the widget was before the first move, so a later layout starts from there, not from the last shift.
    std::optional<engine::Vector3> _authoredPosition;
};

} // namespace BrightloomLib
