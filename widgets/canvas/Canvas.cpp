/*
 * Keeps a process-wide list of enabled canvases, which CanvasEventSystem walks when it looks for
 * the graphic under a pointer. Enabling appends and disabling removes, so list order is enabling
 * order.
 */
#include "widgets/canvas/Canvas.h"

#include "engine/reflection/TypeBuilder.h"

#include <algorithm>

namespace widgets {
namespace {

std::vector<engine::Ref<Canvas>>& EnabledCanvases() {
    static std::vector<engine::Ref<Canvas>> canvases;
    return canvases;
}

} // namespace

const std::vector<engine::Ref<Canvas>>& Canvas::Enabled() {
    return EnabledCanvases();
}

void Canvas::OnEnable() {
    UIRoot::OnEnable();
    EnabledCanvases().emplace_back(this);
}

void Canvas::OnDisable() {
    // Also drops entries whose canvas no longer exists.
    std::erase_if(EnabledCanvases(), [this](const engine::Ref<Canvas>& ref) { return ref.Get() == this || !ref; });
    UIRoot::OnDisable();
}

void Canvas::Reflect(engine::TypeBuilder<Canvas>& type) {
    type.Method("UpdateScale", &Canvas::UpdateScale);
}

} // namespace widgets
