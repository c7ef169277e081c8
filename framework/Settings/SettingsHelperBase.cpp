/*
 * Does the part of AddControl that does not depend on the control's type: it finds the template,
 * clones it into the list, then numbers and records the clone. Both logged failures return before
 * a clone exists.
 */
#include "framework/Settings/SettingsHelperBase.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"

namespace BrightloomLib {

void SettingsHelperBase::Reflect(engine::TypeBuilder<SettingsHelperBase>& type) {
    type.Field("SettingsList", &SettingsHelperBase::SettingsList)
        .Lookup("_setttingsControls", &SettingsHelperBase::_setttingsControls)
        .NotReflected("_templatesDictionary");
}

engine::SceneObject* SettingsHelperBase::AddControlObject(std::type_index type, const std::string& typeName) {
    engine::SceneObject* list = SettingsList.Get();
    if (!list) {
        engine::Log::Error("Can`t find SettingsList.");
        return nullptr;
    }
    const engine::SceneObject* templateObject = _templatesDictionary.at(type).Get();
    if (!templateObject) {
        engine::Log::Error("SettingsHelper '" + GetSceneObject().Path() + "' has no template for " + typeName + ".");
        return nullptr;
    }
    engine::SceneObject* clone = SceneObjectExtendetMethods::AddChild(list, templateObject, true);
    // The count is read before the clone is recorded, so the third control gets the prefix "2.".
    // Destroyed controls keep their entry, so a number is not used twice.
    clone->SetName(std::to_string(_setttingsControls.size()) + "." + clone->Name());
    _setttingsControls.emplace_back(clone);
    return clone;
}

// The clone stays in the list and in Controls, although AddControl returns null.
void SettingsHelperBase::ReportMissingControl(const engine::SceneObject& clone, const std::string& typeName) {
    engine::Log::Error("SettingsHelper: the control '" + clone.Path() + "' has no " + typeName + " component.");
}

} // namespace BrightloomLib
