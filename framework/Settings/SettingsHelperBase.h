#pragma once

#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// The settings panel: clones the template of a kind of control into SettingsList and hands back the control,
// through which the caller sets its label and value and hears the user's changes. Which template makes which
// kind is the flavour's business (its creation step fills the dictionary). Main thread only.
class SettingsHelperBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SettingsHelperBase>& type);

    engine::Ref<engine::SceneObject> SettingsList;

    // A new control of kind T at the end of the list, named "<index>.<template name>"; null without a list or a
    // template for T (both logged). A kind the flavour never listed is a programming error (std::out_of_range).
    template <class T>
    T* AddControl() {
        engine::SceneObject* clone = AddControlObject(typeid(T), engine::TypeRegistry::ClassNameOf(typeid(T)));
        if (!clone)
            return nullptr;
        T* control = clone->GetComponent<T>();
        if (!control)
            ReportMissingControl(*clone, engine::TypeRegistry::ClassNameOf(typeid(T)));
        InitComponent(*clone);
        return control;
    }

    // The controls added so far, in order; destroyed ones read null.
    const std::vector<engine::Ref<engine::SceneObject>>& Controls() const { return _setttingsControls; }

protected:
    void Awake() override {}
    // Readies a new control for the panel (for example its drag-scrolling).
    virtual void InitComponent(engine::SceneObject& control) = 0;

    std::map<std::type_index, engine::Ref<engine::SceneObject>> _templatesDictionary;

private:
    engine::SceneObject* AddControlObject(std::type_index type, const std::string& typeName);
    static void ReportMissingControl(const engine::SceneObject& clone, const std::string& typeName);

    std::vector<engine::Ref<engine::SceneObject>> _setttingsControls;
};

} // namespace BrightloomLib
