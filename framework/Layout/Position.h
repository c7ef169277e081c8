#pragma once

namespace BrightloomLib {

// A screen corner, or the middle of a side, that a control is pinned to. The numbers are stored in scenes and
// module assets, so they never change.
enum class Position { LeftTop = 0, RightTop = 1, LeftBottom = 2, RightBottom = 3, LeftMiddle = 4, RightMiddle = 5 };

} // namespace BrightloomLib
