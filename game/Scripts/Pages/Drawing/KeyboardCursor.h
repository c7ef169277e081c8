#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

class DrawingSheet;
class MouseController;

// Keyboard play on the sheet: the arrow keys move a cell cursor (shown from the first arrow key, hidden by the next
// tap or click), Space or Enter acts on its cell as a tap there would, and + and - zoom the board in steps of
// 0.25 with the cursor's cell kept in view. Keys do nothing while the board is restricted (a question or a notice
// is up) or a page transition runs; then the cursor is hidden, so no capture of the drawing shows it. Sits on the
// board, beside its MouseController. Main thread only.
class KeyboardCursor : public engine::Component {
public:
    static constexpr float ZoomStep = 0.25f;

    static void Reflect(engine::TypeBuilder<KeyboardCursor>& type);

    engine::Ref<gridgami::MouseController> MouseController;
    engine::Ref<gridgami::DrawingSheet> DrawingSheet;
    // The frame drawn over the cursor's cell; it must not be a child of the sheet, whose children are its shapes.
    engine::Ref<engine::SceneObject> Cursor;

    bool IsShown() const { return _shown; }
    // The cursor's cell, from the sheet's lower left.
    int Column() const { return _column; }
    int Row() const { return _row; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool KeysReachTheBoard() const;
    void Show(bool shown);
    void Move(int columns, int rows);
    void Zoom(float direction);
    // A point of the cursor's cell in world space, as the board now lies: its centre, or offset from it in cells.
    engine::Vector3 CellWorld(float offsetX = 0, float offsetY = 0) const;
    void Place();

    int _column = 0;
    int _row = 0;
    bool _shown = false;
};

} // namespace gridgami
