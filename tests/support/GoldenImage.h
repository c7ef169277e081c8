#pragma once

#include "engine/image/Image.h"

#include <gtest/gtest.h>
#include <string_view>

namespace gridgami::testing {

// How far a capture may stray from its golden image: a pixel differs when any channel is more than Channel
// apart, and the images match while at most MaxDifferingPixels pixels differ.
struct GoldenTolerance {
    int Channel = 0;
    int MaxDifferingPixels = 0;
};

// Compares actual with tests/golden/<name>.png. When the golden is missing or does not match and the
// environment sets GRIDGAMI_UPDATE_GOLDEN=1, writes actual as the new golden and passes. On a mismatch writes
// <name>.actual.png and <name>.diff.png (differing pixels red over a faded copy) into the build folder and
// says where.
::testing::AssertionResult MatchesGolden(const engine::Image& actual, std::string_view name,
                                         GoldenTolerance tolerance = {});

} // namespace gridgami::testing
