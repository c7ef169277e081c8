/*
 * Builds a column of toggles from a registered enumeration and turns their changes into boxed
 * enumeration values. Start checks the value and the references before it creates anything, then
 * clones and wires one button per member and measures the column. SetSize hands the measured size
 * to the group's own sprite and asks the list holding the group to lay out again. ToggleOf reads
 * the map that Start fills, so it finds nothing earlier.
 */
#include "framework/Settings/SettingsRadioButtonGroup.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "widgets/core/SpriteWidget.h"

#include <algorithm>

namespace BrightloomLib {
namespace {

constexpr float PaddingHeight = 20;
constexpr float TitleOffset = 30;

// Searches depth first through the descendants, not the object itself. A child with the right name
// but no sprite does not end the search; its own children are tried next.
widgets::SpriteWidget* FindBackground(const engine::SceneObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const engine::SceneObject& child = object.Child(i);
        if (child.Name() == "Background")
            if (auto* sprite = child.GetComponent<widgets::SpriteWidget>())
                return sprite;
        if (widgets::SpriteWidget* found = FindBackground(child))
            return found;
    }
    return nullptr;
}

} // namespace

// Shared by all groups and only ever raised; a Start that fails its checks takes no number.
int SettingsRadioButtonGroup::_lastGroupIndex = 1;

void SettingsRadioButtonGroup::Reflect(engine::TypeBuilder<SettingsRadioButtonGroup>& type) {
    type.Field("RadioButtonTemplate", &SettingsRadioButtonGroup::RadioButtonTemplate)
        .Field("Label", &SettingsRadioButtonGroup::Label)
        .Field("Title", &SettingsRadioButtonGroup::Title)
        .NotReflected("RadiobuttonsLabels")
        .Field("ContentList", &SettingsRadioButtonGroup::ContentList)
        .NotReflected("_valueCheckboxesMap")
        .NotReflected("_toggleChanged");
}

widgets::Toggle* SettingsRadioButtonGroup::ToggleOf(std::int64_t value) const {
    const auto found = _valueCheckboxesMap.find(value);
    return found == _valueCheckboxesMap.end() ? nullptr : found->second.Get();
}

void SettingsRadioButtonGroup::Start() {
    if (Value().IsNone()) {
        engine::Log::Error("Value of SettingsRadioButtonGroup can not be null.");
        return;
    }
    const engine::BoxedEnum* current = Value().TryGet<engine::BoxedEnum>();
    if (!current) {
        engine::Log::Error("Value.GetType() of SettingsRadioButtonGroup must be Enum.");
        return;
    }
    const engine::TypeInfo* enumeration = engine::TypeRegistry::Global().Find(current->TypeName);
    if (!enumeration || enumeration->Category() != engine::TypeCategory::Enum) {
        engine::Log::Error("SettingsRadioButtonGroup: the enumeration " + current->TypeName + " is not registered.");
        return;
    }
    UIList* list = ContentList.Get();
    const engine::SceneObject* templateObject = RadioButtonTemplate.Get();
    if (!list || !templateObject) {
        engine::Log::Error("SettingsRadioButtonGroup '" + GetSceneObject().Path() +
                           "' needs its ContentList and RadioButtonTemplate.");
        return;
    }
    engine::SceneObject& content = list->GetSceneObject();
    // Looked up before the buttons are cloned, while their labels cannot yet be mistaken for the
    // title.
    if (!Label)
        Label = content.GetComponentInChildren<widgets::LabelWidget>();
    if (widgets::LabelWidget* title = Label.Get())
        title->Text = Title;

    const int group = _lastGroupIndex++;
    std::vector<engine::EnumMember> members = enumeration->EnumMembers();
    // The unsigned comparison puts negative values last: -1, 0, 2 becomes 0, 2, -1. The stable
    // sort keeps members of equal value in the order they were listed.
    std::stable_sort(members.begin(), members.end(), [](const engine::EnumMember& a, const engine::EnumMember& b) {
        return static_cast<std::uint64_t>(a.Value) < static_cast<std::uint64_t>(b.Value);
    });
    // The pointer leads into the stored value, which SetValue replaces, so the loop and the
    // handlers work from copies.
    const std::string typeName = current->TypeName;
    const std::int64_t currentValue = current->Value;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const engine::EnumMember& member = members[i];
        engine::SceneObject* button = SceneObjectExtendetMethods::AddChild(&content, templateObject);
        if (widgets::Toggle* toggle = button->GetComponentInChildren<widgets::Toggle>(true)) {
            toggle->Group = group;
            // Members that share a value each get a button, but the map keeps only the last one's
            // toggle.
            _valueCheckboxesMap[member.Value] = toggle;
            const engine::Ref<widgets::Toggle> ref(toggle);
            engine::BoxedEnum value{typeName, member.Value};
            _toggleChanged.push_back(toggle->OnChange.AddScoped([this, ref, value](bool on) {
                // Only switching on stores a value; otherwise the button being switched off would
                // write its own value back.
                if (on && ref)
                    SetValue(engine::Boxed(value));
            }));
            // The current value's button is not touched here and keeps the state its template gave
            // it.
            if (member.Value != currentValue)
                toggle->SetValue(false);
        }
        if (auto* label = button->GetComponentInChildren<widgets::LabelWidget>(true)) {
            const auto text = RadiobuttonsLabels.find(member.Value);
            label->Text = text != RadiobuttonsLabels.end() ? text->second : member.Name;
            // Numbered from one here; the measuring loop below later puts a zero-based index in
            // front, as in "0. 1. Low".
            button->SetName(std::to_string(i + 1) + ". " + label->Text);
        }
        widgets::SpriteWidget* background = FindBackground(*button);
        // In a group with a single member both tests hold, and the bottom sprite, set second, is
        // the one that stays.
        if (background && i == 0)
            background->SpriteName = "RadiobuttonTopBackground";
        if (background && i + 1 == members.size())
            background->SpriteName = "RadiobuttonBotomBackground";
    }

    // Heights add up and the widest child sets the width: three children of 300 by 50 give 300 by
    // 170, padding included. Children without a collider add nothing.
    float height = PaddingHeight;
    float width = 0;
    for (std::size_t k = 0; k < content.ChildCount(); ++k) {
        engine::SceneObject& child = content.Child(k);
        child.SetName(std::to_string(k) + ". " + child.Name());
        if (const auto* collider = child.GetComponent<engine::BoxCollider>()) {
            height += collider->Size.y;
            width = std::max(width, collider->Size.x);
        }
    }
    // Must follow the loop that adds the buttons, since their colliders make up the size.
    SetSize(width, height);
    // The buttons were added after the list may have laid out: place them now.
    list->OnReposition();
}

void SettingsRadioButtonGroup::SetSize(float width, float height) {
    if (auto* sprite = GetSceneObject().GetComponent<widgets::SpriteWidget>()) {
        sprite->Width = static_cast<int>(width);
        sprite->Height = static_cast<int>(height);
        // The panel's list stacks controls by their colliders, which must know the new size before it lays out.
        if (sprite->AutoResizeBoxCollider)
            sprite->ResizeCollider();
    }
    // Moves the content to the group's left edge and just below its top: a size of 300 by 170
    // gives x = -150 and y = 85 - 30 = 55.
    ContentList->GetTransform().SetLocalPosition({-0.5f * width, 0.5f * height - TitleOffset, -0.5f});
    // The list holding the group may have laid out at the group's first size already.
    if (engine::SceneObject* parent = GetSceneObject().Parent())
        if (auto* holder = parent->GetComponent<UIList>())
            holder->Reposition = true;
}

} // namespace BrightloomLib
