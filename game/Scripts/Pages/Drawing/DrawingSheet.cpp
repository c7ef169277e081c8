/*
 * Maps screen points to grid cells and edits the list of placed figures together with their sprite
 * objects. A point enters through ProceedMousePosition, which drops repeats on the active cell and
 * passes a new cell to AddFigure or DeleteFigure by mode; both ask FindFigures what already lies
 * there before they change the list. An entry in _figures and its sprite's scene object come and
 * go as a pair, and Changed is raised once the list has its new state.
 */
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/Pages/Drawing/DataManager.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"
#include "game/Scripts/Pages/Gallery/SaveScreenshot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace gridgami {

void DrawingSheet::Reflect(engine::TypeBuilder<DrawingSheet>& type) {
    type.Field("ScreenshotSaver", &DrawingSheet::ScreenshotSaver)
        .Field("MouseController", &DrawingSheet::MouseController)
        .Field("Atlas", &DrawingSheet::Atlas)
        .Field("ActiveCellIndexH", &DrawingSheet::ActiveCellIndexH)
        .Field("ActiveCellIndexV", &DrawingSheet::ActiveCellIndexV)
        .Field("TouchReporter", &DrawingSheet::TouchReporter)
        .NotReflected("Changed")
        .Lookup("_figureType", &DrawingSheet::_figureType)
        .Lookup("_figureColor", &DrawingSheet::_figureColor)
        .Lookup("_mode", &DrawingSheet::_mode)
        .NotReflected("_figures");
}

// In local units, centred on the origin: 14 × 71 = 994 wide and 12 × 71 = 852 high, so the
// lower-left corner is (−497, −426).
engine::Rect DrawingSheet::GetSheetRect() {
    const float width = CellCountH * CellSize;
    const float height = CellCountV * CellSize;
    return {-width * 0.5f, -height * 0.5f, width, height};
}

int DrawingSheet::LocalXToCellHorizontalIndex(float x) {
    // Floor, not a plain cast: x = 0 gives 497 / 71 = 7, and a point just left of the sheet gives
    // −1, where truncation would give 0.
    return static_cast<int>(std::floor((x - GetSheetRect().x) / CellSize));
}

int DrawingSheet::LocalYToCellVerticalIndex(float y) {
    return static_cast<int>(std::floor((y - GetSheetRect().y) / CellSize));
}

void DrawingSheet::ProceedMousePosition(engine::Vector3 position) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    const engine::Vector3 world = camera->ScreenToWorldPoint(position);
    const engine::Vector3 local = GetTransform().InverseTransformPoint(world);
    // Leaves the active cell as it was, so a point that slides off the sheet and returns to the
    // same cell does not act again unless the indexes were reset meanwhile.
    if (!GetSheetRect().Contains({local.x, local.y}))
        return;
    const int h = LocalXToCellHorizontalIndex(local.x);
    const int v = LocalYToCellVerticalIndex(local.y);
    // Needed because AddFigure toggles: without it a held point would place and remove the same
    // shape on alternate calls.
    if (h == ActiveCellIndexH && v == ActiveCellIndexV)
        return;
    // Recorded before the mode is looked at, so the cell counts as handled even in mode None, and
    // a mode change alone does not make it act again.
    ActiveCellIndexH = h;
    ActiveCellIndexV = v;
    if (_mode == GameMode::Erasing)
        DeleteFigure(h, v);
    else if (_mode == GameMode::Drawing)
        AddFigure(h, v);
}

void DrawingSheet::Clear() {
    // Read before the list is emptied, so clearing an empty sheet raises no Changed.
    const bool hadFigures = !_figures.empty();
    for (const Figure& figure : _figures) {
        if (widgets::SpriteWidget* sprite = figure.Sprite().Get())
            engine::DestroyImmediate(&sprite->GetSceneObject());
    }
    _figures.clear();
    if (hadFigures)
        Changed.Raise();
}

void DrawingSheet::Lock() {
    if (gridgami::MouseController* controller = MouseController.Get()) {
        controller->Dragging = true;
        controller->RestrictToDraw = true;
    }
}

void DrawingSheet::ResetSheetPosition() {
    if (gridgami::MouseController* controller = MouseController.Get())
        controller->ResetSheetPosition();
}

void DrawingSheet::Init() {
    if (gridgami::MouseController* controller = MouseController.Get())
        controller->InitController();
}

bool DrawingSheet::SaveContentToFile() {
    if (SaveScreenshot* saver = ScreenshotSaver.Get())
        return saver->CaptureScreen();
    engine::Log::Warning("DrawingSheet has no ScreenshotSaver; the drawing is not saved.");
    return false;
}

