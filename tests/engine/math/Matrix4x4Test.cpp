/*
 * Checks the 4x4 matrix against results worked out another way: by moving points with the
 * quaternion and vector types, by composing separate translate, rotate and scale matrices, or by
 * hand. A shared table of poses feeds the TRS and inverse tests, while the rest build their own
 * matrices for storage order, singular input, the divide by w and the orthographic projection.
 */
#include "engine/math/Matrix4x4.h"

#include "tests/engine/math/MathAssertions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One translate, rotate and scale input. Every scale component has to be nonzero, because the
// inverse test divides by each.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Covers the identity, a uniform scale, large offsets with uneven scale, a mirrored x axis, and a
// pitch near 90 degrees at a scale of 1e-3, whose determinant is only about 1e-9.
const Pose poses[] = {
    {Vector3::Zero(), Quaternion::Identity(), Vector3::One()},
    {{1.f, 2.f, 3.f}, Quaternion::Euler(0.f, 90.f, 0.f), {2.f, 2.f, 2.f}},
    {{-960.f, 540.f, 10.f}, Quaternion::Euler(30.f, -45.f, 170.f), {2.f, 0.5f, 3.f}},
    {{0.f, 0.f, -5.f}, Quaternion::Euler(0.f, 0.f, 37.f), {-1.f, 1.f, 1.f}},
    {{4e-3f, -7e-3f, 5e-4f}, Quaternion::Euler(89.9f, 10.f, -20.f), {1e-3f, 1e-3f, 1e-3f}},
};

TEST(Matrix4x4, StoresColumnsWithTheTranslationInTheLast) {
    const Matrix4x4 trs = Matrix4x4::TRS({5.f, 6.f, 7.f}, Quaternion::Euler(0.f, 0.f, 90.f), {2.f, 1.f, 1.f});
    // Elements are laid out as column * 4 + row, so index 12 is row 0 of column 3, while At takes
    // the row first.
    EXPECT_EQ(trs.m[12], 5.f);
    EXPECT_EQ(trs.At(1, 3), 6.f);
    EXPECT_EQ(trs.GetPosition(), Vector3(5.f, 6.f, 7.f));
    EXPECT_EQ(trs.GetColumn(3), Vector4(5.f, 6.f, 7.f, 1.f));
    // Column 0 is where the x axis goes: turned 90 degrees about z onto y, twice as long.
    EXPECT_TRUE(Near(trs.GetColumn(0), {0.f, 2.f, 0.f, 0.f}));
    EXPECT_EQ(trs.At(1, 0), trs.m[1]);

    Matrix4x4 edited;
    edited.SetColumn(2, {9.f, 8.f, 7.f, 6.f});
    EXPECT_EQ(edited.GetColumn(2), Vector4(9.f, 8.f, 7.f, 6.f));
    EXPECT_EQ(edited.At(3, 2), 6.f);
    EXPECT_EQ(edited.Transpose().At(2, 3), 6.f);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::Identity());
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 point{0.3f, -2.f, 5.f};
    for (const Pose& pose : poses) {
        const Matrix4x4 trs = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        const Vector3 manual = pose.position + pose.rotation * Vector3::Scale(pose.scale, point);
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(point), manual, 1e-3f)) << pose.position;
        EXPECT_TRUE(Near(trs.MultiplyPoint(point), manual, 1e-3f)) << pose.position;
        EXPECT_TRUE(Near(trs.MultiplyVector(point), pose.rotation * Vector3::Scale(pose.scale, point), 1e-4f));
        const Matrix4x4 composed =
            Matrix4x4::Translate(pose.position) * Matrix4x4::Rotate(pose.rotation) * Matrix4x4::Scale(pose.scale);
        EXPECT_TRUE(Near(composed, trs, 1e-4f)) << pose.position;
    }
}

TEST(Matrix4x4, InverseOfTrsUndoesIt) {
    for (const Pose& pose : poses) {
        const Matrix4x4 trs = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        const Matrix4x4 inverse = trs.Inverse();
        EXPECT_TRUE(Near(inverse * trs, Matrix4x4::Identity(), 1e-4f)) << pose.position;
        EXPECT_TRUE(Near(trs * inverse, Matrix4x4::Identity(), 1e-4f)) << pose.position;
        const Vector3 point{1.f, 2.f, 3.f};
        EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(trs.MultiplyPoint3x4(point)), point, 1e-3f)) << pose.position;
        // Inverting a product reverses its order, so the translation is undone first and the scale
        // last.
        const Matrix4x4 expected = Matrix4x4::Scale({1.f / pose.scale.x, 1.f / pose.scale.y, 1.f / pose.scale.z}) *
                                   Matrix4x4::Rotate(Quaternion::Inverse(pose.rotation)) *
                                   Matrix4x4::Translate(-pose.position);
        // Undoing the scale also rescales the translation, so the tolerance follows the size of
        // the last column. For the identity pose that column is (0, 0, 0, 1), giving 1e-3 * 2.
        EXPECT_TRUE(Near(inverse, expected, 1e-3f * (1.f + expected.GetColumn(3).Magnitude())));
    }
}

