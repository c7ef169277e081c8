#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/Layout/ScreenSizeWatch.h"
#include "framework/Settings/SettingsHelperBase.h"
#include "widgets/controls/ScrollView.h"
#include "widgets/core/SpriteWidget.h"

namespace BrightloomLib {

// The widget flavour of the settings panel: a scroll view clipped to most of the screen, a background whose width
// the list of controls is scaled to, and one template per kind of control. Before its first frame it lays the
// panel out for the screen, and again after each resize; each control added gets drag-scrolling of the panel.
// Main thread only.
class SettingsHelper : public SettingsHelperBase {
public:
    static void Reflect(engine::TypeBuilder<SettingsHelper>& type);

    engine::Ref<widgets::ScrollView> ScrollView;
    engine::Ref<widgets::SpriteWidget> Background;
    engine::Ref<engine::SceneObject> CheckboxTemplate;
    engine::Ref<engine::SceneObject> SliderTemplate;
    engine::Ref<engine::SceneObject> TitleTemplate;
    engine::Ref<engine::SceneObject> RedirectTemplate;
    engine::Ref<engine::SceneObject> RadioButtonsGroupTemplate;
    engine::Ref<engine::SceneObject> ButtonSimpleTemplate;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void InitComponent(engine::SceneObject& control) override;

private:
    void LayOutForScreen();

    ScreenSizeWatch _screen;
};

} // namespace BrightloomLib
