#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "framework/Settings/SettingsControlBase.h"
#include "widgets/text/LabelWidget.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// A heading between controls: before its first frame the label below it shows Label.
class SettingsTitle : public SettingsControlBase<engine::Boxed> {
public:
    static void Reflect(engine::TypeBuilder<SettingsTitle>& type);

    std::string Label;

protected:
    void Start() override;

private:
    engine::Ref<widgets::LabelWidget> _uiLabel;
};

} // namespace BrightloomLib
