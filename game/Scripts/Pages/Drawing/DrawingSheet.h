#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/Component.h"
#include "framework/Input/PointerManipulationReporter.h"
#include "game/Scripts/Pages/Drawing/Figure.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"
#include "game/Scripts/Pages/Drawing/GameMode.h"
#include "widgets/assets/Atlas.h"

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

class MouseController;
class SaveScreenshot;

// The 14 × 12 grid of 71-unit cells the child draws on, centred on its object. It turns one screen point into one
// cell action (place, replace, toggle off or erase) with the shape, colour and mode the pickers chose; it reads no
// input itself. Owns its figures and their sprites (children of its object). Main thread only.
class DrawingSheet : public engine::Component {
public:
    static constexpr int CellSize = 71;
    static constexpr int CellCountH = 14;
    static constexpr int CellCountV = 12;
    static constexpr int ChildrenDepth = 0;

    static void Reflect(engine::TypeBuilder<DrawingSheet>& type);

    engine::Ref<SaveScreenshot> ScreenshotSaver;
    engine::Ref<gridgami::MouseController> MouseController;
    engine::AssetRef<widgets::Atlas> Atlas;
    // The cell handled last, so a held or repeated point acts once per cell; −1 when none.
    int ActiveCellIndexH = -1;
    int ActiveCellIndexV = -1;
    engine::Ref<BrightloomLib::PointerManipulationReporter> TouchReporter;
    // Raised after every action that changed the figures (placed, replaced, removed, erased, cleared), once.
    engine::Event<> Changed;

    bool IsEmpty() const { return _figures.empty(); }
    GameFigure FigureType() const { return _figureType; }
    void SetFigureType(GameFigure figureType) { _figureType = figureType; }
    GameColor FigureColor() const { return _figureColor; }
    void SetFigureColor(GameColor figureColor) { _figureColor = figureColor; }
    GameMode Mode() const { return _mode; }
    void SetMode(GameMode mode) { _mode = mode; }
    const std::vector<Figure>& Figures() const { return _figures; }

    // A screen point (pixels) to a cell, through the main camera and the sheet's transform, so the board's pan
    // and zoom count; points off the sheet are ignored.
    void ProceedMousePosition(engine::Vector3 position);
    // Destroys every shape at once, silently.
    void Clear();
    // The next release does not draw and touches are ignored until the board's restriction is lifted.
    void Lock();
    void ResetSheetPosition();
    void Init();
    // Starts a save of the drawing area into the gallery; false when there is no saver or a save still runs.
    bool SaveContentToFile();

private:
    static engine::Rect GetSheetRect();
    static int LocalXToCellHorizontalIndex(float x);
    static int LocalYToCellVerticalIndex(float y);

    std::vector<Figure*> FindFigures(int indexX, int indexY);
    void AddFigure(int indexHorizontal, int indexVertical);
    void DeleteFigure(int indexHorizontal, int indexVertical);
    void RemoveFigures(const std::vector<Figure*>& figures);
    engine::Ref<widgets::SpriteWidget> CreateSpriteForFigure();
    void CreateFigure(int indexHorizontal, int indexVertical, engine::Ref<widgets::SpriteWidget> sprite);

    GameFigure _figureType = GameFigure::None;
    GameColor _figureColor = GameColor::None;
    GameMode _mode = GameMode::None;
    std::vector<Figure> _figures;
};

} // namespace gridgami
