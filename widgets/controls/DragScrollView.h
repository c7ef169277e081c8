#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "widgets/input/IPointerHandler.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

class ScrollView;

// Put on content that has a collider (items, their background) so pressing and dragging it scrolls
// ScrollView; an empty ScrollView is taken from the nearest one above this object when first pressed.
// Owned by its scene object; main thread only.
class DragScrollView : public engine::Component, public IPointerHandler {
public:
    engine::Ref<widgets::ScrollView> ScrollView;

    void OnPress(bool pressed) override;
    void OnDrag(engine::Vector2 delta) override;

    static void Reflect(engine::TypeBuilder<DragScrollView>& type);

protected:
    void OnDisable() override;

private:
    widgets::ScrollView* Target();

    bool _pressed = false;
};

} // namespace widgets
