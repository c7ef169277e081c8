#pragma once

#include "engine/render/Screen.h"

namespace BrightloomLib {

// Remembers the screen size a layout was made for, so a component that lays out once can tell, in a later
// frame, that the window was resized since. Checked from LateUpdate, every Screen::Resized handler (UIRoot's
// rescale, a page's clip) has run by then, whatever order they subscribed in. Plain value; main thread only.
class ScreenSizeWatch {
public:
    // Records the current size as laid out for.
    void Mark() {
        _width = engine::Screen::Width();
        _height = engine::Screen::Height();
        _marked = true;
    }
    // True once Mark was called and the screen size differs from the recorded one.
    bool Changed() const {
        return _marked && (_width != engine::Screen::Width() || _height != engine::Screen::Height());
    }

private:
    int _width = 0;
    int _height = 0;
    bool _marked = false;
};

} // namespace BrightloomLib
