/*
 * Header-only quaternion and finiteness helpers with no shared state; the rotation helpers expect
 * unit quaternions and orthonormal axes, and do not check for them.
 */
#pragma once

// Small quaternion helpers of the physics step.

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"

#include <cmath>

namespace Orvex
{
// Equals the inverse only for a unit quaternion.
inline Quaternionf ConjugateOf(const Quaternionf& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

inline Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
{
    // A q that is not unit length would also scale v, by its squared length.
    const Quaternionf p = q * Quaternionf(v.x, v.y, v.z, 0.0f) * ConjugateOf(q);
    return {p.x, p.y, p.z};
}

inline bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFinite(const Quaternionf& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The unit rotation whose matrix has the given orthonormal columns.
inline Quaternionf QuaternionFromColumns(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    Quaternionf q;
    const float trace = x.x + y.y + z.z;
    // Each branch solves first for a component that is large in its case, which keeps the square
    // root and the divisor away from zero. A half turn about x has trace -1 and takes the x
    // branch: s = 4, giving (1, 0, 0, 0).
    if (trace > 0.0f)
    {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(y.z - z.y) * s, (z.x - x.z) * s, (x.y - y.x) * s, 0.25f / s};
    }
    else if (x.x > y.y && x.x > z.z)
    {
        const float s = 2.0f * std::sqrt(1.0f + x.x - y.y - z.z);
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    }
    else if (y.y > z.z)
    {
        const float s = 2.0f * std::sqrt(1.0f + y.y - x.x - z.z);
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    }
    else
    {
        const float s = 2.0f * std::sqrt(1.0f + z.z - x.x - y.y);
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    const float length = std::sqrt(Dot(q, q));
    // Removes the drift left by columns that are not quite orthonormal.
    return length > 0.0f ? Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length) : Quaternionf();
}

} // namespace Orvex
