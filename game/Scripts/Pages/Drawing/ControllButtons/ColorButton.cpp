/*
 * Keeps one colour and derives the button's sprite and frame from it. A tap only raises the event
 * and leaves the frame alone; the frame follows when the owner calls OnColorChanged.
 */
#include "game/Scripts/Pages/Drawing/ControllButtons/ColorButton.h"

#include "engine/reflection/TypeBuilder.h"
#include "game/Scripts/Pages/Drawing/EnumText.h"

#include <string>

namespace gridgami {

void ColorButton::Reflect(engine::TypeBuilder<ColorButton>& type) {
    type.Field("HightLight", &ColorButton::HightLight)
        .Field("ColorBackground", &ColorButton::ColorBackground)
        .NotReflected("OnClickAction")
        .Lookup("_color", &ColorButton::_color);
}

void ColorButton::SetColor(GameColor color) {
    _color = color;
    // GameColor::White gives "cut_color_white", so a sprite must exist under the lower-case name
    // of each colour used.
    if (widgets::SpriteWidget* background = ColorBackground.Get())
        background->SpriteName = "cut_color_" + ToLowerString(color);
}

void ColorButton::OnColorChanged(GameColor color) {
    ShowHighlight(color == _color);
}

// Hides the frame but keeps the colour, so a later OnColorChanged can show it again.
void ColorButton::OnGameModeChanged() {
    ShowHighlight(false);
}

void ColorButton::OnClick() {
    OnClickAction.Raise(_color);
}

void ColorButton::OnEnable() {
    ShowHighlight(_color == GameColor::White);
}

void ColorButton::ShowHighlight(bool on) {
    if (widgets::SpriteWidget* highlight = HightLight.Get())
        highlight->SetEnabled(on);
}

} // namespace gridgami
