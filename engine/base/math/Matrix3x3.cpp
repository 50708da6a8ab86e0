#include "engine/base/math/Matrix3x3.h"

#include "engine/base/math/Matrix4x4.h"

#include <cmath>
#include <utility>

namespace Orvex
{
Matrix3x3f& Matrix3x3f::SetFromMatrix4x4(const Matrix4x4f& m)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    return SetScale(Vector3f(1.0f, 1.0f, 1.0f));
}

Matrix3x3f& Matrix3x3f::SetRows(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    const Vector3f* rows[3] = {&a, &b, &c};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            Get(r, col) = (*rows[r])[col];
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& s)
{
    for (float& f : m_Data)
        f = 0.0f;
    Get(0, 0) = s.x;
    Get(1, 1) = s.y;
    Get(2, 2) = s.z;
    return *this;
}

bool Matrix3x3f::Invert()
{
    // Through the 4x4 inverse: on failure it leaves zeros, and so do we.
    Matrix4x4f m;
    m.SetFromMatrix3x3(*this);
    bool ok = Matrix4x4f::InvertFull(m, m);
    SetFromMatrix4x4(m);
    return ok;
}

bool Matrix3x3f::InvertTranspose()
{
    bool ok = Invert();
    Transpose();
    return ok;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

void Matrix3x3f::operator*=(const Matrix3x3f& rhs)
{
    for (int i = 0; i < 3; ++i)
    {
        float row[3] = {Get(i, 0), Get(i, 1), Get(i, 2)};
        for (int c = 0; c < 3; ++c)
            Get(i, c) = (row[0] * rhs.Get(0, c) + row[1] * rhs.Get(1, c)) + row[2] * rhs.Get(2, c);
    }
}

Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float angle)
{
    float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    float x = axis.x, y = axis.y, z = axis.z;
    Get(0, 0) = c + t * x * x;
    Get(1, 1) = c + t * y * y;
    Get(2, 2) = c + t * z * z;
    Get(1, 0) = t * x * y + s * z;
    Get(0, 1) = t * x * y - s * z;
    Get(2, 0) = t * x * z - s * y;
    Get(0, 2) = t * x * z + s * y;
    Get(2, 1) = t * y * z + s * x;
    Get(1, 2) = t * y * z - s * x;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& f, const Vector3f& g)
{
    float e = Dot(f, g);
    if (static_cast<double>(e) > 0.999999)
        return SetIdentity();

    if (static_cast<double>(e) < -0.999999)
    {
        // Opposite directions: a half turn about an axis perpendicular to f.
        Vector3f u =
            static_cast<double>(f.y * f.y + f.z * f.z) >= 1e-6 ? Vector3f(0.0f, f.z, -f.y) : Vector3f(-f.z, 0.0f, f.x);
        u = Normalize(u);
        Vector3f w = Cross(u, f);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                Get(r, c) = w[r] * w[c] - f[r] * f[c] - u[r] * u[c];
        return *this;
    }

    Vector3f v = Cross(f, g);
    float h = (1.0f - e) / Dot(v, v);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Get(r, c) = h * v[r] * v[c] + (r == c ? e : 0.0f);
    Get(0, 1) -= v.z;
    Get(0, 2) += v.y;
    Get(1, 0) += v.z;
    Get(1, 2) -= v.x;
    Get(2, 0) -= v.y;
    Get(2, 1) += v.x;
    return *this;
}

} // namespace Orvex
