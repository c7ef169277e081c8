#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "framework/Settings/SettingsControlBase.h"
#include "widgets/text/LabelWidget.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// A check box with a caption: before its first frame the toggle below it shows Value and the label beside it
// Label; each tick of the box sets Value (so OnChange hears it). A missing toggle or label is logged and the
// control stays inert.
class SettingsCheckbox : public SettingsControlBase<bool> {
public:
    static void Reflect(engine::TypeBuilder<SettingsCheckbox>& type);

    std::string Label;

protected:
    void Start() override;

private:
    engine::Ref<widgets::LabelWidget> _uiLabel;
    engine::Ref<engine::BoxCollider> _boxCollider;
    engine::ScopedSubscription _toggleChanged;
};

} // namespace BrightloomLib
