#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace engine {

// EXPECT_TRUE(Near(actual, expected, tolerance)) for any type with ApproximatelyEqual, printing both values.
template <class T>
::testing::AssertionResult Near(const T& actual, const T& expected, float tolerance = 1e-5f) {
    if (ApproximatelyEqual(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Whether two quaternions turn the three axes to the same place, which ignores the sign of the quaternion and
// does not rely on Quaternion's own comparison or angle.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-4f) {
    for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        const Vector3 got = actual * axis;
        const Vector3 want = expected * axis;
        if (!ApproximatelyEqual(got, want, tolerance))
            return ::testing::AssertionFailure()
                   << actual << " turns " << axis << " to " << got << " but " << expected << " turns it to " << want;
    }
    return ::testing::AssertionSuccess();
}

} // namespace engine
