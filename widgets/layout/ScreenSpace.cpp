/*
 * Projects world points through the main camera and measures the result in pixels. One method
 * reduces a widget's corners to an upright rectangle, the other measures how long a unit step
 * along each local axis appears. Neither keeps state, so a result holds only for the camera and
 * transforms of that moment.
 */
#include "widgets/layout/ScreenSpace.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "widgets/core/Widget.h"

#include <algorithm>

namespace widgets {

std::optional<engine::Rect> ScreenSpace::ContainerRect(const Widget* container) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return std::nullopt;
    if (!container)
        return engine::Rect{0.f, 0.f, static_cast<float>(engine::Screen::Width()),
                            static_cast<float>(engine::Screen::Height())};
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    // The first corner seeds all four extremes; starting from the zeros would stretch the
    // rectangle to the screen's origin. Corners at x 300 and 500 give x0 = 300, not 0.
    bool first = true;
    for (const engine::Vector3& corner : container->WorldCorners()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(corner);
        x0 = first ? screen.x : std::min(x0, screen.x);
        y0 = first ? screen.y : std::min(y0, screen.y);
        x1 = first ? screen.x : std::max(x1, screen.x);
        y1 = first ? screen.y : std::max(y1, screen.y);
        first = false;
    }
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

std::optional<engine::Vector2> ScreenSpace::PixelsPerUnit(const engine::Transform& transform) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return std::nullopt;
    // Differences of projected points take in rotation and parent scale: a step that lands 30
    // pixels right and 40 up counts as 50.
    const engine::Vector3 origin = camera->WorldToScreenPoint(transform.TransformPoint({0.f, 0.f, 0.f}));
    const engine::Vector3 right = camera->WorldToScreenPoint(transform.TransformPoint({1.f, 0.f, 0.f}));
    const engine::Vector3 up = camera->WorldToScreenPoint(transform.TransformPoint({0.f, 1.f, 0.f}));
    return engine::Vector2{engine::Vector2{right.x - origin.x, right.y - origin.y}.Magnitude(),
                           engine::Vector2{up.x - origin.x, up.y - origin.y}.Magnitude()};
}

} // namespace widgets
