#include "framework/Pages/PageBase.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Panel.h"
#include "widgets/core/Widget.h"

namespace BrightloomLib {

void PageBase::Awake() {
    NavigationControl::Awake();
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

} // namespace BrightloomLib
