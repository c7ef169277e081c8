#pragma once

#include <string_view>

namespace BrightloomLib {

// The artwork's scale coefficient: the string "scaleCoeff" of a JSON text resource, written with a decimal
// comma ("1,25" is 1.25; a dot groups digits, so "1.25" reads as 125). Read once per resource store and path;
// a missing resource, or a store-less call, is the neutral 1, and a file that does not give a positive, finite
// number logs why (once) and gives 1. Main thread only.
struct GraphicCoefficient {
    static constexpr std::string_view DefaultJsonPath = "./Assets/Resources/ScalingRules.json";

    static float GetCoefficient();
    // The path is read from its "Resources/" part on, as a resource path without extension.
    static float GetCoefficient(std::string_view jsonPath);
    // Forgets the values read, for a host that mounts another pack into the same store.
    static void Forget();
};

} // namespace BrightloomLib
