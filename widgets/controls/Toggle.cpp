/*
 * Keeps an on/off state, optionally exclusive within a group, and shows it through a sprite's
 * alpha. Taps and direct calls both end in SetValue, which turns the group's others off, stores
 * the state, updates the sprite and raises OnChange, in that order. Toggles are in one shared list
 * while enabled, and group lookups search only that list, so a disabled toggle is not found by its
 * group.
 */
#include "widgets/controls/Toggle.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Widget.h"
#include "widgets/tweens/AlphaTween.h"

#include <algorithm>
#include <vector>

namespace widgets {
namespace {

constexpr float FadeSeconds = 0.15f;

std::vector<engine::Ref<Toggle>>& EnabledToggles() {
    static std::vector<engine::Ref<Toggle>> toggles;
    return toggles;
}

} // namespace

Toggle* Toggle::GetActiveToggle(int group) {
    for (const engine::Ref<Toggle>& ref : EnabledToggles())
        if (Toggle* toggle = ref.Get(); toggle && toggle->Group == group && toggle->_value)
            return toggle;
    return nullptr;
}

void Toggle::SetValue(bool value) {
    // Set even when the state stays the same, so that Awake keeps a value given before it instead
    // of applying StartsActive.
    _valueSet = true;
    if (value == _value)
        return;
    if (value && Group != 0) {
        // A copy: turning the others off runs their handlers, which may enable or disable toggles.
        const std::vector<engine::Ref<Toggle>> others = EnabledToggles();
        for (const engine::Ref<Toggle>& ref : others)
            if (Toggle* other = ref.Get(); other && other != this && other->Group == Group)
                other->SetValue(false);
    }
    _value = value;
    // On an inactive object the sprite gets its final alpha directly, with no fade.
    ShowState(InstantTween || !GetSceneObject().ActiveInHierarchy());
    OnChange.Raise(_value);
}

void Toggle::OnClick() {
    if (_value && Group != 0 && !OptionCanBeNone)
        return;
    SetValue(!_value);
}

void Toggle::ShowState(bool instant) {
    Widget* sprite = ActiveSprite.Get();
    if (!sprite)
        return;
    const float alpha = _value ? 1.f : 0.f;
    if (instant) {
        // A fade still running would go on changing the alpha after it is set here.
        if (AlphaTween* tween = sprite->GetSceneObject().GetComponent<AlphaTween>())
            tween->SetEnabled(false);
        sprite->SetAlpha(alpha);
    } else {
        AlphaTween::Begin(sprite->GetSceneObject(), FadeSeconds, alpha);
    }
}

void Toggle::Awake() {
    if (!_valueSet)
        _value = StartsActive;
    _valueSet = true;
    ShowState(true);
}

void Toggle::OnEnable() {
    EnabledToggles().emplace_back(this);
}

void Toggle::OnDisable() {
    // Also drops references whose toggle no longer exists.
    std::erase_if(EnabledToggles(), [this](const engine::Ref<Toggle>& ref) { return ref.Get() == this || !ref; });
}

void Toggle::Reflect(engine::TypeBuilder<Toggle>& type) {
    type.Field("Group", &Toggle::Group)
        .Field("StartsActive", &Toggle::StartsActive)
        .Field("OptionCanBeNone", &Toggle::OptionCanBeNone)
        .Field("ActiveSprite", &Toggle::ActiveSprite)
        .Field("InstantTween", &Toggle::InstantTween)
        .NotReflected("OnChange")
        .NotReflected("_value")
        .NotReflected("_valueSet");
}

} // namespace widgets
