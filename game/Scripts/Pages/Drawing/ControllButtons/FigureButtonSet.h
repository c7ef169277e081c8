#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"
#include "game/Scripts/Pages/Drawing/GameMode.h"

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

class EraserButton;
class FigureButton;

// The nine shape buttons and the eraser, kept in step with the sheet by the page's controller. Main thread only.
class FigureButtonSet : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<FigureButtonSet>& type);

    std::vector<engine::Ref<FigureButton>> FigureButtons;
    engine::Ref<gridgami::EraserButton> EraserButton;

    // Every shape button redraws itself in `color`.
    void OnColorChanged(GameColor color);
    // Any mode but Drawing unselects every shape (without redrawing); the eraser looks active exactly while
    // erasing.
    void OnModeChanged(GameMode mode);
    // Selects the button of `figure` and unselects the others; nothing is redrawn.
    void OnFigureChanged(GameFigure figure);
};

} // namespace gridgami
