/*
 * Fills in the row's caption and adds the navigation button when the row starts. Label and
 * TargetPanel are read only then, so later changes to them have no effect.
 */
#include "framework/Settings/SettingsRedirect.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pages/UIButtonNavigateTo.h"

namespace BrightloomLib {

void SettingsRedirect::Reflect(engine::TypeBuilder<SettingsRedirect>& type) {
    type.Field("Label", &SettingsRedirect::Label)
        .Field("TargetPanel", &SettingsRedirect::TargetPanel)
        .Lookup("_uiLabel", &SettingsRedirect::_uiLabel);
}

void SettingsRedirect::Start() {
    _uiLabel = GetSceneObject().GetComponentInChildren<widgets::LabelWidget>();
    if (_uiLabel)
        _uiLabel->Text = Label;
    else
        engine::Log::Error("SettingsRedirect can`t find UILabel.");
    // Added even when the label is missing; without a page the button keeps its default target.
    auto& button = GetSceneObject().AddComponent<UIButtonNavigateTo>();
    if (PageBase* page = TargetPanel.Get())
        button.TargetPanel = engine::Ref<engine::SceneObject>(&page->GetSceneObject());
}

} // namespace BrightloomLib
