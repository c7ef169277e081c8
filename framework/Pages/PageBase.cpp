/*
 * Fits a page's panel to the screen, redraws its widgets after arrival and picks the transition
 * for its back key. Clipping is set on Awake and again on each resize, while the back key consults
 * the root's settings before the page's own button.
 */
#include "framework/Pages/PageBase.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/UIButtonGoBack.h"
#include "widgets/core/Panel.h"
#include "widgets/core/Widget.h"

namespace BrightloomLib {

void PageBase::Awake() {
    NavigationControl::Awake();
    ClipToScreen();
    // The handler captures this page; the scoped subscription is a member, so it ends with the
    // page.
    _resized = engine::Screen::Resized().AddScoped([this] { ClipToScreen(); });
}

void PageBase::ClipToScreen() {
    if (auto* panel = GetSceneObject().GetComponent<widgets::Panel>()) {
        panel->Clipping = widgets::PanelClipping::AlphaClip;
        panel->BaseClipRegion = {0, 0, static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height())};
    }
}

void PageBase::OnNavigatedToCompleted() {
    NavigationControl::OnNavigatedToCompleted();
    for (widgets::Widget* widget : GetSceneObject().GetComponentsInChildren<widgets::Widget>(true))
        widget->MarkAsChanged();
}

// Falls back to the base behaviour unless the root selects the button mode and an active button
// with its own transition exists.
void PageBase::GoBackByEscape() {
    const EntryPointBase* root = EntryPointBase::Current.Get();
    if (!root || root->GoBackLoadType != EntryPointBase::GoBackType::ChildrenButtonBackType)
        return NavigationControl::GoBackByEscape();
    // Inactive objects are skipped: a page shows one go-back button at a time, and that one speaks for it.
    const UIButtonGoBack* button = GetSceneObject().GetComponentInChildren<UIButtonGoBack>();
    // A button marked as default has no transition of its own to impose.
    if (!button || button->LoadTypyDefault)
        return NavigationControl::GoBackByEscape();
    EntryPointBase::NavigationController->GoBack(engine::Boxed(), button->LoadTypy);
}

void PageBase::Reflect(engine::TypeBuilder<PageBase>& type) {
    type.NotReflected("_resized");
}

} // namespace BrightloomLib
