/*
 * Turns a tap into a request to the page's controller and leaves its own look alone; the look
 * changes only when OnGameModeChanged reports the mode, so it follows the sheet's state.
 */
#include "game/Scripts/Pages/Drawing/ControllButtons/EraserButton.h"

#include "engine/reflection/TypeBuilder.h"
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"

namespace gridgami {

void EraserButton::Reflect(engine::TypeBuilder<EraserButton>& type) {
    type.Field("DrawingPageController", &EraserButton::DrawingPageController);
}

void EraserButton::OnGameModeChanged(GameMode mode) {
    if (mode == GameMode::Erasing)
        ChangeState();
    else
        ReturnToUsualState();
}

void EraserButton::ClickBehaviour() {
    if (gridgami::DrawingPageController* controller = DrawingPageController.Get())
        controller->OnEraserSwitchedOn(true);
}

} // namespace gridgami
