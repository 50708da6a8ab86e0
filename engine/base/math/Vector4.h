/*
 * Extends the by-value operator scheme of the smaller vectors to four floats, and adds raw pointer
 * access for code that wants a plain float array. The arithmetic treats w like the other
 * components.
 */
#pragma once

#include "engine/base/math/Vector3.h"

namespace Orvex
{
// Four floats: homogeneous points and packed shader vectors.
struct Vector4f
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4f() = default;
    constexpr Vector4f(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // With w_ = 1 a 4x4 matrix applies its translation to v, with w_ = 0 it does not.
    constexpr Vector4f(const Vector3f& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    // Points into this object, so it is valid only as long as the vector lives.
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    Vector4f& operator+=(const Vector4f& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    Vector4f& operator-=(const Vector4f& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    Vector4f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    bool operator==(const Vector4f&) const = default;
};

// Rules out padding, so an array of these is a gapless run of floats.
static_assert(sizeof(Vector4f) == 16);

inline Vector4f operator+(Vector4f a, const Vector4f& b)
{
    return a += b;
}
inline Vector4f operator-(Vector4f a, const Vector4f& b)
{
    return a -= b;
}
inline Vector4f operator*(Vector4f a, float s)
{
    return a *= s;
}
inline Vector4f operator*(float s, Vector4f a)
{
    return a *= s;
}

inline float Dot(const Vector4f& a, const Vector4f& b)
{
    // Sums in two pairs, unlike the running sum for Vector3f, so rounding can differ even when
    // both w are 0.
    return (a.x * b.x + a.y * b.y) + (a.z * b.z + a.w * b.w);
}

} // namespace Orvex
