#pragma once

#include "engine/core/Ref.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ToggleImageButton.h"
#include "game/Scripts/Pages/Drawing/GameMode.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

class DrawingPageController;

// The eraser: a tap switches the sheet to erasing through the page's controller; it shows its active look while
// the sheet erases. Tapping it again keeps erasing; a colour or a shape ends it. Main thread only.
class EraserButton : public ToggleImageButton {
public:
    static void Reflect(engine::TypeBuilder<EraserButton>& type);

    engine::Ref<gridgami::DrawingPageController> DrawingPageController;

    void OnGameModeChanged(GameMode mode);

protected:
    void ClickBehaviour() override;
};

} // namespace gridgami
