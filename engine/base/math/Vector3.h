/*
 * Supplies three-component float arithmetic, with the binary operators working on a by-value copy
 * through the compound assignments. Magnitude and Normalize both rest on Dot, so its rounding and
 * overflow carry over to them.
 */
#pragma once

#include <cmath>

namespace Orvex
{
struct Vector3f
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3f() = default;
    constexpr Vector3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // Indexes from x across the adjacent members; i must be 0 to 2 and is not checked.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector3f& operator+=(const Vector3f& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3f& operator-=(const Vector3f& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3f& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    bool operator==(const Vector3f&) const = default;
};

inline Vector3f operator+(Vector3f a, const Vector3f& b)
{
    return a += b;
}
inline Vector3f operator-(Vector3f a, const Vector3f& b)
{
    return a -= b;
}
inline Vector3f operator-(const Vector3f& a)
{
    return {-a.x, -a.y, -a.z};
}
inline Vector3f operator*(Vector3f a, float s)
{
    return a *= s;
}
inline Vector3f operator*(float s, Vector3f a)
{
    return a *= s;
}
inline Vector3f operator/(Vector3f a, float s)
{
    return a /= s;
}

inline float Dot(const Vector3f& a, const Vector3f& b)
{
    // The brackets spell out the left-to-right sum, and regrouping it could change the last bits.
    return (a.x * b.x + a.y * b.y) + a.z * b.z;
}
inline float SqrMagnitude(const Vector3f& v)
{
    return Dot(v, v);
}
inline float Magnitude(const Vector3f& v)
{
    return std::sqrt(SqrMagnitude(v));
}
// (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). v must not be zero, as 0 / 0 would make each
// component NaN.
inline Vector3f Normalize(const Vector3f& v)
{
    return v / Magnitude(v);
}

// Perpendicular to both inputs, and zero when they are parallel; swapping a and b flips the sign.
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace Orvex
