#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <ostream>

namespace engine {

// A 4x4 transform acting on column vectors (p' = M * p), stored column-major: element (row, col) is
// m[col * 4 + row], so m[12..14] hold the translation. Plain value; safe to copy between threads.
struct Matrix4x4 {
    float m[16] = {1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f};

    // Default-constructed matrices are the identity.
    constexpr Matrix4x4() = default;

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() {
        Matrix4x4 zero;
        for (float& element : zero.m)
            element = 0.f;
        return zero;
    }

    constexpr float& At(int row, int col) { return m[col * 4 + row]; }
    constexpr float At(int row, int col) const { return m[col * 4 + row]; }
    constexpr Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    constexpr void SetColumn(int col, Vector4 column) {
        m[col * 4] = column.x;
        m[col * 4 + 1] = column.y;
        m[col * 4 + 2] = column.z;
        m[col * 4 + 3] = column.w;
    }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Maps the box [left, right] x [bottom, top] x [-zNear, -zFar] onto [-1, 1]^3, the view looking down -z
    // (OpenGL clip space). A box with an empty extent has no projection and gives the zero matrix.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // The inverse, or the zero matrix when this matrix is singular or too close to it for float precision.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // The full projective transform, dividing by the resulting w (which yields infinities when w is 0).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Faster path for affine matrices: ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Applies only the upper 3x3 part, as for directions.
    Vector3 MultiplyVector(Vector3 vector) const;

    // a * b applies b first, then a.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& matrix, Vector4 vector);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    // True when no two corresponding elements differ by more than tolerance.
    friend constexpr bool ApproximatelyEqual(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
        for (int i = 0; i < 16; ++i)
            if (Mathf::Abs(a.m[i] - b.m[i]) > tolerance)
                return false;
        return true;
    }
    friend std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);
};

} // namespace engine
