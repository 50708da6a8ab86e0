#pragma once

// Axis-aligned boxes given by centre and half-size, with the two queries
// that sphere tests and exact box transforms are built on.

#include "engine/base/math/Vector3.h"

namespace Orvex
{
struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent; // half the size along each axis, never negative

    AABB() = default;
    AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}
};

// Squared distance from the point to the nearest point of the box; 0 inside and on the surface.
// A sphere overlaps the box when this is below its squared radius.
inline float SqrDistancePointAABB(const Vector3f& point, const AABB& box)
{
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float d = point[axis] - box.m_Center[axis];
        const float e = box.m_Extent[axis];
        if (d < -e)
            sum += (d + e) * (d + e);
        else if (d > e)
            sum += (d - e) * (d - e);
    }
    return sum;
}

// Corner i takes +extent on x, y, z where bits 0, 1, 2 of i are set: corner 0 is the minimum, 7 the maximum.
inline void GetAABBCorners(const AABB& box, Vector3f out[8])
{
    for (int i = 0; i < 8; ++i)
    {
        for (int axis = 0; axis < 3; ++axis)
            out[i][axis] = box.m_Center[axis] + ((i >> axis) & 1 ? box.m_Extent[axis] : -box.m_Extent[axis]);
    }
}

} // namespace Orvex
