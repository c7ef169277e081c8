#include "framework/Input/PointerManipulationReporter.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace BrightloomLib {

void PointerManipulationReporter::Reflect(engine::TypeBuilder<PointerManipulationReporter>& type) {
    type.Lookup("_uiPanel", &PointerManipulationReporter::_uiPanel)
        .Lookup("_panelTransform", &PointerManipulationReporter::_panelTransform);
}

void PointerManipulationReporter::Start() {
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
    _panelTransform = &panel->GetTransform();
}

bool PointerManipulationReporter::IsPointInner(engine::Vector3 point) const {
    const widgets::Panel* panel = _uiPanel.Get();
    const engine::Transform* transform = _panelTransform.Get();
    if (!panel || !transform)
        return false;
    const engine::Vector4 region = panel->FinalClipRegion();
    const float width = region.z;
    const float height = region.w;
    const engine::Vector3 local = transform->LocalPosition();
    const float left = region.x + (static_cast<float>(engine::Screen::Width()) - width) * 0.5f + local.x;
    const float bottom = region.y + (static_cast<float>(engine::Screen::Height()) - height) * 0.5f + local.y;
    return left < point.x && point.x < left + width && bottom < point.y && point.y < bottom + height;
}

} // namespace BrightloomLib
