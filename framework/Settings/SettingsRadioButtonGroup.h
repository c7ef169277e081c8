#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/Layout/UIList.h"
#include "framework/Settings/SettingsControlBase.h"
#include "widgets/controls/Toggle.h"
#include "widgets/text/LabelWidget.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// One radio button per value of an enumeration, in a column under a title: Value is an enumeration value boxed
// with the name its type is registered under. Before its first frame the group clones RadioButtonTemplate once
// per value into ContentList, in ascending order of the values, with the current value's button on; turning a
// button on sets Value (so OnChange hears it). Every group made in the app gets its own toggle group number.
class SettingsRadioButtonGroup : public SettingsControlBase<engine::Boxed> {
public:
    static void Reflect(engine::TypeBuilder<SettingsRadioButtonGroup>& type);

    engine::Ref<engine::SceneObject> RadioButtonTemplate;
    // The title's label; empty: the first label among ContentList's children.
    engine::Ref<widgets::LabelWidget> Label;
    std::string Title;
    // A button's text by the number of its value; a value without one shows its name.
    std::map<std::int64_t, std::string> RadiobuttonsLabels;
    engine::Ref<UIList> ContentList;

    // The toggle of the button of `value` (the number of an enumeration value), or null.
    widgets::Toggle* ToggleOf(std::int64_t value) const;
    // The group number the next group made will take.
    static int NextGroupIndex() { return _lastGroupIndex; }

protected:
    void Start() override;

private:
    void SetSize(float width, float height);

    static int _lastGroupIndex;
    std::map<std::int64_t, engine::Ref<widgets::Toggle>> _valueCheckboxesMap;
    std::vector<engine::ScopedSubscription> _toggleChanged;
};

} // namespace BrightloomLib
