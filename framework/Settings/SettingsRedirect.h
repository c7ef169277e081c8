#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "framework/Pages/PageBase.h"
#include "framework/Settings/SettingsControlBase.h"
#include "widgets/text/LabelWidget.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// A row that opens another page: before its first frame the label below it shows Label and the row gets a
// navigate-to button aimed at TargetPanel, so tapping it goes there.
class SettingsRedirect : public SettingsControlBase<engine::Boxed> {
public:
    static void Reflect(engine::TypeBuilder<SettingsRedirect>& type);

    std::string Label;
    engine::Ref<PageBase> TargetPanel;

protected:
    void Start() override;

private:
    engine::Ref<widgets::LabelWidget> _uiLabel;
};

} // namespace BrightloomLib
