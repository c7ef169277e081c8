/*
 * Tests rotations largely by what they do to vectors, so those checks hold whichever sign a
 * quaternion carries. Angles are in degrees, and Euler triples are given as x, y, z but applied z
 * first, then x, then y. Many tests build their inputs with Euler, so a change to that order shows
 * up well beyond its own test. Exact component comparison is used where one particular quaternion
 * is required, such as the identity for degenerate input.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"
#include "tests/engine/math/MathAssertions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Quaternion, EulerAnglesRoundTripIncludingNearGimbalLock) {
    struct Case {
        Vector3 angles;
        Vector3 expected;
        float angleTolerance;
    };
    // Results are brought into [0, 360), so -30 comes back as 330. For x = 120 the equivalent
    // triple has x = 180 - 120 = 60 and 180 added to y and z. At x = 90 only y - z survives, 30 -
    // 40 = -10, reported as 350; at -90 it is y + z = 70. Tolerances widen just short of 90
    // degrees, where small rounding errors shift y and z strongly.
    const Case cases[] = {
        {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 1e-4f},
        {{30.f, 45.f, 60.f}, {30.f, 45.f, 60.f}, 1e-3f},
        {{-30.f, 200.f, -10.f}, {330.f, 200.f, 350.f}, 1e-3f},
        {{10.f, 370.f, 720.f}, {10.f, 10.f, 0.f}, 1e-3f},
        {{0.f, 0.f, 180.f}, {0.f, 0.f, 180.f}, 1e-3f},
        {{0.f, 180.f, 0.f}, {0.f, 180.f, 0.f}, 1e-3f},
        // x outside [-90, 90] is reported as the equivalent triple with x inside it.
        {{180.f, 0.f, 0.f}, {0.f, 180.f, 180.f}, 1e-3f},
        {{120.f, 10.f, 20.f}, {60.f, 190.f, 200.f}, 1e-3f},
        {{89.f, 10.f, 20.f}, {89.f, 10.f, 20.f}, 1e-3f},
        {{-89.f, 10.f, 20.f}, {271.f, 10.f, 20.f}, 1e-3f},
        {{89.9f, 30.f, 10.f}, {89.9f, 30.f, 10.f}, 5e-3f},
        {{-89.9f, 30.f, 10.f}, {270.1f, 30.f, 10.f}, 5e-3f},
        {{89.99f, 30.f, 10.f}, {89.99f, 30.f, 10.f}, 5e-2f},
        // At ±90 only y ∓ z is determined; the whole turn goes into y.
        {{90.f, 30.f, 0.f}, {90.f, 30.f, 0.f}, 1e-3f},
        {{90.f, 30.f, 40.f}, {90.f, 350.f, 0.f}, 1e-3f},
        {{-90.f, 30.f, 40.f}, {270.f, 70.f, 0.f}, 1e-3f},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.angles);
        const Vector3 angles = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.f) << c.angles << " gave " << angles;
            EXPECT_LT(angles[i], 360.f) << c.angles << " gave " << angles;
            // DeltaAngle measures across the wrap, so a result just below 360 still matches an
            // expected 0.
            EXPECT_NEAR(Mathf::DeltaAngle(angles[i], c.expected[i]), 0.f, c.angleTolerance)
                << c.angles << " gave " << angles;
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q)) << c.angles << " gave " << angles;
    }
}

TEST(Quaternion, EulerRotatesAboutZThenXThenY) {
    struct Case {
        Vector3 angles;
        Vector3 point;
        Vector3 expected;
    };
    // In {90, 90, 0}, x first turns up to forward and y then turns forward to right. In {0, 90,
    // 90}, z turns right to up, which y leaves alone; with y first the vector would end up at
    // back.
    const Case cases[] = {
        {{0.f, 90.f, 0.f}, Vector3::Forward(), Vector3::Right()},
        {{90.f, 0.f, 0.f}, Vector3::Forward(), Vector3::Down()},
        {{0.f, 0.f, 90.f}, Vector3::Right(), Vector3::Up()},
        // Each of these would land elsewhere if the three turns were applied in another order.
        {{90.f, 90.f, 0.f}, Vector3::Up(), Vector3::Right()},
        {{0.f, 90.f, 90.f}, Vector3::Right(), Vector3::Up()},
        {{90.f, 0.f, 90.f}, Vector3::Right(), Vector3::Forward()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.angles) * c.point, c.expected)) << c.angles;

    const Quaternion composed = Quaternion::AngleAxis(25.f, Vector3::Up()) *
                                Quaternion::AngleAxis(-40.f, Vector3::Right()) *
                                Quaternion::AngleAxis(70.f, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(-40.f, 25.f, 70.f), composed));
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0.f, 90.f, 0.f);
    const Quaternion pitch = Quaternion::Euler(90.f, 0.f, 0.f);
    const Vector3 point{1.f, 2.f, 3.f};
    EXPECT_TRUE(Near((yaw * pitch) * point, yaw * (pitch * point)));
    // Pitch sends forward to down, and yaw about the vertical leaves that alone. Swapped, yaw
    // sends forward to right, which pitch leaves alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
}

TEST(Quaternion, SlerpFollowsTheShorterArcAndExtrapolatesUnclamped) {
    const Quaternion identity = Quaternion::Identity();
    const Quaternion quarter = Quaternion::Euler(0.f, 90.f, 0.f);
    const Quaternion tilted = Quaternion::Euler(20.f, 30.f, -50.f);
    const Quaternion other = Quaternion::Euler(-60.f, 150.f, 10.f);
    struct Case {
        const char* name;
        Quaternion actual;
        Quaternion expected;
    };
    // The negated target is the same quarter turn with its sign flipped; without correcting the
    // sign, halfway would be 135 degrees the other way instead of 45. Equal ends matter because
    // the usual slerp formula divides by the sine of the angle between them, which is zero there.
    const Case cases[] = {
        {"start", Quaternion::Slerp(tilted, other, 0.f), tilted},
        {"end", Quaternion::Slerp(tilted, other, 1.f), other},
        {"midpoint", Quaternion::Slerp(identity, quarter, 0.5f), Quaternion::Euler(0.f, 45.f, 0.f)},
        {"clamped above", Quaternion::Slerp(identity, quarter, 1.5f), quarter},
        {"clamped below", Quaternion::Slerp(identity, quarter, -0.5f), identity},
        {"unclamped at 2", Quaternion::SlerpUnclamped(identity, quarter, 2.f), Quaternion::Euler(0.f, 180.f, 0.f)},
        {"unclamped at -1", Quaternion::SlerpUnclamped(identity, quarter, -1.f), Quaternion::Euler(0.f, -90.f, 0.f)},
        {"unclamped past half a turn", Quaternion::SlerpUnclamped(identity, Quaternion::Euler(0.f, 170.f, 0.f), 2.f),
         Quaternion::Euler(0.f, 340.f, 0.f)},
        {"unclamped overshoot", Quaternion::SlerpUnclamped(identity, quarter, 1.1f), Quaternion::Euler(0.f, 99.f, 0.f)},
        {"negated target", Quaternion::Slerp(identity, Quaternion(0.f, -0.70710677f, 0.f, -0.70710677f), 0.5f),
         Quaternion::Euler(0.f, 45.f, 0.f)},
        {"identical ends", Quaternion::Slerp(tilted, tilted, 0.3f), tilted},
        {"lerp midpoint", Quaternion::Lerp(identity, quarter, 0.5f), Quaternion::Euler(0.f, 45.f, 0.f)},
        {"lerp clamped", Quaternion::Lerp(identity, quarter, 3.f), quarter},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRotation(c.actual, c.expected)) << c.name;
        EXPECT_NEAR(Quaternion::Dot(c.actual, c.actual), 1.f, 1e-5f) << c.name;
    }
    // Constant angular speed, unlike Lerp.
    EXPECT_NEAR(Quaternion::Angle(tilted, Quaternion::Slerp(tilted, other, 0.25f)),
                0.25f * Quaternion::Angle(tilted, other), 1e-3f);
}

TEST(Quaternion, AngleIsAccurateFromTinyToHalfTurns) {
    const Vector3 axis{1.f, -2.f, 0.5f};
    for (float degrees : {0.f, 0.01f, 1.f, 90.f, 179.9f, 180.f}) {
        const Quaternion turned = Quaternion::AngleAxis(degrees, axis);
        // At 0.01 degrees the cosine of the half angle rounds to 1 in float, so an angle taken
        // from acos of the dot product would come out as 0 and miss the tolerance.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), turned), degrees, 1e-3f);
        const Quaternion base = Quaternion::Euler(10.f, 20.f, 30.f);
        EXPECT_NEAR(Quaternion::Angle(base, base * turned), degrees, 2e-3f);
    }
    const Quaternion q = Quaternion::Euler(10.f, 20.f, 30.f);
    // Both signs mean one rotation, so the angle is 0 rather than 360.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.f, 1e-4f);
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Opposite directions have a zero cross product and so no ready axis; any perpendicular one
    // will do. The rows close to opposite and close to parallel test the approach to those limits,
    // where the cross product is tiny.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right()},      {{1.f, 2.f, 3.f}, {-2.f, 0.5f, 1.f}},
        {Vector3::Right(), Vector3::Right() * 5.f},  {Vector3::Forward(), Vector3::Back()},
        {Vector3::Right(), Vector3::Left()},         {Vector3::Up(), Vector3::Down() * 3.f},
        {{1.f, 1.f, 1.f}, {-1.f, -1.f, -1.f}},       {Vector3::Right(), {-1.f, 1e-4f, 0.f}},
        {{1.f, 2.f, 3.f}, {-0.997f, -2.f, -3.001f}}, {{1.f, 2.f, 3.f}, {1.f + 3e-4f, 2.f, 3.f - 1e-4f}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 1e-5f)) << c.from << " to " << c.to;
        // An extra twist about the target direction would pass the check above but, unless the
        // directions are opposite, make the turn larger than the angle between them.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-3f)
            << "not the shortest turn from " << c.from << " to " << c.to;
    }
    EXPECT_TRUE(
        Quaternion::IsExactlyEqual(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity()));
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpInItsPlane) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Quaternion expected;
    };
    // Forward need not be unit length. Looking straight down with up as the hint leaves the two
    // parallel, so the hint cannot fix the roll and a plain pitch of 90 degrees is expected. A
    // zero forward gives the identity.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up(), Quaternion::Identity()},
        {Vector3::Right(), Vector3::Up(), Quaternion::Euler(0.f, 90.f, 0.f)},
        {Vector3::Back() * 4.f, Vector3::Up(), Quaternion::Euler(0.f, 180.f, 0.f)},
        {Vector3::Forward(), Vector3::Right(), Quaternion::Euler(0.f, 0.f, -90.f)},
        {Vector3::Forward(), Vector3::Down(), Quaternion::Euler(0.f, 0.f, 180.f)},
        {Vector3::Down(), Vector3::Up(), Quaternion::Euler(90.f, 0.f, 0.f)},
        {Vector3::Zero(), Vector3::Up(), Quaternion::Identity()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameRotation(Quaternion::LookRotation(c.forward, c.up), c.expected)) << c.forward << " " << c.up;

    const Vector3 forward{1.f, 2.f, -3.f};
    const Vector3 up{0.2f, 1.f, 0.1f};
    const Quaternion look = Quaternion::LookRotation(forward, up);
    EXPECT_TRUE(Near(look * Vector3::Forward(), forward.Normalized()));
    const Vector3 lookUp = look * Vector3::Up();
    EXPECT_NEAR(Vector3::Dot(lookUp, forward), 0.f, 1e-5f);
    // The cross product is the normal of the plane through up and forward, so a zero dot product
    // keeps lookUp in that plane; the last check picks the side nearer to up.
    EXPECT_NEAR(Vector3::Dot(lookUp, Vector3::Cross(up, forward)), 0.f, 1e-5f);
    EXPECT_GT(Vector3::Dot(lookUp, up), 0.f);
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(33.f, -120.f, 71.f);
    const Vector3 point{4.f, -5.f, 6.f};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * point), point, 1e-4f));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    // Length 2, so the conjugate alone would not be the inverse: it would multiply out to (0, 0,
    // 0, 4).
    const Quaternion scaled{2.f * q.x, 2.f * q.y, 2.f * q.z, 2.f * q.w};
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(scaled) * scaled, Quaternion::Identity()));
}

TEST(Quaternion, EqualityComparesRotationsAndIsExactlyEqualComponents) {
    const Quaternion q = Quaternion::Euler(10.f, 20.f, 30.f);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_TRUE(q == negated);
    EXPECT_FALSE(Quaternion::IsExactlyEqual(q, negated));
    // The operator's threshold lies between 0.01 and 0.5 degrees of difference.
    EXPECT_TRUE(q == q * Quaternion::AngleAxis(0.01f, Vector3::Up()));
    EXPECT_FALSE(q == q * Quaternion::AngleAxis(0.5f, Vector3::Up()));
    EXPECT_TRUE(Quaternion::IsExactlyEqual(Quaternion(), Quaternion::Identity()));
}

TEST(Quaternion, DegenerateInputsGiveTheIdentity) {
    EXPECT_TRUE(Quaternion::IsExactlyEqual(Quaternion::AngleAxis(45.f, Vector3::Zero()), Quaternion::Identity()));
    EXPECT_TRUE(Quaternion::IsExactlyEqual(Quaternion(0.f, 0.f, 0.f, 0.f).Normalized(), Quaternion::Identity()));
    // Length 5, so the result is 3 / 5 and 4 / 5.
    Quaternion q{0.f, 3.f, 0.f, 4.f};
    q.Normalize();
    EXPECT_TRUE(Quaternion::IsExactlyEqual(q, {0.f, 0.6f, 0.f, 0.8f}));
}

} // namespace
} // namespace engine
