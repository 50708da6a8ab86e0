#pragma once

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"

#include <cstdint>

namespace Orvex
{
struct Matrix3x3f;

// 4x4 float matrix, column-major: row r, column c is at index 4c + r.
// Columns 0-2 are the x, y and z axes, column 3 the translation.
struct alignas(16) Matrix4x4f
{
    float m_Data[16];

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    float Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetTranslate(const Vector3f& t);
    Matrix4x4f& SetScale(const Vector3f& s);
    Matrix4x4f& Scale(const Vector3f& s);          // this * diag(s, 1)
    Matrix4x4f& Translate(const Vector3f& t);      // this * translation(t)
    Matrix4x4f& operator*=(const Matrix4x4f& rhs); // rhs may be this
    Matrix4x4f& SetRowBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetPositionAndBasis(const Vector3f& p, const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetFromMatrix3x3(const Matrix3x3f& m);
    Matrix4x4f& Assign(const Matrix4x4f& src);
    Matrix4x4f& Transpose();

    // By the upper 3x3 (a direction), or 3x4 (a point: plus the translation).
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return {(Get(0, 0) * v.x + Get(0, 1) * v.y) + Get(0, 2) * v.z,
                (Get(1, 0) * v.x + Get(1, 1) * v.y) + Get(1, 2) * v.z,
                (Get(2, 0) * v.x + Get(2, 1) * v.y) + Get(2, 2) * v.z};
    }
    Vector3f MultiplyPoint3(const Vector3f& p) const
    {
        return MultiplyVector3(p) + Vector3f(Get(0, 3), Get(1, 3), Get(2, 3));
    }

    void SetTR(const Vector3f& p, const Quaternionf& q);
    void SetTRS(const Vector3f& p, const Quaternionf& q, const Vector3f& s);
    // Inverse of SetTR for a unit quaternion.
    void SetTRInverse(const Vector3f& p, const Quaternionf& q);

    // Projections. Degenerate parameters give infinities or NaN, unchecked.
    // Note the frustum takes top before bottom, the ortho bottom before top.
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float nearPlane, float farPlane);
    Matrix4x4f& SetPerspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float nearPlane, float farPlane);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    // Gauss-Jordan with partial pivoting; out may be in. On a singular input
    // out is all zeros and the result false.
    static bool InvertFull(const Matrix4x4f& in, Matrix4x4f& out);
    // Inverse of the affine part (row 3 ignored); out must differ from in.
    static bool InvertAffine(const Matrix4x4f& in, Matrix4x4f& out);
};

static_assert(sizeof(Matrix4x4f) == 64);

inline Matrix4x4f operator*(Matrix4x4f a, const Matrix4x4f& b)
{
    return a *= b;
}

enum ScaleKind
{
    NoScale = 0,
    UniformScale = 1,
    NonUniformScale = 2,
};

// out = a * b for affine matrices (row 3 never read); out distinct from a and b.
void AffineProduct3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);

ScaleKind ClassifyScale(const Matrix4x4f& m, float& uniformScale, float epsilon);
bool MatricesNearlyEqual(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon);

// Batch transforms by the upper 3x3 (vectors) or 3x4 (points). Nothing is
// written for count < 1; in and out may be the same array.
void TransformVectors3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int32_t count);
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int32_t count);
void TransformVectors3x3Strided(const Matrix4x4f& m, const void* in, int32_t inStride, void* out, int32_t outStride,
                                int32_t count);
void TransformPoints3x4Strided(const Matrix4x4f& m, const void* in, int32_t inStride, void* out, int32_t outStride,
                               int32_t count);

} // namespace Orvex
