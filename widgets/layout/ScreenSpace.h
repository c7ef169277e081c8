#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <optional>

namespace engine {
class Transform;
}

namespace widgets {

class Widget;

// Conversions between screen pixels and widget space through the main camera, for layout components that
// size and place widgets relative to the screen or another widget. Main thread only.
class ScreenSpace {
public:
    // The screen rectangle (pixels, bottom-left origin) that `container` covers, or the whole screen when it is
    // null; nullopt without a main camera.
    static std::optional<engine::Rect> ContainerRect(const Widget* container);
    // Screen pixels per local unit of `transform` along its x and y axes; nullopt without a main camera.
    static std::optional<engine::Vector2> PixelsPerUnit(const engine::Transform& transform);
};

} // namespace widgets
