/*
 * Supplies the component-wise arithmetic, Dot, Size and indexing from which VectorBase builds
 * length, normalising, interpolation, angles and printing. The base casts itself to Vector4 to
 * reach them, so a change to an operator here also changes those results. Each operation returns a
 * new value; writing goes through the fields, the mutable index or the base's compound
 * assignments.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/math/VectorBase.h"

namespace engine {

// A 4-D vector: homogeneous coordinates, matrix columns, packed parameters. Plain value; safe to copy between
// threads.
struct Vector4 : VectorBase<Vector4> {
    // Must match the cases in operator[]: the base's stream output indexes from 0 to Size - 1.
    static constexpr int Size = 4;

    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 0.f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z = 0.f, float w = 0.f) : x(x), y(y), z(z), w(w) {}
    // A direction in homogeneous coordinates (w = 0).
    explicit constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    // Drops w without dividing by it.
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 Zero() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Vector4 One() { return {1.f, 1.f, 1.f, 1.f}; }

    // Throws std::out_of_range for an index outside 0..3.
    constexpr float& operator[](int index) {
        switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        }
        // Marked [[noreturn]] in the base, so no return value is needed after the switch.
        ThrowIndexOutOfRange(index);
    }
    // Casting away const is sound because the mutable overload only selects a component, and the
    // result is returned by value.
    constexpr float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    // A zero divisor is not caught and gives infinities or NaN; Normalized checks the length
    // before dividing.
    friend constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    // Exact, so a NaN component makes a vector unequal to itself; ApproximatelyEqual takes a
    // tolerance.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

} // namespace engine
