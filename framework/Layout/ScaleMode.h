#pragma once

namespace BrightloomLib {

// How a corner layout finds its scale coefficient. The numbers are stored in scenes.
enum class ScaleMode {
    ScreenWidth = 0,
    ScreenHeight = 1,
    MinOfWidthAndHeight = 2,
    MaxOfWidthAndHeight = 3,
    BasedOnOtherWidgetKeepingRatio = 4
};

} // namespace BrightloomLib