// Tests the footprint of the currently chosen shape, also when erasing; that works with None
// chosen because the size and offset tables include it. Cell (3, 5) gives the square from (3, 5)
// to (4, 6), which its neighbours only touch. The pointers returned hold only until _figures
// changes.
std::vector<Figure*> DrawingSheet::FindFigures(int indexX, int indexY) {
    const engine::Rect footprint = Figure::CalculateBorder(indexX, indexY, _figureType);
    std::vector<Figure*> found;
    for (Figure& figure : _figures) {
        if (figure.Overlaps(footprint))
            found.push_back(&figure);
    }
    return found;
}

void DrawingSheet::AddFigure(int indexHorizontal, int indexVertical) {
    // A shape or colour of None has no sprite; replacing the cell's shape with nothing would lose it.
    if (_figureType == GameFigure::None || _figureColor == GameColor::None) {
        engine::Log::Warning("The sheet has no shape or colour chosen; nothing is placed.");
        return;
    }
    // Played also when the tap ends by taking the shape away.
    MediaPlayer::PlayEffect(MediaPlayer::PlaceShapeSound);
    const std::vector<Figure*> found = FindFigures(indexHorizontal, indexVertical);
    if (!found.empty()) {
        // Compared before RemoveFigures, which leaves the pointers in found dangling. A red square
        // tapped with the red square chosen just goes away; with a blue square chosen it is
        // replaced.
        const bool same = found.front()->FigureType() == _figureType && found.front()->FigureColor() == _figureColor;
        RemoveFigures(found);
        if (same) {
            Changed.Raise();
            return;
        }
    }
    CreateFigure(indexHorizontal, indexVertical, CreateSpriteForFigure());
    Changed.Raise();
}

// The sound plays over an empty cell too, but Changed is raised only when something was removed.
void DrawingSheet::DeleteFigure(int indexHorizontal, int indexVertical) {
    MediaPlayer::PlayEffect(MediaPlayer::EraseSound);
    const std::vector<Figure*> found = FindFigures(indexHorizontal, indexVertical);
    if (!found.empty()) {
        RemoveFigures(found);
        Changed.Raise();
    }
}

void DrawingSheet::RemoveFigures(const std::vector<Figure*>& figures) {
    // The pointers point into _figures: the sprites go first, then the entries in one pass.
    for (const Figure* figure : figures) {
        if (widgets::SpriteWidget* sprite = figure->Sprite().Get())
            engine::DestroyImmediate(&sprite->GetSceneObject());
    }
    // Entries are matched by address, not by value, so the list must not grow or shrink between
    // FindFigures and this call.
    std::erase_if(_figures, [&](const Figure& figure) {
        return std::find(figures.begin(), figures.end(), &figure) != figures.end();
    });
}

// One string, the shape's mask name plus the lower-case colour such as "_red", names both the
// child object and the atlas sprite, so renaming a colour breaks the sprite lookup.
engine::Ref<widgets::SpriteWidget> DrawingSheet::CreateSpriteForFigure() {
    engine::SceneObject& parent = GetSceneObject();
    const std::string spriteName =
        std::string(DataManager::MasksMap.at(_figureType)) + "_" + ToLowerString(_figureColor);
    engine::SceneObject& child = engine::SceneObject::Create(spriteName, &parent);
    child.SetLayer(parent.Layer());
    auto& sprite = child.AddComponent<widgets::SpriteWidget>();
    sprite.Atlas = Atlas;
    sprite.SpriteName = spriteName;
    sprite.Height = CellSize;
    sprite.Width = CellSize;
    sprite.Depth = ChildrenDepth;
    // Cells are 1/14 of the sheet, rarely whole pixels: unrounded, SDL's truncation left a line of paper between
    // some neighbours, in the captures too.
    sprite.SnapToPixels = true;
    return sprite;
}

// Adding the entry may move the whole list, so earlier Figure pointers are invalid afterwards. The
// sprite is shifted from its initial position by the cell centre's distance from the sheet's
// centre: cell (0, 0) has centre (0.5, 0.5), giving (0.5 − 7) × 71 = −461.5 and (0.5 − 6) × 71 =
// −390.5.
void DrawingSheet::CreateFigure(int indexHorizontal, int indexVertical, engine::Ref<widgets::SpriteWidget> sprite) {
    const Figure& figure = _figures.emplace_back(sprite, indexHorizontal, indexVertical, _figureType, _figureColor);
    engine::Transform& transform = sprite->GetTransform();
    const engine::Vector3 p = transform.LocalPosition();
    const engine::Vector2 centre = figure.CenterCoordInCells();
    transform.SetLocalPosition(
        {p.x + (centre.x - CellCountH / 2.f) * CellSize, p.y + (centre.y - CellCountV / 2.f) * CellSize, p.z});
}

} // namespace gridgami
