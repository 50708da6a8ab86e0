#pragma once

// Tolerant comparisons of vectors, rotations and transforms for the tests.

#include "engine/animation/Xform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex
{
namespace animation_test
{
inline ::testing::AssertionResult Near(const float4& a, const float4& b, float tolerance, int lanes = 4)
{
    for (int i = 0; i < lanes; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tolerance))
            return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs ("
                                                 << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
    return ::testing::AssertionSuccess();
}

// Equal rotations: q or -q.
inline ::testing::AssertionResult SameRotation(const float4& a, const float4& b, float tolerance)
{
    return Dot4(a, b) < 0.0f ? Near(a, -b, tolerance) : Near(a, b, tolerance);
}

inline ::testing::AssertionResult NearXform(const xform& a, const xform& b, float tolerance)
{
    if (!Near(a.t, b.t, tolerance, 3))
        return Near(a.t, b.t, tolerance, 3) << " in t";
    if (!SameRotation(a.q, b.q, tolerance))
        return SameRotation(a.q, b.q, tolerance) << " in q";
    return Near(a.s, b.s, tolerance, 3);
}

inline float4 AxisAngleQ(float x, float y, float z, float angle)
{
    return QuatAxisAngle(Normalize3({x, y, z, 0.0f}), angle);
}

} // namespace animation_test
} // namespace Orvex
