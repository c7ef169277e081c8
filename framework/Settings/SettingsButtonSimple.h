#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "framework/Pages/UIButtonSimple.h"
#include "framework/Settings/SettingsControlBase.h"
#include "widgets/text/LabelWidget.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// A plain button row: the caller writes Label's text and subscribes to UiButtonSimple's Click; the control itself
// does nothing.
class SettingsButtonSimple : public SettingsControlBase<engine::Boxed> {
public:
    static void Reflect(engine::TypeBuilder<SettingsButtonSimple>& type);

    engine::Ref<widgets::LabelWidget> Label;
    engine::Ref<UIButtonSimple> UiButtonSimple;
};

} // namespace BrightloomLib
