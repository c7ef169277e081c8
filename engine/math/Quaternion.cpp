#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {
namespace {

Quaternion Combine(Quaternion a, float weightA, Quaternion b, float weightB) {
    return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
            a.w * weightA + b.w * weightB};
}

Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Conjugate(Quaternion q) {
    return {-q.x, -q.y, -q.z, q.w};
}

float Length(float a, float b) {
    return std::sqrt(a * a + b * b);
}

// Radians to degrees in [0, 360), without the -0 or 360 that rounding can leave behind.
float WrapDegrees(float radians) {
    float degrees = std::fmod(radians * Mathf::Rad2Deg, 360.f);
    if (degrees < 0.f)
        degrees += 360.f;
    if (degrees >= 360.f)
        degrees -= 360.f;
    return degrees == 0.f ? 0.f : degrees;
}

// The rotation whose matrix has the orthonormal columns right, up and forward. Takes the square root of the
// largest diagonal combination so the division never goes through a value near zero.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float trace = right.x + up.y + forward.z;
    if (trace > 0.f) {
        const float s = std::sqrt(trace + 1.f) * 2.f;
        return {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, s / 4.f};
    }
    if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.f + right.x - up.y - forward.z) * 2.f;
        return {s / 4.f, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    }
    if (up.y > forward.z) {
        const float s = std::sqrt(1.f + up.y - right.x - forward.z) * 2.f;
        return {(up.x + right.y) / s, s / 4.f, (forward.y + up.z) / s, (forward.x - right.z) / s};
    }
    const float s = std::sqrt(1.f + forward.z - right.x - up.y) * 2.f;
    return {(forward.x + right.z) / s, (forward.y + up.z) / s, s / 4.f, (right.y - up.x) / s};
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float halfX = x * Mathf::Deg2Rad * 0.5f;
    const float halfY = y * Mathf::Deg2Rad * 0.5f;
    const float halfZ = z * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(halfX), cx = std::cos(halfX);
    const float sy = std::sin(halfY), cy = std::cos(halfY);
    const float sz = std::sin(halfZ), cz = std::cos(halfZ);
    // qY * qX * qZ multiplied out.
    return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

Vector3 Quaternion::EulerAngles() const {
    // With a, b, c the half angles about x, y, z, the product qY * qX * qZ gives
    //   w + x = (cos a + sin a) cos(b - c)    y - z = (cos a + sin a) sin(b - c)
    //   w - x = (cos a - sin a) cos(b + c)    y + z = (cos a - sin a) sin(b + c)
    // so every angle comes from an atan2 of well-scaled values; reading x from asin of a matrix element would
    // lose half the float digits near x = ±90.
    const float plus = Length(w + x, y - z);
    const float minus = Length(w - x, y + z);
    const float pitch = 2.f * std::atan2(plus - minus, plus + minus);
    float yawMinusRoll = 2.f * std::atan2(y - z, w + x);
    float yawPlusRoll = 2.f * std::atan2(y + z, w - x);
    // At x = +90 only y - z is defined, at x = -90 only y + z; put the whole turn into y.
    const float gimbal = 1e-6f * (plus + minus);
    if (minus <= gimbal)
        yawPlusRoll = yawMinusRoll;
    else if (plus <= gimbal)
        yawMinusRoll = yawPlusRoll;
    return {WrapDegrees(pitch), WrapDegrees(0.5f * (yawPlusRoll + yawMinusRoll)),
            WrapDegrees(0.5f * (yawPlusRoll - yawMinusRoll))};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero())
        return Identity();
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 start = from.Normalized();
    const Vector3 end = to.Normalized();
    if (start == Vector3::Zero() || end == Vector3::Zero())
        return Identity();
    // Angle and axis rather than the usual (cross, 1 + dot) or halfway-vector forms, which lose the turn to
    // rounding for nearly opposite directions. The axis is made exactly perpendicular to start so that rounding
    // in the cross product cannot tilt where start ends up.
    const Vector3 cross = Vector3::Cross(start, end);
    const Vector3 axis = cross - start * Vector3::Dot(cross, start);
    const float sine = axis.Magnitude();
    const float cosine = Vector3::Dot(start, end);
    if (sine < 1e-6f) {
        if (cosine > 0.f)
            return Identity();
        const Vector3 helper = Mathf::Abs(start.x) < 0.9f ? Vector3::Right() : Vector3::Up();
        const Vector3 perpendicular = Vector3::Cross(start, helper).Normalized();
        return {perpendicular.x, perpendicular.y, perpendicular.z, 0.f};
    }
    const float half = 0.5f * std::atan2(sine, cosine);
    const Vector3 unitAxis = axis * (std::sin(half) / sine);
    return {unitAxis.x, unitAxis.y, unitAxis.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero())
        return Identity();
    Vector3 right = Vector3::Cross(up.Normalized(), f);
    if (right.SqrMagnitude() < 1e-12f)
        return FromToRotation(Vector3::Forward(), f);
    right = right.Normalized();
    return FromBasis(right, Vector3::Cross(f, right), f).Normalized();
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    const float sqrNorm = Dot(rotation, rotation);
    if (sqrNorm == 0.f)
        return {0.f, 0.f, 0.f, 0.f};
    return Scaled(Conjugate(rotation), 1.f / sqrNorm);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The turn between them is the turn of a^-1 * b; atan2 keeps small angles that acos(dot) rounds away.
    const Quaternion delta = Conjugate(a) * b;
    const float sine = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    return 2.f * std::atan2(sine, Mathf::Abs(delta.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < Mathf::Epsilon)
        return Identity();
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.Normalized();
    b = b.Normalized();
    if (Dot(a, b) < 0.f)
        b = Scaled(b, -1.f);
    const Quaternion difference = Combine(a, 1.f, b, -1.f);
    const Quaternion sum = Combine(a, 1.f, b, 1.f);
    const float theta = 2.f * std::atan2(std::sqrt(Dot(difference, difference)), std::sqrt(Dot(sum, sum)));
    const float sinTheta = std::sin(theta);
    if (sinTheta < 1e-6f)
        return Combine(a, 1.f - t, b, t).Normalized();
    return Combine(a, std::sin((1.f - t) * theta) / sinTheta, b, std::sin(t * theta) / sinTheta).Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.f)
        b = Scaled(b, -1.f);
    return Combine(a, 1.f - t, b, t).Normalized();
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion rotation, Vector3 point) {
    const Vector3 axis{rotation.x, rotation.y, rotation.z};
    const Vector3 twice = 2.f * Vector3::Cross(axis, point);
    return point + rotation.w * twice + Vector3::Cross(axis, twice);
}

bool operator==(Quaternion a, Quaternion b) {
    return Mathf::Abs(Quaternion::Dot(a, b)) > 1.f - 1e-6f;
}

std::ostream& operator<<(std::ostream& out, Quaternion rotation) {
    return out << '(' << rotation.x << ", " << rotation.y << ", " << rotation.z << ", " << rotation.w << ')';
}

} // namespace engine
