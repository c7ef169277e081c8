/*
 * Uses a panel found once at start as the pointer area and tests points against the screen
 * rectangle around its corners. _uiPanel is set only after both checks in Start have passed, so
 * while it is empty every point counts as outside. The rectangle is worked out anew for each test,
 * so a moving panel or camera needs no extra handling.
 */
#include "framework/Input/PointerManipulationReporter.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <limits>

namespace BrightloomLib {

void PointerManipulationReporter::Reflect(engine::TypeBuilder<PointerManipulationReporter>& type) {
    type.Lookup("_uiPanel", &PointerManipulationReporter::_uiPanel);
}

void PointerManipulationReporter::Start() {
    // Searched only here: moving this object under another panel later does not change the area.
    widgets::Panel* panel = GetSceneObject().GetComponentInParent<widgets::Panel>();
    if (!panel) {
        engine::Log::Error("Can not find drag and drop panel.");
        return;
    }
    if (!panel->HasClipping()) {
        engine::Log::Error("The panel '" + panel->GetSceneObject().Path() +
                           "' of a pointer reporter must use clipping; it reports nothing.");
        return;
    }
    _uiPanel = panel;
}

bool PointerManipulationReporter::IsPointInner(engine::Vector3 point) const {
    const widgets::Panel* panel = _uiPanel.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!panel || !camera)
        return false;
    // The clip region is in the panel's units, which a scaled page or root makes other than pixels.
    float left = std::numeric_limits<float>::infinity();
    // Low edges start at +infinity and high edges at -infinity, so the first corner sets all four.
    float bottom = left;
    float right = -left;
    float top = -left;
    // Corners from (10, 20) to (110, 70) give x 10 to 110 and y 20 to 70. A turned panel gets the
    // upright box around it.
    for (const engine::Vector3& corner : panel->WorldCorners()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(corner);
        left = std::min(left, screen.x);
        right = std::max(right, screen.x);
        bottom = std::min(bottom, screen.y);
        top = std::max(top, screen.y);
    }
    // The edges themselves are outside: with the box above, x = 10 fails and (11, 21) passes.
    return left < point.x && point.x < right && bottom < point.y && point.y < top;
}

} // namespace BrightloomLib
