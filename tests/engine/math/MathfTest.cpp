/*
 * Runs the scalar helpers against tables of inputs and expected results: rounding and integer
 * conversion, approximate equality, then wrapping, stepping and interpolation. The tables
 * concentrate on boundaries, such as exact halves, values beyond the int range, NaN, zero lengths
 * and differences of half a turn.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

TEST(Mathf, RoundsHalvesToEvenAndSaturatesIntegerConversions) {
    struct Case {
        float value;
        int expected;
    };
    // Halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. The float just below 0.5
    // catches rounding done as floor(x + 0.5), because that sum rounds up to 1. Values past the
    // int range saturate and NaN becomes 0.
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {0.49999997f, 0},
        {2.4999998f, 2},
        {2.5000002f, 3},
        {-2.5000002f, -3},
        {16777216.f, 16777216},
        {3e9f, std::numeric_limits<int>::max()},
        {-3e9f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        // The saturated rows hold only for the int result, since Round stays in float; NaN fails
        // this comparison and is skipped too.
        if (Mathf::Abs(c.value) < 1e9f) {
            EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
        }
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
}

TEST(Mathf, ApproximatelyIsRelativeButTreatsTinyValuesNearZeroAsEqual) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    // Near 1e6 a gap of 0.5 passes and 2 does not, so the tolerance grows with the operands.
    // Against 0 an absolute cutoff between 9e-38 and 1e-37 takes over.
    const Case cases[] = {
        {0.f, 0.f, true},          {0.f, 1e-45f, true},     {0.f, -9e-38f, true},    {0.f, 1e-37f, false},
        {-1e-37f, 1e-37f, false},  {1.f, 1.0000005f, true}, {1.f, 1.000002f, false}, {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.f, false}, {-1.f, 1.f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the operands must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(Mathf, WrapsStepsAndInterpolates) {
    struct Case {
        const char* expression;
        float actual;
        float expected;
    };
    // Repeat stays in [0, length), so -1 over 3 wraps to 2, and a zero length gives 0. PingPong
    // has period 2 * length: 7 over 3 is 1 into the second cycle. DeltaAngle reports half a turn
    // as +180.
    const Case cases[] = {
        {"Repeat(7, 3)", Mathf::Repeat(7.f, 3.f), 1.f},
        {"Repeat(-1, 3)", Mathf::Repeat(-1.f, 3.f), 2.f},
        {"Repeat(3, 3)", Mathf::Repeat(3.f, 3.f), 0.f},
        {"Repeat(5, 0)", Mathf::Repeat(5.f, 0.f), 0.f},
        {"PingPong(4, 3)", Mathf::PingPong(4.f, 3.f), 2.f},
        {"PingPong(7, 3)", Mathf::PingPong(7.f, 3.f), 1.f},
        {"PingPong(-1, 3)", Mathf::PingPong(-1.f, 3.f), 1.f},
        {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350.f, 10.f), 20.f},
        {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10.f, 350.f), -20.f},
        {"DeltaAngle(0, -180)", Mathf::DeltaAngle(0.f, -180.f), 180.f},
        {"DeltaAngle(0, 540)", Mathf::DeltaAngle(0.f, 540.f), 180.f},
        {"DeltaAngle(-720, 1)", Mathf::DeltaAngle(-720.f, 1.f), 1.f},
        {"InverseLerp(2, 4, 3)", Mathf::InverseLerp(2.f, 4.f, 3.f), 0.5f},
        {"InverseLerp(4, 2, 5)", Mathf::InverseLerp(4.f, 2.f, 5.f), 0.f},
        {"InverseLerp(2, 2, 3)", Mathf::InverseLerp(2.f, 2.f, 3.f), 0.f},
        {"MoveTowards(0, 10, 3)", Mathf::MoveTowards(0.f, 10.f, 3.f), 3.f},
        {"MoveTowards(0, -10, 3)", Mathf::MoveTowards(0.f, -10.f, 3.f), -3.f},
        {"MoveTowards(0, 2, 3)", Mathf::MoveTowards(0.f, 2.f, 3.f), 2.f},
        {"Lerp(0, 10, 1.5)", Mathf::Lerp(0.f, 10.f, 1.5f), 10.f},
        {"Lerp(0, 10, -1)", Mathf::Lerp(0.f, 10.f, -1.f), 0.f},
        {"LerpUnclamped(0, 10, 1.5)", Mathf::LerpUnclamped(0.f, 10.f, 1.5f), 15.f},
        {"SmoothStep(0, 10, 0.25)", Mathf::SmoothStep(0.f, 10.f, 0.25f), 1.5625f},
        {"SmoothStep(0, 10, 2)", Mathf::SmoothStep(0.f, 10.f, 2.f), 10.f},
        {"Sign(0)", Mathf::Sign(0.f), 1.f},
        {"Sign(-0)", Mathf::Sign(-0.f), 1.f},
        {"Sign(-2)", Mathf::Sign(-2.f), -1.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.expression;
}

} // namespace
} // namespace engine
