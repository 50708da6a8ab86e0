#pragma once

// Box arithmetic shared by renderers, culling and light code: the min-max
// form with its empty value, transforms of centre-extent boxes by matrices,
// and the plane and overlap tests culling runs per renderer. No state.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Plane.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/geometry/AABB.h"

#include <cstdint>

namespace Orvex
{
struct BoxMinMax
{
    Vector3f min;
    Vector3f max;

    // min +infinity, max -infinity.
    static BoxMinMax Empty();
    // Empty when min is all +infinity or max is all -infinity.
    bool IsEmpty() const;
    void Encapsulate(const Vector3f& point);
    // Corners 0-3 the z = min face counter-clockwise from +z, then 4-7 at z = max.
    void GetCorners(Vector3f out[8]) const;
    AABB ToAABB() const;
};

BoxMinMax ToMinMax(const AABB& box);
// Union of a and b; either may be empty.
BoxMinMax CombineBoxes(const BoxMinMax& a, const BoxMinMax& b);
// Grows the box to hold the point.
void EncapsulateAABB(AABB& box, const Vector3f& point);

// Centre as a point through the upper 3x4 part, extents through its absolute 3x3 part.
AABB TransformAABB(const AABB& box, const Matrix4x4f& matrix);
// Through the eight transformed corners.
AABB TransformAABBSlow(const AABB& box, const Matrix4x4f& matrix);

// The box rotated by the quaternion, then moved by the position; and the inverse of that.
AABB TransformAABBPosRot(const AABB& box, const Vector3f& position, const Quaternionf& rotation);
AABB InverseTransformAABBPosRot(const AABB& box, const Vector3f& position, const Quaternionf& rotation);
// False as soon as the box lies entirely behind one of the planes.
bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count);
// Writes the indices of the boxes that IntersectAABBPlanes keeps, in order, and returns how
// many; inside needs room for count. Each plane's absolute normal is taken once for the
// whole array, and a box is tested against four planes at a time.
int CullAABBsByPlanes(const AABB* boxes, int count, const Plane* planes, int planeCount, int* inside);
// The six planes of a frustum.
bool IntersectAABBFrustum(const AABB& box, const Plane* planes);
// The sphere's centre lies strictly nearer the box than its radius.
bool IntersectAABBSphere(const AABB& box, const Vector3f& center, float radius);
// Only the planes whose bit is set in the mask.
bool IntersectAABBPlaneMask(const AABB& box, const Plane* planes, uint32_t mask);
// Strict overlap on every axis; the inclusive form lets touching boxes overlap.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);

} // namespace Orvex
