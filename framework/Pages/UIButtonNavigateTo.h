#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pages/PageBase.h"
#include "framework/Pages/UIButtonNavigationBase.h"

namespace BrightloomLib {

// Goes forward to the page on TargetPanel with the chosen transition. A target without a page is logged before
// the first frame, and then the button does nothing when clicked.
class UIButtonNavigateTo : public UIButtonNavigationBase {
public:
    static void Reflect(engine::TypeBuilder<UIButtonNavigateTo>& type);

    engine::Ref<engine::SceneObject> TargetPanel;

protected:
    void Start() override;
    void Navigate(NavigationControllerBase& controller) override;

private:
    engine::Ref<PageBase> _pageBase;
};

} // namespace BrightloomLib
