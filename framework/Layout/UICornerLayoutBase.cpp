/*
 * Decides when a corner layout runs, while the derived class's Redraw does the placing; Start,
 * Update and LateUpdate all go through Layout.
 */
#include "framework/Layout/UICornerLayoutBase.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void UICornerLayoutBase::Layout() {
    // Marking the size with each layout keeps LateUpdate from repeating one already done for the
    // current screen.
    _screen.Mark();
    Redraw();
}

void UICornerLayoutBase::Start() {
    Layout();
}

void UICornerLayoutBase::Update() {
    if (!RunOnlyOnce)
        Layout();
}

void UICornerLayoutBase::LateUpdate() {
    if (_screen.Changed())
        Layout();
}

void UICornerLayoutBase::Reflect(engine::TypeBuilder<UICornerLayoutBase>& type) {
    type.Field("PositionLayout", &UICornerLayoutBase::PositionLayout)
        .Field("DefaultMarginSize", &UICornerLayoutBase::DefaultMarginSize)
        .Field("ColliderExtensionMode", &UICornerLayoutBase::ColliderExtensionMode)
        .Field("BoxColliderExtensionPart", &UICornerLayoutBase::BoxColliderExtensionPart)
        .Field("RunOnlyOnce", &UICornerLayoutBase::RunOnlyOnce)
        .NotReflected("_screen")
        .Method("Redraw", &UICornerLayoutBase::Redraw);
}

} // namespace BrightloomLib
