/*
 * Checks that a curve sorts its keys by time, follows cubic Hermite segments between them and
 * holds the end values outside, with 0 when empty.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationCurve, HermiteSegmentsHoldTheirEndsAndKeepKeysSorted) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    curve.AddKey({1, 1, 0, 0});
    // Added second but with the earlier time, so it must become Keys()[0].
    curve.AddKey({0, 0, 0, 0});
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.Keys()[0].Time, 0.0f);
    // Flat tangents give the smooth step 3s² − 2s³.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 1.0f);

    const AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
    for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f})
        EXPECT_FLOAT_EQ(line.Evaluate(t), 2 + 2 * t) << t;
}

} // namespace
} // namespace engine
