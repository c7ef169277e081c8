/*
 * Switches between the two looks by overwriting the image button's normal sprite with its hover
 * sprite. That loses the original name, so Awake remembers it, with the sprite's size, before any
 * change of look, and ReturnToUsualState restores from that copy.
 */
#include "game/Scripts/Pages/Drawing/ControllButtons/ToggleImageButton.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace gridgami {

void ToggleImageButton::Reflect(engine::TypeBuilder<ToggleImageButton>& type) {
    type.Field("IsActive", &ToggleImageButton::IsActive)
        .Lookup("ImageButton", &ToggleImageButton::ImageButton)
        .Lookup("BackgroundSprite", &ToggleImageButton::BackgroundSprite)
        .Lookup("_defaultButtonSpriteName", &ToggleImageButton::_defaultButtonSpriteName)
        .Lookup("_defaultDimensions", &ToggleImageButton::_defaultDimensions);
}

void ToggleImageButton::Awake() {
    ImageButton = GetSceneObject().GetComponent<widgets::ImageButton>();
    BackgroundSprite = GetSceneObject().GetComponent<widgets::SpriteWidget>();
    if (const widgets::ImageButton* button = ImageButton.Get())
        _defaultButtonSpriteName = button->NormalSprite;
    if (const widgets::SpriteWidget* sprite = BackgroundSprite.Get())
        _defaultDimensions = {static_cast<float>(sprite->Width), static_cast<float>(sprite->Height)};
    // This must stay after the defaults are read: ChangeState replaces NormalSprite, and the hover
    // sprite would otherwise be remembered as the usual one.
    if (IsActive)
        ChangeState();
}

void ToggleImageButton::ChangeState() {
    widgets::ImageButton* button = ImageButton.Get();
    if (button) {
        // HoverSprite itself is not changed, so a second call while already active gives the same
        // result.
        button->NormalSprite = button->HoverSprite;
        button->UpdateImage();
    }
    if (widgets::SpriteWidget* sprite = BackgroundSprite.Get(); sprite && button)
        sprite->SpriteName = button->NormalSprite;
    IsActive = true;
}

void ToggleImageButton::ReturnToUsualState() {
    if (widgets::ImageButton* button = ImageButton.Get()) {
        button->NormalSprite = _defaultButtonSpriteName;
        button->UpdateImage();
    }
    if (widgets::SpriteWidget* sprite = BackgroundSprite.Get()) {
        sprite->SpriteName = _defaultButtonSpriteName;
        // The size is kept as floats and cast back to whole numbers; sizes up to 16777216 come
        // back exactly.
        sprite->Width = static_cast<int>(_defaultDimensions.x);
        sprite->Height = static_cast<int>(_defaultDimensions.y);
    }
    IsActive = false;
}

void ToggleImageButton::OnClick() {
    ClickBehaviour();
}

} // namespace gridgami
