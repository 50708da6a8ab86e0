/*
 * Builds the binary operators on the compound assignments: the left operand comes in by value, is
 * changed and returned, so the caller's vector stays as it was. Lengths go through Dot in the same
 * way.
 */
#pragma once

// Two-component float vector: points and directions of the 2D systems
// (2D physics, sprites, canvas layout). Plain value type.

#include <cmath>

namespace Orvex
{
struct Vector2f
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2f() = default;
    constexpr Vector2f(float x_, float y_) : x(x_), y(y_) {}

    // Relies on y lying directly after x; i must be 0 or 1 and is not checked.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector2f& operator+=(const Vector2f& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2f& operator-=(const Vector2f& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vector2f& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, without a tolerance; a vector holding NaN is unequal even to itself.
    bool operator==(const Vector2f&) const = default;
};

inline Vector2f operator+(Vector2f a, const Vector2f& b)
{
    return a += b;
}

inline Vector2f operator-(Vector2f a, const Vector2f& b)
{
    return a -= b;
}

inline Vector2f operator-(const Vector2f& a)
{
    return {-a.x, -a.y};
}

inline Vector2f operator*(Vector2f a, float s)
{
    return a *= s;
}

inline Vector2f operator*(float s, Vector2f a)
{
    return a *= s;
}

inline float Dot(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.x + a.y * b.y;
}

// z of the 3D cross product of (a, 0) and (b, 0).
inline float Cross(const Vector2f& a, const Vector2f& b)
{
    // Positive when b lies counter-clockwise from a, with y up: (1, 0) and (0, 1) give 1, swapped
    // they give -1.
    return a.x * b.y - a.y * b.x;
}

inline float SqrMagnitude(const Vector2f& v)
{
    return Dot(v, v);
}

// The squares can overflow first: a component of 1e20 gives infinity.
inline float Magnitude(const Vector2f& v)
{
    return std::sqrt(SqrMagnitude(v));
}

inline bool IsFinite(const Vector2f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace Orvex
