#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"
#include "game/Scripts/Pages/Drawing/GameMode.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/input/IPointerHandler.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

class DrawingPageController;

// One shape button, drawn in the colour being placed; the selected shape shows its highlight once redrawn. A
// tap selects its shape through the page's controller. Main thread only.
class FigureButton : public engine::Component, public widgets::IPointerHandler {
public:
    static void Reflect(engine::TypeBuilder<FigureButton>& type);

    GameFigure Figure = GameFigure::SmallSquare;
    engine::Ref<gridgami::DrawingPageController> DrawingPageController;
    // The sprite on the button's own object, taken when the component is created.
    engine::Ref<widgets::SpriteWidget> BackgroundSprite;
    engine::Ref<widgets::SpriteWidget> HightLightSprite;

    bool IsActive() const { return _isActive; }
    // Redraws the button in `color`, with the highlight when this is the selected shape; the highlight is the
    // blue variant on the light colours (Yellow, Beige), where the usual one would not show.
    void OnColorChanged(GameColor color);
    // Marks the button selected when `figure` is its shape; nothing is redrawn.
    void OnFigureChanged(GameFigure figure);
    // Any mode but Drawing unselects it, without redrawing.
    void OnGameModeChanged(GameMode mode);
    void ChangeState() { _isActive = true; }
    void ReturnToUsualState() { _isActive = false; }

    void OnClick() override;

protected:
    void Awake() override;

private:
    bool _isActive = false;
};

} // namespace gridgami
