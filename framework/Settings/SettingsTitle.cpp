/*
 * Copies the caption into the first label found below the row when the control starts; a later
 * change of Label is not shown.
 */
#include "framework/Settings/SettingsTitle.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace BrightloomLib {

void SettingsTitle::Reflect(engine::TypeBuilder<SettingsTitle>& type) {
    type.Field("Label", &SettingsTitle::Label).Lookup("_uiLabel", &SettingsTitle::_uiLabel);
}

void SettingsTitle::Start() {
    _uiLabel = GetSceneObject().GetComponentInChildren<widgets::LabelWidget>();
    // Without a label the heading only logs.
    if (!_uiLabel) {
        engine::Log::Error("SettingsTitle can`t find UILabel.");
        return;
    }
    _uiLabel->Text = Label;
}

} // namespace BrightloomLib
