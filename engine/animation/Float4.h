#pragma once

// Four-lane single-precision vectors and quaternions of the animation
// runtime. Reciprocals and reciprocal square roots are the hardware estimate
// refined by two Newton steps, so every platform rounds them the same way;
// results match 1/x and 1/sqrt(x) to single precision, not to the last bit.

#include <cstdint>
#include <xmmintrin.h>

namespace Orvex
{
struct alignas(16) float4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const char* GetTypeString() { return "float4"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(x, "x");
        v.Field(y, "y");
        v.Field(z, "z");
        v.Field(w, "w");
    }

    constexpr float4() = default;
    constexpr float4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit constexpr float4(float s) : x(s), y(s), z(s), w(s) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    bool operator==(const float4&) const = default;
};

inline __m128 Load(const float4& v)
{
    return _mm_load_ps(&v.x);
}
inline float4 Store(__m128 m)
{
    float4 v;
    _mm_store_ps(&v.x, m);
    return v;
}

inline float4 operator+(const float4& a, const float4& b)
{
    return Store(_mm_add_ps(Load(a), Load(b)));
}
inline float4 operator-(const float4& a, const float4& b)
{
    return Store(_mm_sub_ps(Load(a), Load(b)));
}
inline float4 operator*(const float4& a, const float4& b)
{
    return Store(_mm_mul_ps(Load(a), Load(b)));
}
inline float4 operator*(const float4& a, float s)
{
    return Store(_mm_mul_ps(Load(a), _mm_set1_ps(s)));
}
inline float4 operator-(const float4& a)
{
    return {-a.x, -a.y, -a.z, -a.w};
}
inline float4& operator+=(float4& a, const float4& b)
{
    return a = a + b;
}
inline float4& operator-=(float4& a, const float4& b)
{
    return a = a - b;
}

// Refined reciprocal: estimate and first step clamped to the finite range;
// a zero lane gives an infinity.
float4 Rcp(const float4& v);
float Rcp(float f);
// Refined reciprocal square root (two Newton steps); zero gives a non-finite value.
float4 Rsqrt(const float4& v);
float Rsqrt(float f);

inline float Dot3(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Dot4(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
inline float4 Cross(const float4& a, const float4& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
// Length of the xyz part; a zero vector has length 0.
float Length3(const float4& v);
// The xyz part scaled to unit length; a zero vector stays zero (w is 0).
float4 Normalize3(const float4& v);

// Quaternions (x, y, z, w) with the Hamilton product; q1 * q2 rotates by q2 first.
inline constexpr float4 kQuatIdentity{0.0f, 0.0f, 0.0f, 1.0f};
float4 QuatMul(const float4& a, const float4& b);
inline float4 QuatConj(const float4& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}
// q scaled by its refined reciprocal length; a zero quaternion is not guarded.
float4 QuatNormalize(const float4& q);
// v' = q v q* for a unit q (xyz of v; w of the result 0).
float4 QuatRotate(const float4& q, const float4& v);
// Rotation of angle radians about a unit axis.
float4 QuatAxisAngle(const float4& axis, float angle);
// Shortest rotation taking direction a to direction b (both normalised first).
// A zero direction gives the identity; opposite directions turn half way about
// an axis orthogonal to a.
float4 QuatFromTo(const float4& a, const float4& b);
// Sign-aligned linear blend of two unit quaternions, normalised.
float4 QuatNlerp(const float4& a, const float4& b, float t);
// Unit quaternion of a rotation matrix given by its three columns.
float4 QuatFromAxes(const float4& x, const float4& y, const float4& z);

// sign(a) as -1, 0 or +1.
inline float Sign(float a)
{
    return a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f);
}
inline float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace Orvex
