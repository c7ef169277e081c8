#pragma once

#include "engine/core/Boxed.h"
#include "engine/math/Vector2.h"
#include "tests/scenario/MainSceneHarness.h"

namespace BrightloomLib {
class TasksManagerBase;
}

namespace gridgami {
class ColorButtonSet;
class DrawingPage;
class DrawingPageController;
class DrawingSheet;
class MouseController;
} // namespace gridgami

namespace gridgami::test {

// The main scene with the drawing page opened as --page would open it, so a test reaches the page's parts directly
// and taps through the real pointer dispatcher.
class DrawingPageHarness : public MainSceneHarness {
protected:
    // Loads the main scene and, once the game has started, opens the drawing page with `arg` (and `manager` in
    // place of the game's own task manager, when given); returns when the page is in place.
    void Open(const engine::Boxed& arg, BrightloomLib::TasksManagerBase* manager = nullptr);
    // From the page the drawing page went back to, opens it again with `arg`, as the menus do.
    void Reopen(const engine::Boxed& arg);
    // The centre of sheet cell (h, v), from the lower left, on the screen.
    engine::Vector2 Cell(int h, int v) const;

    DrawingPage& Page() const;
    DrawingPageController& Controller() const;
    DrawingSheet& Sheet() const;
    ColorButtonSet& Colors() const;
    MouseController& Board() const;
};

} // namespace gridgami::test
