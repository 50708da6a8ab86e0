/*
 * Computes the bounds of a segment list and tests one segment's box against an array of boxes,
 * stopping at the first overlap.
 */
#include "engine/base/math/geometry/SegmentBoxQueries.h"

#include "engine/base/math/geometry/BoxMath.h"

#include <cmath>
#include <limits>

namespace Orvex
{
MinMaxAABB ComputeSegmentListBounds(const std::vector<RaycastSegment>& segments)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Starting inverted lets the first point set both sides; an empty list returns this inverted
    // box.
    MinMaxAABB box{Vector3f(kInfinity, kInfinity, kInfinity), Vector3f(-kInfinity, -kInfinity, -kInfinity)};
    for (const RaycastSegment& segment : segments)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            for (float c : {segment.start[axis], segment.end[axis]})
            {
                if (box.max[axis] < c)
                    box.max[axis] = c;
                if (c < box.min[axis])
                    box.min[axis] = c;
            }
        }
    }
    return box;
}

bool SegmentOverlapsAnyBox(const RaycastSegment& segment, const AABB* boxes, std::uint32_t count)
{
    AABB box;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A segment from 6 to 2 has half = -2, giving centre 4 and extent 2. The box is tested,
        // not the line, so a diagonal segment can match a box it misses.
        const float half = (segment.end[axis] - segment.start[axis]) * 0.5f;
        box.m_Center[axis] = segment.start[axis] + half;
        box.m_Extent[axis] = half < 0 ? -half : half;
    }
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (IntersectAABBAABBInclusive(box, boxes[i]))
            return true;
    }
    return false;
}

} // namespace Orvex
