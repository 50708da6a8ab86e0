#pragma once

#include "engine/base/math/Vector3.h"

namespace Orvex
{
struct Matrix4x4f;

// 3x3 float matrix, column-major: row r, column c is at index 3c + r.
struct Matrix3x3f
{
    float m_Data[9];

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    float Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }

    Matrix3x3f& SetFromMatrix4x4(const Matrix4x4f& m);
    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetRows(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix3x3f& SetScale(const Vector3f& s);
    // Both leave the matrix all zeros and return false when it is singular.
    bool Invert();
    bool InvertTranspose();
    Matrix3x3f& Transpose();
    void operator*=(const Matrix3x3f& rhs); // rhs must be another matrix
    Matrix3x3f& SetAxisAngle(const Vector3f& axis, float angle);
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return {(Get(0, 0) * v.x + Get(0, 1) * v.y) + Get(0, 2) * v.z,
                (Get(1, 0) * v.x + Get(1, 1) * v.y) + Get(1, 2) * v.z,
                (Get(2, 0) * v.x + Get(2, 1) * v.y) + Get(2, 2) * v.z};
    }
};

static_assert(sizeof(Matrix3x3f) == 36);

} // namespace Orvex
