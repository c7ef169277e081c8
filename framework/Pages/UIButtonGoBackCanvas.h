#pragma once

#include "framework/Pages/UIButtonNavigationBase.h"
#include "widgets/canvas/CanvasPointerHandlers.h"

namespace BrightloomLib {

// The back button of the engine's canvas UI: a canvas click always goes back behind the loading page, with no
// child lock. It ignores the widget toolkit's notifications, so a collider on its object adds no second way in.
class UIButtonGoBackCanvas : public UIButtonNavigationBase, public widgets::IPointerClickHandler {
public:
    void OnPointerClick(const widgets::PointerEventData& data) override;

    void OnClick() override {}
    void OnPress(bool /*pressed*/) override {}
    void OnDragOut(engine::SceneObject* /*dragged*/) override {}

protected:
    void Navigate(NavigationControllerBase& controller) override;
};

} // namespace BrightloomLib
