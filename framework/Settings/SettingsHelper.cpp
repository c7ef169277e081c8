/*
 * Pairs each kind of control with its template and fits the list of controls to the screen. Awake
 * fills the dictionary that AddControl reads, so no control can be added before it has run. Start
 * does the first layout and LateUpdate repeats it when the screen watch reports a change. The
 * list's scale comes from its first control's collider, measured against the background's width.
 */
#include "framework/Settings/SettingsHelper.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "framework/Layout/UIList.h"
#include "framework/Settings/SettingsButtonSimple.h"
#include "framework/Settings/SettingsCheckbox.h"
#include "framework/Settings/SettingsRadioButtonGroup.h"
#include "framework/Settings/SettingsRedirect.h"
#include "framework/Settings/SettingsSlider.h"
#include "framework/Settings/SettingsTitle.h"
#include "widgets/controls/DragScrollView.h"
#include "widgets/core/Panel.h"

namespace BrightloomLib {

void SettingsHelper::Reflect(engine::TypeBuilder<SettingsHelper>& type) {
    type.Field("ScrollView", &SettingsHelper::ScrollView)
        .Field("Background", &SettingsHelper::Background)
        .Field("CheckboxTemplate", &SettingsHelper::CheckboxTemplate)
        .Field("SliderTemplate", &SettingsHelper::SliderTemplate)
        .Field("TitleTemplate", &SettingsHelper::TitleTemplate)
        .Field("RedirectTemplate", &SettingsHelper::RedirectTemplate)
        .Field("RadioButtonsGroupTemplate", &SettingsHelper::RadioButtonsGroupTemplate)
        .Field("ButtonSimpleTemplate", &SettingsHelper::ButtonSimpleTemplate)
        .NotReflected("_screen");
}

void SettingsHelper::Awake() {
    // An entry is made even for a template that was left empty: AddControlObject then logs and
    // returns null, whereas a kind without an entry makes it throw.
    _templatesDictionary[typeid(SettingsCheckbox)] = CheckboxTemplate;
    _templatesDictionary[typeid(SettingsSlider)] = SliderTemplate;
    _templatesDictionary[typeid(SettingsTitle)] = TitleTemplate;
    _templatesDictionary[typeid(SettingsRedirect)] = RedirectTemplate;
    _templatesDictionary[typeid(SettingsRadioButtonGroup)] = RadioButtonsGroupTemplate;
    _templatesDictionary[typeid(SettingsButtonSimple)] = ButtonSimpleTemplate;
}

void SettingsHelper::Start() {
    if (!SettingsList.Get())
        return;
    // The parent's children include this object and its siblings, so dragging on whichever of them
    // has a DragScrollView moves this panel's scroll view.
    if (engine::SceneObject* parent = GetSceneObject().Parent())
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            if (auto* drag = parent->Child(i).GetComponent<widgets::DragScrollView>())
                drag->ScrollView = ScrollView;
    GetTransform().SetLocalPosition({0, 0, 0});
    LayOutForScreen();
}

void SettingsHelper::LateUpdate() {
    if (_screen.Changed())
        LayOutForScreen();
}

void SettingsHelper::LayOutForScreen() {
    engine::SceneObject* list = SettingsList.Get();
    if (!list)
        return;
    // Marked ahead of the returns below, so a pass that finds no usable control still counts as
    // the layout for this screen size.
    _screen.Mark();
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    if (widgets::ScrollView* scroll = ScrollView.Get())
        if (widgets::Panel* panel = scroll->GetPanel())
            panel->BaseClipRegion = {0, 0, screenWidth, 0.9f * screenHeight};
    // The backdrop spans the clipped list, whatever the screen's height.
    if (widgets::SpriteWidget* background = Background.Get())
        background->Height = static_cast<int>(0.9f * screenHeight);
    if (list->ChildCount() == 0)
        return;
    const engine::BoxCollider* first = list->Child(0).GetComponent<engine::BoxCollider>();
    const widgets::SpriteWidget* background = Background.Get();
    // The collider's width is the divisor below, so zero or less must stop here.
    if (!first || !background || first->Size.x <= 0)
        return;
    const engine::Vector3 c = first->Size;
    const float w = static_cast<float>(background->Width);
    // With a background 600 wide, a first control of 400 by 100 and a screen 1000 high, the scale
    // is 1.5 and the list goes to x = -300, y = 500 - 75 - 50 = 375. The 5% margin is half of the
    // 10% left out of the clip height.
    const float s = w / c.x;
    list->GetTransform().SetLocalScale({s, s, s});
    list->GetTransform().SetLocalPosition({-0.5f * w, 0.5f * screenHeight - 0.5f * s * c.y - 0.05f * screenHeight, 0});
}

// AddControl calls this for each clone, even one that lacks the requested component.
void SettingsHelper::InitComponent(engine::SceneObject& control) {
    if (auto* drag = control.GetComponent<widgets::DragScrollView>())
        drag->ScrollView = ScrollView;
    // A control's size is known only after its own first frame (a radio group measures its buttons then), so the
    // list lays out in its next update rather than now.
    if (engine::SceneObject* list = SettingsList.Get())
        if (auto* layout = list->GetComponent<UIList>())
            layout->Reposition = true;
}

} // namespace BrightloomLib
