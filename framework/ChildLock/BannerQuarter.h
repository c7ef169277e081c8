#pragma once

#include "engine/math/Vector3.h"

namespace BrightloomLib {

// The screen quarter a guarded button sits in, which decides how a banner mirrors its balloon so that the tail
// points at the button.
enum class BannerQuarter { RightTop, RightBottom, LeftTop, LeftBottom };

// From a world position whose origin is the screen centre: x >= 0 is right and y >= 0 is top, so the centre and
// both axes count as right and top.
BannerQuarter QuarterOf(engine::Vector3 worldPosition);
inline bool IsTop(BannerQuarter quarter) {
    return quarter == BannerQuarter::RightTop || quarter == BannerQuarter::LeftTop;
}
inline bool IsRight(BannerQuarter quarter) {
    return quarter == BannerQuarter::RightTop || quarter == BannerQuarter::RightBottom;
}
// The Euler angles that mirror the balloon artwork for the quarter; the same angles on a child turn it back.
engine::Vector3 QuarterEulerAngles(BannerQuarter quarter);

} // namespace BrightloomLib
