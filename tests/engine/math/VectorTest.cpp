/*
 * Covers the arithmetic, geometry and indexing of the two, three and four component vectors. Near
 * is used where normalising, projecting or rescaling can round. Limits such as zero vectors, zero
 * normals and negative distances must give a definite value, since the plain formulas would divide
 * by a zero length or overshoot.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathAssertions.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

TEST(Vector, NormalizedGivesZeroForVectorsTooShortToHaveADirection) {
    struct Case {
        Vector3 vector;
        Vector3 expected;
    };
    // The cutoff lies between lengths 1e-6 and 2e-5: below it the result is zero, above it the
    // direction is kept.
    const Case cases[] = {
        {{3.f, 4.f, 0.f}, {0.6f, 0.8f, 0.f}},  {{0.f, 0.f, -1e4f}, Vector3::Back()},
        {{2e-5f, 0.f, 0.f}, Vector3::Right()}, {{1e-6f, 0.f, 0.f}, Vector3::Zero()},
        {Vector3::Zero(), Vector3::Zero()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.vector.Normalized(), c.expected)) << c.vector;
        Vector3 inPlace = c.vector;
        inPlace.Normalize();
        EXPECT_EQ(inPlace, c.vector.Normalized());
    }
    EXPECT_TRUE(Near(Vector2(0.f, -5.f).Normalized(), Vector2::Down()));
    EXPECT_EQ(Vector2(1e-6f, 1e-6f).Normalized(), Vector2::Zero());
}

TEST(Vector, AngleIsUnsignedDegreesAndKeepsSmallAngles) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float expected;
        float tolerance;
    };
    // An offset of 1e-4 over 1 is 1e-4 radians, or about 0.0057 degrees, hence the tight
    // tolerance. The row with lengths 1e6 and 1e-3 shows that length does not matter, and a zero
    // vector gives 0.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), 90.f, 1e-4f},
        {Vector3::Right(), Vector3::Left(), 180.f, 1e-4f},
        {{1.f, 1.f, 0.f}, Vector3::Right(), 45.f, 1e-4f},
        {Vector3::Right() * 1e6f, Vector3::Forward() * 1e-3f, 90.f, 1e-4f},
        // acos of the dot product would give 0 here: the cosine rounds to 1.
        {Vector3::Right(), {1.f, 1e-4f, 0.f}, 0.005729578f, 1e-7f},
        {Vector3::Right(), {-1.f, 1e-3f, 0.f}, 179.94270422f, 1e-3f},
        {Vector3::Right(), Vector3::Zero(), 0.f, 0.f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, c.tolerance) << c.from << " to " << c.to;
        EXPECT_NEAR(Vector3::Angle(c.to, c.from), c.expected, c.tolerance) << c.to << " to " << c.from;
    }
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), {-1.f, -1.f}), 135.f, 1e-4f);
}

TEST(Vector, CrossFollowsTheLeftHandedAxes) {
    // With x right, y up and z forward, right cross up is forward, and swapping the operands flips
    // the sign.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Right()), Vector3::Back());
}

TEST(Vector, MoveTowardsAndClampMagnitudeStopAtTheirLimit) {
    const Vector3 start{1.f, 1.f, 1.f};
    const Vector3 target{1.f, 1.f, 11.f};
    EXPECT_TRUE(Near(Vector3::MoveTowards(start, target, 4.f), {1.f, 1.f, 5.f}));
    EXPECT_EQ(Vector3::MoveTowards(start, target, 10.f), target);
    EXPECT_EQ(Vector3::MoveTowards(start, target, 50.f), target);
    // A negative step backs away from the target: z goes from 1 to -1. With start already at the
    // target there is no direction, so the next case stays put.
    EXPECT_TRUE(Near(Vector3::MoveTowards(start, target, -2.f), {1.f, 1.f, -1.f}));
    EXPECT_EQ(Vector3::MoveTowards(target, target, -2.f), target);
    EXPECT_TRUE(Near(Vector2::MoveTowards({0.f, 0.f}, {3.f, 4.f}, 2.5f), {1.5f, 2.f}));

    // Length 10 is halved to 5, a length equal to the limit is left as it is, and a negative limit
    // gives zero.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.f, 6.f, 8.f}, 5.f), {0.f, 3.f, 4.f}));
    EXPECT_EQ(Vector3::ClampMagnitude({0.f, 3.f, 4.f}, 5.f), Vector3(0.f, 3.f, 4.f));
    EXPECT_EQ(Vector3::ClampMagnitude({0.f, 3.f, 4.f}, -1.f), Vector3::Zero());
}

TEST(Vector, LerpClampsAndLerpUnclampedExtrapolates) {
    const Vector2 a{0.f, 10.f};
    const Vector2 b{10.f, 20.f};
    EXPECT_EQ(Vector2::Lerp(a, b, 0.5f), Vector2(5.f, 15.f));
    EXPECT_EQ(Vector2::Lerp(a, b, 2.f), b);
    EXPECT_EQ(Vector2::Lerp(a, b, -1.f), a);
    EXPECT_EQ(Vector2::LerpUnclamped(a, b, 2.f), Vector2(20.f, 30.f));
    EXPECT_EQ(Vector2::LerpUnclamped(a, b, -1.f), Vector2(-10.f, 0.f));
}

TEST(Vector, ProjectOntoAnyLengthNormalAndZeroForAZeroNormal) {
    // The factor is dot(v, n) / dot(n, n) = 8 / 4 = 2, and 2 * (0, 2, 0) gives (0, 4, 0), so the
    // normal need not be unit length.
    EXPECT_TRUE(Near(Vector3::Project({3.f, 4.f, 5.f}, {0.f, 2.f, 0.f}), {0.f, 4.f, 0.f}));
    EXPECT_TRUE(Near(Vector3::Project({2.f, 0.f, 0.f}, {1.f, 1.f, 0.f}), {1.f, 1.f, 0.f}));
    EXPECT_EQ(Vector3::Project({3.f, 4.f, 5.f}, Vector3::Zero()), Vector3::Zero());
}

TEST(Vector, ComponentWiseOperationsAndConversions) {
    EXPECT_EQ(Vector3::Scale({1.f, 2.f, 3.f}, {4.f, -5.f, 0.5f}), Vector3(4.f, -10.f, 1.5f));
    EXPECT_EQ(Vector3::Min({1.f, 5.f, -3.f}, {2.f, 4.f, -6.f}), Vector3(1.f, 4.f, -6.f));
    EXPECT_EQ(Vector4::Max({1.f, 5.f, -3.f, 0.f}, {2.f, 4.f, -6.f, 1.f}), Vector4(2.f, 5.f, -3.f, 1.f));

    Vector3 v{1.f, 2.f, 3.f};
    // Runs through (2, 3, 4), (4, 6, 8) and (4, 6, 0) before the division.
    v += {1.f, 1.f, 1.f};
    v *= 2.f;
    v -= {0.f, 0.f, 8.f};
    v /= 4.f;
    EXPECT_EQ(v, Vector3(1.f, 1.5f, 0.f));
    EXPECT_EQ(2.f * Vector2(1.f, -3.f), Vector2(2.f, -6.f));
    EXPECT_EQ(-Vector4(1.f, -2.f, 3.f, -4.f), Vector4(-1.f, 2.f, -3.f, 4.f));

    EXPECT_EQ(Vector3(Vector2(1.f, 2.f)), Vector3(1.f, 2.f, 0.f));
    EXPECT_EQ(Vector2(Vector3(1.f, 2.f, 3.f)), Vector2(1.f, 2.f));
    // The added w is 0, so a matrix's translation column does not affect the result.
    EXPECT_EQ(Vector4(Vector3(1.f, 2.f, 3.f)), Vector4(1.f, 2.f, 3.f, 0.f));
    EXPECT_EQ(Vector3(Vector4(1.f, 2.f, 3.f, 4.f)), Vector3(1.f, 2.f, 3.f));
}

TEST(Vector, IndexReadsAndWritesComponentsAndRejectsOthers) {
    Vector4 v{1.f, 2.f, 3.f, 4.f};
    v[2] = 7.f;
    EXPECT_EQ(v, Vector4(1.f, 2.f, 7.f, 4.f));
    const Vector3 constant{5.f, 6.f, 7.f};
    EXPECT_EQ(constant[0] + constant[1] + constant[2], 18.f);
    // The index is checked on reads too, and the cast to void marks the value as deliberately
    // unused.
    EXPECT_THROW((void)constant[3], std::out_of_range);
    EXPECT_THROW((void)v[-1], std::out_of_range);
    EXPECT_THROW((void)Vector2()[2], std::out_of_range);
}

} // namespace
} // namespace engine
