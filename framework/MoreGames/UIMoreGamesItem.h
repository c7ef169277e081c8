#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/NativePlugins/NativePluginFactory.h"
#include "widgets/canvas/CanvasImage.h"
#include "widgets/canvas/CanvasPointerHandlers.h"
#include "widgets/canvas/CanvasText.h"

#include <string>

namespace BrightloomLib {

// One app of the more-apps view: its icon and name; a click opens its store page.
class UIMoreGamesItem : public engine::Component, public widgets::IPointerClickHandler {
public:
    static void Reflect(engine::TypeBuilder<UIMoreGamesItem>& type);

    engine::Ref<widgets::CanvasText> Label;
    engine::Ref<widgets::CanvasImage> Icon;

    // Shows the first sprite named `iconName` of the icon set (the Icons of the root's MoreGamesTemplate view);
    // an icon not in the set is logged and leaves the image as it was.
    void SetIcon(const std::string& iconName);
    void SetLabel(const std::string& text);
    void SetLink(const std::string& appId);
    void GoToStore();
    const std::string& AppId() const { return _appId; }

    void OnPointerClick(const widgets::PointerEventData& data) override;

protected:
    void Start() override;

private:
    NativePluginFactory _nativePlugin;
    std::string _appId;
};

} // namespace BrightloomLib
