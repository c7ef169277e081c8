#include "game/Scripts/Pages/Drawing/DrawingPageLayout.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"
#include "widgets/core/Panel.h"
#include "widgets/core/TextureWidget.h"

#include <algorithm>

namespace gridgami {

void DrawingPageLayout::Reflect(engine::TypeBuilder<DrawingPageLayout>& type) {
    type.Field("Content", &DrawingPageLayout::Content)
        .Field("Board", &DrawingPageLayout::Board)
        .Field("BoardDesignPosition", &DrawingPageLayout::BoardDesignPosition)
        .Field("MouseController", &DrawingPageLayout::MouseController)
        .NotReflected("_resized")
        .Lookup("_fittedWidth", &DrawingPageLayout::_fittedWidth)
        .Lookup("_fittedHeight", &DrawingPageLayout::_fittedHeight);
}

float DrawingPageLayout::FitScale() {
    return std::min(static_cast<float>(engine::Screen::Width()) / DesignWidth,
                    static_cast<float>(engine::Screen::Height()) / DesignHeight);
}

void DrawingPageLayout::Fit() {
    const bool resized =
        _fittedWidth != 0 && (_fittedWidth != engine::Screen::Width() || _fittedHeight != engine::Screen::Height());
    _fittedWidth = engine::Screen::Width();
    _fittedHeight = engine::Screen::Height();
    const float fit = FitScale();
    if (engine::Transform* content = Content.Get())
        content->SetLocalScale({fit, fit, 1});
    if (engine::Transform* board = Board.Get())
        board->SetLocalPosition(BoardDesignPosition * fit);
    gridgami::MouseController* controller = MouseController.Get();
    engine::Transform* background = controller ? controller->MainBackground.Get() : nullptr;
    if (!background) {
        engine::Log::Error("The page layout '" + GetSceneObject().Path() +
                           "' has no board with a MainBackground; the board is not fitted.");
        return;
    }
    background->SetLocalScale({fit, fit, 1});
    ClipBoard(controller->Background.Get(), fit);
    if (resized)
        controller->ForgetStartValues();
}

// The board's own panel moves and scales with it, so the region that keeps a zoomed board off the controls
// beside it belongs to the node that holds the board still: the board's area at its start, background and frame.
void DrawingPageLayout::ClipBoard(const widgets::TextureWidget* background, float fit) const {
    engine::Transform* board = Board.Get();
    widgets::Panel* panel = board ? board->GetSceneObject().GetComponent<widgets::Panel>() : nullptr;
    if (!panel || !panel->HasClipping() || !background) {
        engine::Log::Error("The page layout '" + GetSceneObject().Path() +
                           "' has no clipping panel on the board's node or no board background; a zoomed board "
                           "draws over the controls.");
        return;
    }
    panel->BaseClipRegion = {0, 0, static_cast<float>(background->Width) * fit,
                             static_cast<float>(background->Height) * fit};
}

void DrawingPageLayout::OnEnable() {
    _resized = engine::Screen::Resized().AddScoped([this] { OnScreenResized(); });
}

void DrawingPageLayout::OnDisable() {
    _resized.Reset();
}

// The root has rescaled the world already, so the recorded start no longer names the board's place: the board
// and its proxy go back to the origin of Board directly.
void DrawingPageLayout::OnScreenResized() {
    Fit();
    gridgami::MouseController* controller = MouseController.Get();
    if (!controller)
        return;
    controller->ResetSheetPosition();
    controller->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    if (engine::Transform* center = controller->BoardCenter.Get())
        center->SetLocalPosition(engine::Vector3::Zero());
    controller->InitController();
}

} // namespace gridgami
