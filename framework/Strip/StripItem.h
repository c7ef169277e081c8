#pragma once

#include "engine/core/Ref.h"
#include "framework/Strip/StripItemBase.h"
#include "widgets/input/IPointerHandler.h"

namespace engine {
class BoxCollider;
}

namespace BrightloomLib {

// The strip item of the widget toolkit: its width is the x size of BoxCollider, its touch area, and the pointer
// dispatcher's presses, drags and mouse hovering over that object reach the strip. Keep the collider on the
// item's own object (with the item's button): the dispatcher tells only the object it hit.
class StripItem : public StripItemBase, public widgets::IPointerHandler {
public:
    static void Reflect(engine::TypeBuilder<StripItem>& type);

    engine::Ref<engine::BoxCollider> BoxCollider;

    float Width() const override;

    void OnPress(bool pressed) override { PressHandler(pressed); }
    void OnDrag(engine::Vector2 delta) override { DragHandler(delta); }
    void OnHover(bool over) override { SetHovered(over); }
};

} // namespace BrightloomLib
