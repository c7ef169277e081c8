#pragma once

#include "engine/math/Vector3.h"

namespace BrightloomLib {

// One drag notification of a strip item: the movement in screen pixels.
struct DragEventArgs {
    engine::Vector3 DeltaPosition;
};

// A finger (or the mouse button) went down on a strip item (true) or the one that pressed it lifted (false).
struct PressEventArgs {
    bool IsDown = false;
};

} // namespace BrightloomLib
