/*
 * Passes a change of colour, mode or shape on to the buttons, skipping references that give no
 * object. The shape buttons redraw only on a colour change, so OnColorChanged has to come after
 * the other two calls for their effect to show.
 */
#include "game/Scripts/Pages/Drawing/ControllButtons/FigureButtonSet.h"

#include "engine/reflection/TypeBuilder.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/EraserButton.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/FigureButton.h"

namespace gridgami {

void FigureButtonSet::Reflect(engine::TypeBuilder<FigureButtonSet>& type) {
    type.Field("FigureButtons", &FigureButtonSet::FigureButtons).Field("EraserButton", &FigureButtonSet::EraserButton);
}

void FigureButtonSet::OnColorChanged(GameColor color) {
    for (const engine::Ref<FigureButton>& button : FigureButtons) {
        if (FigureButton* live = button.Get())
            live->OnColorChanged(color);
    }
}

void FigureButtonSet::OnModeChanged(GameMode mode) {
    for (const engine::Ref<FigureButton>& button : FigureButtons) {
        if (FigureButton* live = button.Get())
            live->OnGameModeChanged(mode);
    }
    if (gridgami::EraserButton* eraser = EraserButton.Get())
        eraser->OnGameModeChanged(mode);
}

void FigureButtonSet::OnFigureChanged(GameFigure figure) {
    // Each button compares the shape with its own, so one pass both selects the new button and
    // unselects the old.
    for (const engine::Ref<FigureButton>& button : FigureButtons) {
        if (FigureButton* live = button.Get())
            live->OnFigureChanged(figure);
    }
}

} // namespace gridgami
