/*
 * Puts a per-language value into a field of another component whenever this one is enabled. Init
 * finds the localizer and checks the target, GetObject picks the record for the language, and the
 * type registry writes that record's selected slot by field name. Scene mistakes end in a log line
 * or in DefaultValue.
 */
#include "framework/Localizer/ComponentLockalizer.h"

#include "engine/core/Log.h"
#include "engine/reflection/ReflectionError.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/Application/EntryPointBase.h"

#include <algorithm>

namespace BrightloomLib {

void ComponentLockalizer::OnEnable() {
    Init();
}

void ComponentLockalizer::Init() {
    // A localizer set in the scene wins. While the reference is empty, the lookup is repeated at
    // each Init, so a root that appears later is still found.
    if (!AppLocalizer)
        if (const EntryPointBase* root = EntryPointBase::Current.Get())
            AppLocalizer = engine::Ref<BrightloomLib::AppLocalizer>(
                root->GetSceneObject().GetComponent<BrightloomLib::AppLocalizer>());
    engine::Component* target = TargetComponent.Get();
    if (!target || TargetField.empty()) {
        engine::Log::Error("ComponentLockalizer on '" + GetSceneObject().Path() +
                           "': set TargetComponent and TargetField.");
        return;
    }
    try {
        // The field is known only by name, so a wrong name or type shows up at run time as a
        // ReflectionError. It is caught here to keep one bad target from breaking the activation;
        // other exceptions pass through.
        engine::TypeRegistry::Global().SetField(*target, TargetField, GetObject().Value());
    } catch (const engine::ReflectionError& error) {
        engine::Log::Error("ComponentLockalizer on '" + GetSceneObject().Path() + "': " + target->TypeName() + " on '" +
                           target->GetSceneObject().Path() + "', field \"" + TargetField + "\": " + error.what());
    }
}

const SerializableValue& ComponentLockalizer::GetObject() const {
    const BrightloomLib::AppLocalizer* localizer = AppLocalizer.Get();
    if (!localizer || localizer->IsDefaultValues())
        return DefaultValue;
    // The position in the language list is the index into the value list. The two lists are filled
    // separately, so the index is checked against the second: with languages {Hebrew, Russian} and
    // one value, Russian gives index 1, which is not below size 1, and DefaultValue is returned.
    const auto found = std::find(LanguageObjectPair.begin(), LanguageObjectPair.end(), localizer->GetCurrentLanguage());
    const auto index = static_cast<std::size_t>(found - LanguageObjectPair.begin());
    if (found == LanguageObjectPair.end() || index >= LocalizationValues.size())
        return DefaultValue;
    return LocalizationValues[index];
}

void ComponentLockalizer::Reflect(engine::TypeBuilder<ComponentLockalizer>& type) {
    type.Field("AppLocalizer", &ComponentLockalizer::AppLocalizer)
        .Field("DefaultValue", &ComponentLockalizer::DefaultValue)
        .Field("FieldType", &ComponentLockalizer::FieldType)
        .Field("LanguageObjectPair", &ComponentLockalizer::LanguageObjectPair)
        .Field("LocalizationValues", &ComponentLockalizer::LocalizationValues)
        .Field("TargetField", &ComponentLockalizer::TargetField)
        .Field("TargetComponent", &ComponentLockalizer::TargetComponent);
}

} // namespace BrightloomLib
