/*
 * Sorts a world position into a screen quarter by the signs of x and y, and gives the rotation for
 * that quarter.
 */
#include "framework/ChildLock/BannerQuarter.h"

namespace BrightloomLib {

BannerQuarter QuarterOf(engine::Vector3 worldPosition) {
    const bool right = worldPosition.x >= 0;
    const bool top = worldPosition.y >= 0;
    if (right)
        return top ? BannerQuarter::RightTop : BannerQuarter::RightBottom;
    return top ? BannerQuarter::LeftTop : BannerQuarter::LeftBottom;
}

engine::Vector3 QuarterEulerAngles(BannerQuarter quarter) {
    switch (quarter) {
    case BannerQuarter::RightBottom:
        // A half turn about z flips both axes: a point at (-1, 1) lands on (1, -1).
        return {0, 0, 180};
    case BannerQuarter::LeftBottom:
        return {180, 0, 0};
    case BannerQuarter::RightTop:
        return {0, 180, 0};
    case BannerQuarter::LeftTop:
        break;
    }
    return {0, 0, 0};
}

} // namespace BrightloomLib
