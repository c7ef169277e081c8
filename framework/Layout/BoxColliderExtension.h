#pragma once

namespace BrightloomLib {

// How a corner layout grows its object's touch area beyond the widget. The numbers are stored in scenes.
enum class BoxColliderExtension { None = 0, Equally = 1, FillCorner = 2, EquallyAndFillCorner = 3 };

} // namespace BrightloomLib
