#pragma once

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

namespace engine {

// What Vector2, Vector3 and Vector4 share, written once over the derived type's component-wise operators,
// Dot and indexing. V must provide +, -, * and / by a scalar, a static Dot, a static Size and operator[].
template <class V>
class VectorBase {
public:
    // Below this length a vector has no usable direction and normalises to zero.
    static constexpr float NormalizeThreshold = 1e-5f;

    constexpr float SqrMagnitude() const { return V::Dot(Self(), Self()); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    V Normalized() const {
        const float magnitude = Magnitude();
        return magnitude > NormalizeThreshold ? Self() / magnitude : V{};
    }
    void Normalize() { Self() = Normalized(); }

    static float Distance(const V& a, const V& b) { return (a - b).Magnitude(); }
    static constexpr V LerpUnclamped(const V& a, const V& b, float t) { return a + (b - a) * t; }
    static constexpr V Lerp(const V& a, const V& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

    // Steps from current towards target by at most maxDistanceDelta without overshooting.
    static V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
        const V toTarget = target - current;
        const float sqrDistance = toTarget.SqrMagnitude();
        if (sqrDistance == 0.f || (maxDistanceDelta >= 0.f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
    }

    // The vector shortened to maxLength when it is longer; a negative maxLength counts as zero.
    static V ClampMagnitude(const V& vector, float maxLength) {
        maxLength = Mathf::Max(maxLength, 0.f);
        const float sqrMagnitude = vector.SqrMagnitude();
        if (sqrMagnitude <= maxLength * maxLength)
            return vector;
        return vector * (maxLength / std::sqrt(sqrMagnitude));
    }

    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero. Uses the difference and sum of
    // the unit vectors rather than acos of their dot product, which loses small angles to rounding.
    static float Angle(const V& from, const V& to) {
        const float fromLength = from.Magnitude();
        const float toLength = to.Magnitude();
        if (fromLength * toLength < 1e-15f)
            return 0.f;
        const V a = from * toLength;
        const V b = to * fromLength;
        return 2.f * std::atan2((a - b).Magnitude(), (a + b).Magnitude()) * Mathf::Rad2Deg;
    }

    constexpr V& operator+=(const V& other) { return Self() = Self() + other; }
    constexpr V& operator-=(const V& other) { return Self() = Self() - other; }
    constexpr V& operator*=(float scalar) { return Self() = Self() * scalar; }
    constexpr V& operator/=(float scalar) { return Self() = Self() / scalar; }

    friend constexpr V operator*(float scalar, const V& vector) { return vector * scalar; }

    // True when the two vectors are at most tolerance apart.
    friend constexpr bool ApproximatelyEqual(const V& a, const V& b, float tolerance = 1e-5f) {
        return (a - b).SqrMagnitude() <= tolerance * tolerance;
    }

    friend std::ostream& operator<<(std::ostream& out, const V& vector) {
        out << '(';
        for (int i = 0; i < V::Size; ++i)
            out << (i ? ", " : "") << vector[i];
        return out << ')';
    }

protected:
    [[noreturn]] static void ThrowIndexOutOfRange(int index) {
        throw std::out_of_range("vector component index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(V::Size - 1));
    }

private:
    constexpr V& Self() { return static_cast<V&>(*this); }
    constexpr const V& Self() const { return static_cast<const V&>(*this); }
};

} // namespace engine
