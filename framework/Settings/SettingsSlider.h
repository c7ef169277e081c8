#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/Settings/SettingsControlBase.h"
#include "widgets/controls/Slider.h"
#include "widgets/text/LabelWidget.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// A slider over Min..Max with a caption: before its first frame the slider below it (0..1) shows Value, clamped,
// and each move of it sets Value to the matching point of Min..Max (so OnChange hears it). A range narrower than
// 0.01 is logged and leaves the slider alone.
class SettingsSlider : public SettingsControlBase<float> {
public:
    static void Reflect(engine::TypeBuilder<SettingsSlider>& type);

    std::string Label;
    float Min = 0;
    float Max = 0;

protected:
    void Start() override;

private:
    engine::Ref<widgets::Slider> _uiSlider;
    engine::Ref<widgets::LabelWidget> _uiLabel;
    engine::ScopedSubscription _sliderChanged;
};

} // namespace BrightloomLib
