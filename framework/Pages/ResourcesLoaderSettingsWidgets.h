#pragma once

#include "framework/Pages/ResourcesLoaderSettingsBase.h"

namespace BrightloomLib {

// The widget-toolkit flavour: also serves texture widgets (their texture) and sprite widgets. A sprite widget's
// atlas owns its material, so its accessor can only take the atlas away: writing none clears the widget's atlas,
// which lets "unload unused" free the atlas once nothing else shows it.
class ResourcesLoaderSettingsWidgets : public ResourcesLoaderSettingsBase {
protected:
    void InitComponentsWithoutReflection() override;
};

} // namespace BrightloomLib
