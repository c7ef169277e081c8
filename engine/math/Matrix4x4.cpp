/*
 * Transforms are built, combined, inverted and applied here. Translate, Rotate and Scale all go
 * through TRS with neutral values for the other parts, while Ortho fills its elements directly.
 * Determinant and Inverse both start from Minors, which computes the shared 2x2 products once. The
 * matrix product and MultiplyPoint rest on the matrix-vector product; MultiplyPoint3x4 adds the
 * translation to MultiplyVector instead. Ortho and Inverse report unusable input by returning the
 * zero matrix, so callers that may hit that case have to check for it.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {
namespace {

// Below this, |det| compared with the product of the column lengths (which bounds it) means the columns are
// dependent up to float rounding: the inverse would be rounding noise blown up, not a transform. The ratio
// does not change when a column is scaled, so tiny but honest scales still invert.
constexpr float SingularRatio = 1e-6f;

// The 2x2 minors of the top two and bottom two rows, shared by the determinant and the inverse.
struct Minors {
    // Both arrays list the column pairs in the order 01, 02, 03, 12, 13, 23, so top[i] and
    // bottom[5 - i] use complementary columns. The determinant and the inverse index by this
    // order.
    float top[6];
    float bottom[6];

    explicit Minors(const Matrix4x4& a) {
        top[0] = a.At(0, 0) * a.At(1, 1) - a.At(1, 0) * a.At(0, 1);
        top[1] = a.At(0, 0) * a.At(1, 2) - a.At(1, 0) * a.At(0, 2);
        top[2] = a.At(0, 0) * a.At(1, 3) - a.At(1, 0) * a.At(0, 3);
        top[3] = a.At(0, 1) * a.At(1, 2) - a.At(1, 1) * a.At(0, 2);
        top[4] = a.At(0, 1) * a.At(1, 3) - a.At(1, 1) * a.At(0, 3);
        top[5] = a.At(0, 2) * a.At(1, 3) - a.At(1, 2) * a.At(0, 3);
        bottom[0] = a.At(2, 0) * a.At(3, 1) - a.At(3, 0) * a.At(2, 1);
        bottom[1] = a.At(2, 0) * a.At(3, 2) - a.At(3, 0) * a.At(2, 2);
        bottom[2] = a.At(2, 0) * a.At(3, 3) - a.At(3, 0) * a.At(2, 3);
        bottom[3] = a.At(2, 1) * a.At(3, 2) - a.At(3, 1) * a.At(2, 2);
        bottom[4] = a.At(2, 1) * a.At(3, 3) - a.At(3, 1) * a.At(2, 3);
        bottom[5] = a.At(2, 2) * a.At(3, 3) - a.At(3, 2) * a.At(2, 3);
    }

    // Laplace expansion along the top two rows.
    float Determinant() const {
        // Each top minor meets the bottom minor of the other two columns. The sign is minus where
        // the four columns in that order form an odd permutation, as in 0, 2, 1, 3. For the
        // identity only top[0] * bottom[5] = 1 remains.
        return top[0] * bottom[5] - top[1] * bottom[4] + top[2] * bottom[3] + top[3] * bottom[2] - top[4] * bottom[1] +
               top[5] * bottom[0];
    }
};

// The rotation part of a (possibly not quite unit) quaternion, as the three columns of a 3x3 matrix.
void RotationColumns(Quaternion q, Vector3 columns[3]) {
    // Dividing by the squared norm gives a pure rotation without normalising q first. With x = y =
    // 0 and z = w = 1 it is 2, so s = 1, zz = wz = 1, and the first column becomes (0, 1, 0): a
    // quarter turn about z. A zero quaternion gives s = 0 and so the identity.
    const float sqrNorm = Quaternion::Dot(q, q);
    const float s = sqrNorm > 0.f ? 2.f / sqrNorm : 0.f;
    const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    columns[0] = {1.f - yy - zz, xy + wz, xz - wy};
    columns[1] = {xy - wz, 1.f - xx - zz, yz + wx};
    columns[2] = {xz + wy, yz - wx, 1.f - xx - yy};
}

} // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Vector3 columns[3];
    RotationColumns(rotation, columns);
    Matrix4x4 result;
    // Scaling the columns of the rotation equals multiplying it by a scale matrix on the right, so
    // the scale acts first, along the unrotated axes, without a full matrix product.
    result.SetColumn(0, Vector4(columns[0] * scale.x));
    result.SetColumn(1, Vector4(columns[1] * scale.y));
    result.SetColumn(2, Vector4(columns[2] * scale.z));
    result.SetColumn(3, {position.x, position.y, position.z, 1.f});
    return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    return TRS(offset, Quaternion::Identity(), Vector3::One());
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    return TRS(Vector3::Zero(), rotation, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    return TRS(Vector3::Zero(), Quaternion::Identity(), scale);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zFar - zNear;
    if (width == 0.f || height == 0.f || depth == 0.f)
        return Zero();
    Matrix4x4 result;
    // Each axis is scaled to a length of 2 and then shifted to be centred on 0. For left 0 and
    // right 800 the scale is 0.0025 and the shift -1, so x = 400 maps to 0.
    result.At(0, 0) = 2.f / width;
    result.At(1, 1) = 2.f / height;
    // Negative because visible points have negative z: z = -zNear maps to -1 and z = -zFar to 1.
    result.At(2, 2) = -2.f / depth;
    result.At(0, 3) = -(right + left) / width;
    result.At(1, 3) = -(top + bottom) / height;
    result.At(2, 3) = -(zFar + zNear) / depth;
    return result;
}

float Matrix4x4::Determinant() const {
    return Minors(*this).Determinant();
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors minors(*this);
    const float* s = minors.top;
    const float* c = minors.bottom;
    const float determinant = minors.Determinant();
    float columnLengths = 1.f;
    for (int col = 0; col < 4; ++col)
        columnLengths *= GetColumn(col).Magnitude();
    // Written as a negated greater-than so that a NaN determinant also ends here, as does a zero
    // column, where both sides are 0. A uniform scale of 0.001 passes, since the determinant and
    // the column lengths both come to about 1e-9.
    if (!(Mathf::Abs(determinant) > SingularRatio * columnLengths))
        return Zero();

    const float inv = 1.f / determinant;
    const Matrix4x4& a = *this;
    Matrix4x4 r;
    // The inverse is the transposed cofactor matrix over the determinant. Each cofactor is a 3x3
    // determinant expanded with the shared minors: the first two result columns use the bottom
    // minors c, the last two the top minors s. For the diagonal 2, 4, 5, 1, c[5] is 5 and the
    // determinant 40, so this element is 4 * 5 / 40 = 0.5.
    r.At(0, 0) = (a.At(1, 1) * c[5] - a.At(1, 2) * c[4] + a.At(1, 3) * c[3]) * inv;
    r.At(0, 1) = (-a.At(0, 1) * c[5] + a.At(0, 2) * c[4] - a.At(0, 3) * c[3]) * inv;
    r.At(0, 2) = (a.At(3, 1) * s[5] - a.At(3, 2) * s[4] + a.At(3, 3) * s[3]) * inv;
    r.At(0, 3) = (-a.At(2, 1) * s[5] + a.At(2, 2) * s[4] - a.At(2, 3) * s[3]) * inv;
    r.At(1, 0) = (-a.At(1, 0) * c[5] + a.At(1, 2) * c[2] - a.At(1, 3) * c[1]) * inv;
    r.At(1, 1) = (a.At(0, 0) * c[5] - a.At(0, 2) * c[2] + a.At(0, 3) * c[1]) * inv;
    r.At(1, 2) = (-a.At(3, 0) * s[5] + a.At(3, 2) * s[2] - a.At(3, 3) * s[1]) * inv;
    r.At(1, 3) = (a.At(2, 0) * s[5] - a.At(2, 2) * s[2] + a.At(2, 3) * s[1]) * inv;
    r.At(2, 0) = (a.At(1, 0) * c[4] - a.At(1, 1) * c[2] + a.At(1, 3) * c[0]) * inv;
    r.At(2, 1) = (-a.At(0, 0) * c[4] + a.At(0, 1) * c[2] - a.At(0, 3) * c[0]) * inv;
    r.At(2, 2) = (a.At(3, 0) * s[4] - a.At(3, 1) * s[2] + a.At(3, 3) * s[0]) * inv;
    r.At(2, 3) = (-a.At(2, 0) * s[4] + a.At(2, 1) * s[2] - a.At(2, 3) * s[0]) * inv;
    r.At(3, 0) = (-a.At(1, 0) * c[3] + a.At(1, 1) * c[1] - a.At(1, 2) * c[0]) * inv;
    r.At(3, 1) = (a.At(0, 0) * c[3] - a.At(0, 1) * c[1] + a.At(0, 2) * c[0]) * inv;
    r.At(3, 2) = (-a.At(3, 0) * s[3] + a.At(3, 1) * s[1] - a.At(3, 2) * s[0]) * inv;
    r.At(3, 3) = (a.At(2, 0) * s[3] - a.At(2, 1) * s[1] + a.At(2, 2) * s[0]) * inv;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            result.At(row, col) = At(col, row);
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    // The w of 1 lets the translation column take effect.
    const Vector4 projected = *this * Vector4(point.x, point.y, point.z, 1.f);
    return Vector3(projected) / projected.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    // Adding the position is what column 3 times w = 1 would contribute, so the result agrees with
    // MultiplyPoint, up to rounding, when the bottom row is (0, 0, 0, 1).
    return MultiplyVector(point) + GetPosition();
}

// Column 3 is left out, so a translation does not change the vector.
Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    return {At(0, 0) * vector.x + At(0, 1) * vector.y + At(0, 2) * vector.z,
            At(1, 0) * vector.x + At(1, 1) * vector.y + At(1, 2) * vector.z,
            At(2, 0) * vector.x + At(2, 1) * vector.y + At(2, 2) * vector.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int col = 0; col < 4; ++col)
        result.SetColumn(col, a * b.GetColumn(col));
    return result;
}

Vector4 operator*(const Matrix4x4& matrix, Vector4 vector) {
    // The product is the sum of the columns weighted by the vector's components: (0, 0, 0, 1)
    // picks out the translation column.
    return matrix.GetColumn(0) * vector.x + matrix.GetColumn(1) * vector.y + matrix.GetColumn(2) * vector.z +
           matrix.GetColumn(3) * vector.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // The comparison is exact: 0 equals -0, and a matrix holding a NaN does not equal even itself.
    // It suits testing for Zero() after Inverse; for computed values use ApproximatelyEqual.
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i])
            return false;
    return true;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
    for (int row = 0; row < 4; ++row) {
        // The line break goes before each later row, so the text has no trailing newline. Rows are
        // printed as written on paper, although storage is by column.
        out << (row ? "\n[" : "[");
        for (int col = 0; col < 4; ++col)
            out << (col ? ", " : "") << matrix.At(row, col);
        out << ']';
    }
    return out;
}

} // namespace engine
