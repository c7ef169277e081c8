/*
 * Picks one of three sprite names from the pressed and hovered flags and writes it to a
 * SpriteWidget. The event methods just store a flag and call UpdateImage, which works the picture
 * out afresh, so the order of presses and hovers does not matter.
 */
#include "widgets/controls/ImageButton.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/SpriteWidget.h"

namespace widgets {

void ImageButton::UpdateImage() {
    SpriteWidget* target = Target.Get();
    if (!target)
        return;
    const std::string* name = &NormalSprite;
    // Pressed wins over hovered. A held button without a PressedSprite shows the normal sprite
    // even under the mouse, because the hover branch also requires that it is not pressed.
    if (_pressed && !PressedSprite.empty())
        name = &PressedSprite;
    else if (_hovered && !_pressed && !HoverSprite.empty())
        name = &HoverSprite;
    // Without a NormalSprite to fall back on, the target keeps what it shows.
    if (name->empty())
        return;
    target->SpriteName = *name;
    if (PixelSnap)
        target->MakePixelPerfect();
}

void ImageButton::OnPress(bool pressed) {
    _pressed = pressed;
    UpdateImage();
}

void ImageButton::OnHover(bool over) {
    _hovered = over;
    UpdateImage();
}

void ImageButton::Awake() {
    if (!Target.Get())
        Target = GetSceneObject().GetComponent<SpriteWidget>();
    UpdateImage();
}

// A button that goes away while held or hovered comes back drawn normal.
void ImageButton::OnDisable() {
    _pressed = false;
    _hovered = false;
    UpdateImage();
}

void ImageButton::Reflect(engine::TypeBuilder<ImageButton>& type) {
    type.Field("Target", &ImageButton::Target)
        .Field("NormalSprite", &ImageButton::NormalSprite)
        .Field("HoverSprite", &ImageButton::HoverSprite)
        .Field("PressedSprite", &ImageButton::PressedSprite)
        .Field("PixelSnap", &ImageButton::PixelSnap)
        .NotReflected("_hovered")
        .NotReflected("_pressed")
        .Method("UpdateImage", &ImageButton::UpdateImage);
}

} // namespace widgets
