#pragma once

#include "engine/application/SystemLanguage.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/Localizer/AppLocalizer.h"
#include "framework/Localizer/SerializableValue.h"

#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Writes the current language's value into a named field of a component, through the type registry, each time
// it is activated. Languages without a value of their own, and default values, take DefaultValue. A target that
// is missing or cannot take the value is logged once, naming the object, the component and the field. Main
// thread only.
class ComponentLockalizer : public engine::Component {
public:
    // None means the root's.
    engine::Ref<BrightloomLib::AppLocalizer> AppLocalizer;
    SerializableValue DefaultValue;
    // The target field's type, for reading the scene; not used.
    std::string FieldType;
    std::vector<engine::SystemLanguage> LanguageObjectPair;
    // Parallel to LanguageObjectPair.
    std::vector<SerializableValue> LocalizationValues;
    std::string TargetField;
    engine::Ref<engine::Component> TargetComponent;

    void Init();
    // The value for the current language: the first entry of LanguageObjectPair that names it, else DefaultValue.
    const SerializableValue& GetObject() const;

    static void Reflect(engine::TypeBuilder<ComponentLockalizer>& type);

protected:
    void OnEnable() override;
};

} // namespace BrightloomLib
