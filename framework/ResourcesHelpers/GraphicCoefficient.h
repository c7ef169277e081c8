#pragma once

#include <string_view>

namespace BrightloomLib {

// The artwork scale: one number, "scaleCoeff", of the JSON text resource ScalingRules, written with a decimal
// comma ("1,25"; a dot is a group separator). Sizes taken from sprite pixels are divided by it.
class GraphicCoefficient {
public:
    static constexpr std::string_view DefaultJsonPath = "./Assets/Resources/ScalingRules.json";

    static float GetCoefficient();
    // 1 when the path has no "Resources/" (logged), the resource is missing or unreadable, or holds no number.
    static float GetCoefficient(std::string_view jsonPath);
};

} // namespace BrightloomLib
