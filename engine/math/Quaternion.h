#pragma once

#include "engine/math/Vector3.h"

#include <ostream>

namespace engine {

// A rotation as a unit quaternion in the left-handed, y-up frame: a positive angle about an axis turns clockwise
// as seen from the axis tip, so 90 degrees about y turns forward into right. Angles in the API are degrees.
// Plain value; safe to copy between threads. Operations other than Normalize expect unit quaternions, as every
// factory here returns.
struct Quaternion {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 1.f;

    // Default-constructed quaternions are the identity rotation, not the zero quaternion.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.f, 0.f, 0.f, 1.f}; }

    // Rotation about Z by z degrees, then about X by x, then about Y by y: Euler(x, y, z) = qY * qX * qZ.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Angles that Euler turns back into this rotation, each in [0, 360). At x = ±90 only y ∓ z is defined and
    // z is reported as 0.
    Vector3 EulerAngles() const;

    // Rotation by angle degrees about axis (any length); the identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // The shortest rotation that turns the direction from into the direction to; the identity if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Rotation whose forward (+z) is forward and whose up (+y) lies as close to up as possible. When up is
    // parallel to forward the shortest rotation from +z is used; a zero forward gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // The inverse rotation (conjugate over squared norm); the zero quaternion stays zero.
    static Quaternion Inverse(Quaternion rotation);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Degrees between two rotations, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);

    // Unit-length copy; the identity for a (nearly) zero quaternion.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1], SlerpUnclamped continues along
    // the same great circle for t outside it.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc, t clamped to [0, 1]; cheaper than Slerp and not
    // at constant angular speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);

    // Exact component equality; operator== compares rotations.
    static constexpr bool IsExactlyEqual(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    // a * b applies b first, then a.
    friend Quaternion operator*(Quaternion a, Quaternion b);
    // Rotates a point about the origin.
    friend Vector3 operator*(Quaternion rotation, Vector3 point);
    // Same rotation up to rounding; q and -q are the same rotation.
    friend bool operator==(Quaternion a, Quaternion b);
    friend std::ostream& operator<<(std::ostream& out, Quaternion rotation);
};

} // namespace engine
