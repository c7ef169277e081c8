#include "game/Scripts/Pages/Drawing/BoardSceneStarter.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"

#include <algorithm>

namespace gridgami {

void BoardSceneStarter::Reflect(engine::TypeBuilder<BoardSceneStarter>& type) {
    type.Field("DrawingSheet", &BoardSceneStarter::DrawingSheet);
}

void BoardSceneStarter::Start() {
    gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    gridgami::MouseController* controller = sheet ? sheet->MouseController.Get() : nullptr;
    engine::Transform* mainBackground = controller ? controller->MainBackground.Get() : nullptr;
    if (!mainBackground) {
        engine::Log::Error("The board starter '" + GetSceneObject().Path() +
                           "' needs a sheet whose board has a MainBackground; the board is left as it is.");
        return;
    }
    sheet->SetFigureType(GameFigure::SmallSquare);
    sheet->SetFigureColor(DrawableColors.front());
    sheet->SetMode(GameMode::Drawing);
    // The background's widget units must match screen pixels for the board's half extents to work as pixel
    // offsets, so the scale has to be in place before the controller measures the background in Init.
    const float fit = std::min(static_cast<float>(engine::Screen::Width()) / DesignWidth,
                               static_cast<float>(engine::Screen::Height()) / DesignHeight);
    const engine::Vector3 scale = mainBackground->LocalScale();
    mainBackground->SetLocalScale({scale.x * fit, scale.y * fit, scale.z});
    sheet->Init();
}

} // namespace gridgami
