/*
 * Keeps a selected flag and redraws from it as two separate steps. OnFigureChanged and
 * OnGameModeChanged only set the flag, while OnColorChanged turns it into sprite names, so a new
 * selection shows only after a following OnColorChanged. A tap passes the shape to the controller
 * and does not touch the flag here.
 */
#include "game/Scripts/Pages/Drawing/ControllButtons/FigureButton.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "game/Scripts/GameConsts.h"
#include "game/Scripts/Pages/Drawing/DataManager.h"
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"
#include "game/Scripts/Pages/Drawing/EnumText.h"

#include <string>

namespace gridgami {

void FigureButton::Reflect(engine::TypeBuilder<FigureButton>& type) {
    type.Field("Figure", &FigureButton::Figure)
        .Field("DrawingPageController", &FigureButton::DrawingPageController)
        .Field("HightLightSprite", &FigureButton::HightLightSprite)
        .Lookup("BackgroundSprite", &FigureButton::BackgroundSprite)
        .Lookup("_isActive", &FigureButton::_isActive);
}

void FigureButton::Awake() {
    BackgroundSprite = GetSceneObject().GetComponent<widgets::SpriteWidget>();
}

void FigureButton::OnColorChanged(GameColor color) {
    const std::string_view stem = DataManager::FigureImagesMap.at(Figure);
    if (widgets::SpriteWidget* highlight = HightLightSprite.Get()) {
        highlight->SetEnabled(_isActive);
        // An unselected button keeps its old highlight name, which does no harm while the
        // highlight is disabled; the name is chosen afresh on the next redraw as selected.
        if (_isActive) {
            const bool light = color == GameColor::Yellow || color == GameColor::Beige;
            highlight->SpriteName =
                GameConsts::Format(GameConsts::DrawingFigureButtonLightExp, stem) + (light ? "_lightBlue" : "_light");
        }
    }
    if (widgets::SpriteWidget* background = BackgroundSprite.Get())
        background->SpriteName = GameConsts::Format(GameConsts::DrawingFigureButtonExp, stem, ToLowerString(color));
}

void FigureButton::OnFigureChanged(GameFigure figure) {
    _isActive = figure == Figure;
}

void FigureButton::OnGameModeChanged(GameMode mode) {
    // Drawing leaves the flag as it is, so going back to that mode selects nothing;
    // OnFigureChanged or ChangeState must do it.
    if (mode != GameMode::Drawing)
        _isActive = false;
}

void FigureButton::OnClick() {
    if (gridgami::DrawingPageController* controller = DrawingPageController.Get())
        controller->OnFigureChanged(Figure);
}

} // namespace gridgami
