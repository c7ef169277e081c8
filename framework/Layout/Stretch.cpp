/*
 * Compares height and width ratios of two sizes to get one scale factor; the layout variant takes
 * the current screen as the parent.
 */
#include "framework/Layout/Stretch.h"

#include "engine/render/Screen.h"

#include <algorithm>

namespace BrightloomLib {

engine::Vector2 Stretch::ScreenSize() {
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

float Stretch::FindScaleCoefficientUniform(engine::Vector2 parentSize, engine::Vector2 childSize) {
    // Parent 800x600 and child 400x200 give ratios 3 and 2; at 2 the child becomes 800x400 and
    // fits.
    return std::min(parentSize.y / childSize.y, parentSize.x / childSize.x);
}

float Stretch::FindScaleCoefficientUniformToFill(engine::Vector2 parentSize, engine::Vector2 childSize) {
    return std::max(parentSize.y / childSize.y, parentSize.x / childSize.x);
}

float Stretch::FindLayoutScaleCoefficient(engine::Vector2 layout) {
    return FindScaleCoefficientUniform(ScreenSize(), layout);
}

} // namespace BrightloomLib
