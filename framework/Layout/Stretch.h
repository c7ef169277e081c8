#pragma once

#include "engine/math/Vector2.h"

namespace BrightloomLib {

// Scale factors that fit or fill one size into another. Sizes are (width, height) in any one unit; a child side
// of 0 gives an infinite factor, which callers must not apply. Main thread only (ScreenSize reads Screen).
struct Stretch {
    // The screen size in pixels, read at each call so it follows resizes.
    static engine::Vector2 ScreenSize();
    // The largest scale at which child fits inside parent.
    static float FindScaleCoefficientUniform(engine::Vector2 parentSize, engine::Vector2 childSize);
    // The smallest scale at which child covers parent.
    static float FindScaleCoefficientUniformToFill(engine::Vector2 parentSize, engine::Vector2 childSize);
    // The scale that fits a layout of this size into the screen.
    static float FindLayoutScaleCoefficient(engine::Vector2 layout);
};

} // namespace BrightloomLib
