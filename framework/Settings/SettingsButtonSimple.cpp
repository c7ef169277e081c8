/*
 * Registers the row's label and button references for reflection; the control adds no behaviour of
 * its own.
 */
#include "framework/Settings/SettingsButtonSimple.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void SettingsButtonSimple::Reflect(engine::TypeBuilder<SettingsButtonSimple>& type) {
    type.Field("Label", &SettingsButtonSimple::Label).Field("UiButtonSimple", &SettingsButtonSimple::UiButtonSimple);
}

} // namespace BrightloomLib
