/*
 * Turns presses and drags on a piece of content into Press and Drag calls on a ScrollView, looking
 * the view up on demand and remembering an open press so that disabling can end it.
 */
#include "widgets/controls/DragScrollView.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "widgets/controls/ScrollView.h"

namespace widgets {

widgets::ScrollView* DragScrollView::Target() {
    if (!ScrollView.Get())
        ScrollView = GetSceneObject().GetComponentInParent<widgets::ScrollView>();
    return ScrollView.Get();
}

void DragScrollView::OnPress(bool pressed) {
    _pressed = pressed;
    if (widgets::ScrollView* scrollView = Target())
        scrollView->Press(pressed);
}

void DragScrollView::OnDrag(engine::Vector2 delta) {
    if (widgets::ScrollView* scrollView = Target())
        scrollView->Drag(delta);
}

// A press whose object goes away must not leave the view held.
void DragScrollView::OnDisable() {
    if (!_pressed)
        return;
    _pressed = false;
    // Reads the reference directly, not through Target(), so going away does not start a search up
    // the hierarchy.
    if (widgets::ScrollView* scrollView = ScrollView.Get())
        scrollView->Press(false);
}

void DragScrollView::Reflect(engine::TypeBuilder<DragScrollView>& type) {
    type.Field("ScrollView", &DragScrollView::ScrollView).NotReflected("_pressed");
}

} // namespace widgets
