#include "framework/Strip/StripItemBase.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void StripItemBase::OnDragEvent(engine::Vector3 deltaPosition) {
    if (!DragEvent.Empty())
        DragEvent.Raise(this, DragEventArgs{deltaPosition});
}

void StripItemBase::OnPressEvent(bool isDown) {
    if (!PressEvent.Empty())
        PressEvent.Raise(this, PressEventArgs{isDown});
}

void StripItemBase::DragHandler(engine::Vector2 delta) {
    OnDragEvent({delta.x, delta.y, 0.f});
}

void StripItemBase::PressHandler(bool isDown) {
    OnPressEvent(isDown);
}

void StripItemBase::OnDisable() {
    // A hidden item hears no more of the mouse, so it must not keep counting as under it.
    _hovered = false;
}

void StripItemBase::Reflect(engine::TypeBuilder<StripItemBase>& type) {
    type.NotReflected("DragEvent").NotReflected("PressEvent").NotReflected("_hovered");
}

} // namespace BrightloomLib
