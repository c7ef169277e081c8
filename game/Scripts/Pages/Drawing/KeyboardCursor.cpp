/*
 * Turns key presses into moves of a cell cursor, zoom steps and taps on the board, polled in
 * Update. The cursor is a column and row pair that CellWorld converts to world space through the
 * sheet's current transform, so it follows the board's pan and zoom. Showing, moving and zooming
 * go through Place, which pans the board first and then sets the frame. Update's check that board
 * and sheet exist lets Zoom and CellWorld dereference them unchecked.
 */
#include "game/Scripts/Pages/Drawing/KeyboardCursor.h"

#include "engine/input/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationController.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"

#include <algorithm>
#include <cmath>

namespace gridgami {
namespace {

bool PointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0))
        return true;
    return std::ranges::any_of(engine::Input::Touches(),
                               [](const engine::Touch& touch) { return touch.Phase == engine::TouchPhase::Began; });
}

bool KeyDown(engine::Key key) {
    return engine::Input::GetKeyDown(key);
}

} // namespace

void KeyboardCursor::Reflect(engine::TypeBuilder<KeyboardCursor>& type) {
    type.Field("MouseController", &KeyboardCursor::MouseController)
        .Field("DrawingSheet", &KeyboardCursor::DrawingSheet)
        .Field("Cursor", &KeyboardCursor::Cursor)
        .Lookup("_column", &KeyboardCursor::_column)
        .Lookup("_row", &KeyboardCursor::_row)
        .Lookup("_shown", &KeyboardCursor::_shown);
}

// Every visit starts with the cursor hidden on the sheet's middle.
void KeyboardCursor::OnEnable() {
    _column = DrawingSheet::CellCountH / 2;
    _row = DrawingSheet::CellCountV / 2;
    Show(false);
}

void KeyboardCursor::OnDisable() {
    Show(false);
}

// A missing navigation controller, or one of another type, makes the cast null and counts as no
// transition running, so the keys still work.
bool KeyboardCursor::KeysReachTheBoard() const {
    const gridgami::MouseController* board = MouseController.Get();
    if (!board || board->RestrictToDraw || !DrawingSheet)
        return false;
    const auto* navigation = dynamic_cast<const BrightloomLib::NavigationController*>(
        BrightloomLib::EntryPointBase::NavigationController.get());
    return !navigation || !navigation->IsNavigationRan;
}

void KeyboardCursor::Update() {
    if (!KeysReachTheBoard()) {
        Show(false);
        return;
    }
    // Runs before the arrows, so an arrow pressed in the same frame as a tap shows the cursor
    // again instead of moving it.
    if (PointerWentDown())
        Show(false);
    const int columns = (KeyDown(engine::Key::RightArrow) ? 1 : 0) - (KeyDown(engine::Key::LeftArrow) ? 1 : 0);
    const int rows = (KeyDown(engine::Key::UpArrow) ? 1 : 0) - (KeyDown(engine::Key::DownArrow) ? 1 : 0);
    // Kept apart from the sums above: Left and Right in one frame cancel to 0, yet still bring up
    // a hidden cursor.
    const bool arrow = KeyDown(engine::Key::RightArrow) || KeyDown(engine::Key::LeftArrow) ||
                       KeyDown(engine::Key::UpArrow) || KeyDown(engine::Key::DownArrow);
    if (arrow) {
        // The first arrow key only shows where the cursor is, so the child sees it before it moves.
        if (_shown)
            Move(columns, rows);
        else
            Show(true);
    }
    if (KeyDown(engine::Key::Plus))
        Zoom(1);
    if (KeyDown(engine::Key::Minus))
        Zoom(-1);
    if (_shown && (KeyDown(engine::Key::Space) || KeyDown(engine::Key::Return))) {
        const engine::Camera* camera = engine::Camera::Main();
        if (camera)
            MouseController->TapAt(camera->WorldToScreenPoint(CellWorld()));
    }
}

void KeyboardCursor::Show(bool shown) {
    _shown = shown;
    // Placed before activation, so the frame does not appear on its old cell.
    if (shown)
        Place();
    if (engine::SceneObject* cursor = Cursor.Get())
        cursor->SetActive(shown);
}

void KeyboardCursor::Move(int columns, int rows) {
    _column = std::clamp(_column + columns, 0, DrawingSheet::CellCountH - 1);
    _row = std::clamp(_row + rows, 0, DrawingSheet::CellCountV - 1);
    Place();
}

void KeyboardCursor::Zoom(float direction) {
    gridgami::MouseController* board = MouseController.Get();
    // At 1.3 the quotient is 5.2, so plus gives step 6 (1.5) and minus step 5 (1.25). The 1e-3
    // absorbs rounding: a scale a hair under 1.25 would otherwise step up only to 1.25. From 2,
    // plus asks for 2.25, which ZoomAt cuts back to 2.
    const float scale = board->GetTransform().LocalScale().x;
    // To the next step of the grid of 0.25, also from a scale that a pinch left between two steps.
    const float steps =
        direction > 0 ? std::floor(scale / ZoomStep + 1e-3f) + 1 : std::ceil(scale / ZoomStep - 1e-3f) - 1;
    board->ZoomAt(steps * ZoomStep, CellWorld());
    Place();
}

engine::Vector3 KeyboardCursor::CellWorld(float offsetX, float offsetY) const {
    // Cells are measured from the sheet's centre: with 14 columns of size 1, column 0 would have
    // its centre at 0.5 - 7 = -6.5 and column 13 at 6.5.
    const float x = (static_cast<float>(_column) + 0.5f + offsetX) * DrawingSheet::CellSize -
                    DrawingSheet::CellCountH * DrawingSheet::CellSize / 2.f;
    const float y = (static_cast<float>(_row) + 0.5f + offsetY) * DrawingSheet::CellSize -
                    DrawingSheet::CellCountV * DrawingSheet::CellSize / 2.f;
    return DrawingSheet->GetTransform().TransformPoint({x, y, 0});
}

// Pans a zoomed board so the whole cell is in view, then puts the frame on it.
void KeyboardCursor::Place() {
    if (!DrawingSheet)
        return;
    if (gridgami::MouseController* board = MouseController.Get())
        board->Reveal(CellWorld(-0.5f, -0.5f), CellWorld(0.5f, 0.5f));
    if (engine::SceneObject* cursor = Cursor.Get()) {
        // Read after Reveal, which may have moved the board and the cell with it.
        const engine::Vector3 centre = CellWorld();
        cursor->GetTransform().SetPosition({centre.x, centre.y, cursor->GetTransform().Position().z});
    }
}

} // namespace gridgami
