/*
 * Binds the toggle below the control to the control's value: Start pushes the stored value into
 * the toggle, then sends the toggle's later changes back through SetValue.
 */
#include "framework/Settings/SettingsCheckbox.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "widgets/controls/Toggle.h"

namespace BrightloomLib {

void SettingsCheckbox::Reflect(engine::TypeBuilder<SettingsCheckbox>& type) {
    type.Field("Label", &SettingsCheckbox::Label)
        .Lookup("_uiLabel", &SettingsCheckbox::_uiLabel)
        .Lookup("_boxCollider", &SettingsCheckbox::_boxCollider)
        .NotReflected("_toggleChanged");
}

void SettingsCheckbox::Start() {
    widgets::Toggle* toggle = GetSceneObject().GetComponentInChildren<widgets::Toggle>();
    if (!toggle) {
        engine::Log::Error("SettingsCheckbox can`t find UICheckbox.");
        return;
    }
    toggle->SetValue(Value());
    const engine::Ref<widgets::Toggle> box(toggle);
    // Subscribing after the starting value is shown keeps that first SetValue on the toggle from
    // reaching OnChange. The handler reads the toggle's own state rather than the event's
    // argument.
    _toggleChanged = toggle->OnChange.AddScoped([this, box](bool) {
        if (box)
            SetValue(box->Value());
    });
    _boxCollider = toggle->GetSceneObject().GetComponent<engine::BoxCollider>();
    if (!_boxCollider)
        engine::Log::Error("SettingsCheckbox can`t find BoxCollider.");
    // The search starts at the toggle, so a label elsewhere in the row is not found.
    _uiLabel = toggle->GetSceneObject().GetComponentInChildren<widgets::LabelWidget>();
    if (!_uiLabel) {
        engine::Log::Error("SettingsCheckbox can`t find UILabel.");
        return;
    }
    _uiLabel->Text = Label;
}

} // namespace BrightloomLib
