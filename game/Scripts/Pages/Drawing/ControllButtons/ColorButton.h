#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/input/IPointerHandler.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// One button of the colour column: shows its colour's sprite and, while that colour is selected, its frame.
// A tap raises OnClickAction with the colour. Main thread only.
class ColorButton : public engine::Component, public widgets::IPointerHandler {
public:
    static void Reflect(engine::TypeBuilder<ColorButton>& type);

    engine::Ref<widgets::SpriteWidget> HightLight;
    engine::Ref<widgets::SpriteWidget> ColorBackground;
    engine::Event<GameColor> OnClickAction;

    GameColor Color() const { return _color; }
    // Stores the colour and shows its sprite, "cut_color_" + the colour in lower case.
    void SetColor(GameColor color);
    // The frame is on exactly when `color` is this button's.
    void OnColorChanged(GameColor color);
    void OnGameModeChanged();

    void OnClick() override;

protected:
    // A fresh button shows itself as if White were selected, until the column says which colour is.
    void OnEnable() override;

private:
    void ShowHighlight(bool on);

    GameColor _color = GameColor::White;
};

} // namespace gridgami
