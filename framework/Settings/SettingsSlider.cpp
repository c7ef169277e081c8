/*
 * Converts between the control's Min..Max and the slider's 0..1 in both directions: Start derives
 * the slider's position from the value, and later moves are mapped back and stored.
 */
#include "framework/Settings/SettingsSlider.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace BrightloomLib {

void SettingsSlider::Reflect(engine::TypeBuilder<SettingsSlider>& type) {
    type.Field("Label", &SettingsSlider::Label)
        .Field("Min", &SettingsSlider::Min)
        .Field("Max", &SettingsSlider::Max)
        .Lookup("_uiSlider", &SettingsSlider::_uiSlider)
        .Lookup("_uiLabel", &SettingsSlider::_uiLabel)
        .NotReflected("_sliderChanged");
}

void SettingsSlider::Start() {
    // Keeps the division below away from zero. A reversed range passes: with Min 10 and Max 0, a
    // value of 4 sits at 0.6.
    if (std::abs(Max - Min) < 0.01f) {
        engine::Log::Error("Insert correct Max and Min.");
        return;
    }
    _uiSlider = GetSceneObject().GetComponentInChildren<widgets::Slider>();
    widgets::Slider* slider = _uiSlider.Get();
    if (!slider) {
        engine::Log::Error("SettingsSlider can`t find UISlider.");
        return;
    }
    // Setting the start position must not count as the user's change, so the callback comes after it.
    slider->SetValue(std::clamp((Value() - Min) / (Max - Min), 0.f, 1.f));
    // With Min 10 and Max 30, a move to 0.25 stores 15. A starting value outside the range stays
    // stored as it is until the first move.
    _sliderChanged = slider->OnChange.AddScoped([this](float value) { SetValue(Min + (Max - Min) * value); });
    _uiLabel = GetSceneObject().GetComponentInChildren<widgets::LabelWidget>();
    if (!_uiLabel) {
        engine::Log::Error("SettingsSlider can`t find UILabel.");
        return;
    }
    _uiLabel->Text = Label;
}

} // namespace BrightloomLib