TEST(Matrix4x4, InverseOfAProjectiveMatrixAndItsDeterminant) {
    Matrix4x4 general;
    // Filled column by column, this makes the bottom row (3, 1, -2, 3), so a shortcut for affine
    // matrices would give the wrong inverse.
    const float values[16] = {2.f, 0.f, 1.f, 3.f, -1.f, 4.f, 0.f, 1.f, 0.f, 2.f, 5.f, -2.f, 1.f, 1.f, 0.f, 3.f};
    for (int i = 0; i < 16; ++i)
        general.m[i] = values[i];
    EXPECT_TRUE(Near(general * general.Inverse(), Matrix4x4::Identity(), 1e-5f));
    EXPECT_TRUE(Near(general.Inverse() * general, Matrix4x4::Identity(), 1e-5f));
    EXPECT_FLOAT_EQ(general.Determinant(), general.Transpose().Determinant());
    EXPECT_NEAR(general.Inverse().Determinant() * general.Determinant(), 1.f, 1e-5f);

    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2.f, 3.f, 4.f}).Determinant(), 24.f);
    // The determinant of a TRS is the product of its scales, here -1 * 2 * 1; rotation and
    // translation do not change it.
    EXPECT_FLOAT_EQ(
        Matrix4x4::TRS({9.f, 9.f, 9.f}, Quaternion::Euler(10.f, 20.f, 30.f), {-1.f, 2.f, 1.f}).Determinant(), -2.f);
    // Tiny but honest scales are not mistaken for singular.
    EXPECT_TRUE(Near(Matrix4x4::Scale({1e-6f, 1e-6f, 1e-6f}).Inverse(), Matrix4x4::Scale({1e6f, 1e6f, 1e6f}), 1.f));
}

TEST(Matrix4x4, InverseOfASingularMatrixIsZero) {
    const Matrix4x4 flatten = Matrix4x4::Rotate(Quaternion::Euler(20.f, 40.f, 60.f)) *
                              Matrix4x4::Scale({1.f, 1.f, 0.f}) *
                              Matrix4x4::Rotate(Quaternion::Euler(-35.f, 10.f, 5.f));
    Matrix4x4 repeatedColumn = Matrix4x4::TRS({1.f, 2.f, 3.f}, Quaternion::Euler(0.f, 30.f, 0.f), Vector3::One());
    repeatedColumn.SetColumn(2, repeatedColumn.GetColumn(0) * 3.f);
    struct Case {
        const char* name;
        Matrix4x4 matrix;
    };
    const Case cases[] = {
        {"zero", Matrix4x4::Zero()},
        {"zero scale", Matrix4x4::Scale({1.f, 0.f, 1.f})},
        // Determinant is rounding noise rather than exactly zero here.
        {"flattened between rotations", flatten},
        {"dependent columns", repeatedColumn},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matrix.Inverse(), Matrix4x4::Zero()) << c.name << "\n" << c.matrix.Inverse();
}

TEST(Matrix4x4, MultiplyPointDividesByW) {
    Matrix4x4 projective;
    // With the bottom row changed to (0, 0, 1, 0), w becomes z: (2, 4, 2) turns into (2, 4, 2, 2)
    // and divides down to (1, 2, 1).
    projective.At(3, 3) = 0.f;
    projective.At(3, 2) = 1.f;
    EXPECT_TRUE(Near(projective.MultiplyPoint({2.f, 4.f, 2.f}), {1.f, 2.f, 1.f}));
    EXPECT_TRUE(Near(projective.MultiplyPoint3x4({2.f, 4.f, 2.f}), {2.f, 4.f, 2.f}));
    EXPECT_TRUE(Near(projective * Vector4(2.f, 4.f, 2.f, 1.f), {2.f, 4.f, 2.f, 2.f}));
}

TEST(Matrix4x4, OrthoMapsTheViewBoxOntoClipSpace) {
    // The near and far distances lie along negative z, so -0.3 maps to -1 and -1000 to +1; -500.15
    // is halfway and maps to 0.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-960.f, 960.f, -600.f, 600.f, 0.3f, 1000.f);
    EXPECT_TRUE(Near(ortho.MultiplyPoint({-960.f, -600.f, -0.3f}), {-1.f, -1.f, -1.f}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({960.f, 600.f, -1000.f}), {1.f, 1.f, 1.f}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({480.f, -150.f, -500.15f}), {0.5f, -0.25f, 0.f}));
    EXPECT_TRUE(
        Near(Matrix4x4::Ortho(2.f, 4.f, 10.f, 20.f, -1.f, 1.f).MultiplyPoint({3.f, 15.f, 0.f}), Vector3::Zero()));
    // Equal bottom and top leave no height to divide by, and the answer is the zero matrix.
    EXPECT_EQ(Matrix4x4::Ortho(-1.f, 1.f, 0.f, 0.f, 0.3f, 1000.f), Matrix4x4::Zero());
}

} // namespace
} // namespace engine
