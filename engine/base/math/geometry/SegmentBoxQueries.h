#pragma once

// The two geometry routines of the batch raycast: the bounds of a list of
// segments, and whether a segment's box overlaps any of a set of boxes.

#include "engine/base/math/geometry/AABB.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
// One segment of a batch raycast: the leading word is the caller's, then the
// start and the end point.
struct RaycastSegment
{
    std::uint32_t userWord = 0;
    Vector3f start;
    Vector3f end;
};
struct MinMaxAABB
{
    Vector3f min;
    Vector3f max;
};
MinMaxAABB ComputeSegmentListBounds(const std::vector<RaycastSegment>& segments);
bool SegmentOverlapsAnyBox(const RaycastSegment& segment, const AABB* boxes, std::uint32_t count);
} // namespace Orvex
