/*
 * Converts boxes between min-max and centre-extent form, moves them by matrices or rotations, and
 * tests them against planes, boxes and spheres. The min-max form has an empty value made of
 * infinities, from which unions and corner sweeps start. Transforms give the axis-aligned box
 * around the moved box, so it can grow. Plane tests compare the centre's distance with the box's
 * reach along the normal; CullAABBsByPlanes does the same four planes at a time and must agree
 * with the single-box test.
 */
#include "engine/base/math/geometry/BoxMath.h"

#include "engine/base/math/Matrix3x3.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/base/math/Simd.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool AllEqual(const Vector3f& v, float value)
{
    return v.x == value && v.y == value && v.z == value;
}
} // namespace

BoxMinMax BoxMinMax::Empty()
{
    // Inverted infinities make the first Encapsulate take the point as both min and max, with no
    // special case.
    return {Vector3f(kInfinity, kInfinity, kInfinity), Vector3f(-kInfinity, -kInfinity, -kInfinity)};
}

bool BoxMinMax::IsEmpty() const
{
    return AllEqual(min, kInfinity) || AllEqual(max, -kInfinity);
}

void BoxMinMax::Encapsulate(const Vector3f& point)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        min[axis] = std::min(min[axis], point[axis]);
        max[axis] = std::max(max[axis], point[axis]);
    }
}

void BoxMinMax::GetCorners(Vector3f out[8]) const
{
    // This order goes round the face, unlike GetAABBCorners, which counts in bits: corner 2 is
    // (max, max, min) here but (min, max, min) there.
    out[0] = Vector3f(min.x, min.y, min.z);
    out[1] = Vector3f(max.x, min.y, min.z);
    out[2] = Vector3f(max.x, max.y, min.z);
    out[3] = Vector3f(min.x, max.y, min.z);
    out[4] = Vector3f(min.x, min.y, max.z);
    out[5] = Vector3f(max.x, min.y, max.z);
    out[6] = Vector3f(max.x, max.y, max.z);
    out[7] = Vector3f(min.x, max.y, max.z);
}

AABB BoxMinMax::ToAABB() const
{
    AABB box;
    // Expects a box that is not empty: infinity plus -infinity would make the centre NaN.
    for (int axis = 0; axis < 3; ++axis)
    {
        box.m_Center[axis] = (min[axis] + max[axis]) * 0.5f;
        box.m_Extent[axis] = (max[axis] - min[axis]) * 0.5f;
    }
    return box;
}

BoxMinMax ToMinMax(const AABB& box)
{
    BoxMinMax result;
    for (int axis = 0; axis < 3; ++axis)
    {
        result.min[axis] = box.m_Center[axis] - box.m_Extent[axis];
        result.max[axis] = box.m_Center[axis] + box.m_Extent[axis];
    }
    return result;
}

BoxMinMax CombineBoxes(const BoxMinMax& a, const BoxMinMax& b)
{
    BoxMinMax result = BoxMinMax::Empty();
    if (!a.IsEmpty())
        result = a;
    if (!b.IsEmpty())
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            // Looking at both ends of b accepts a box whose min and max are swapped: 5 to 2 joined
            // to an empty a gives 2 to 5. a is taken as it stands.
            result.min[axis] = std::min({result.min[axis], b.max[axis], b.min[axis]});
            result.max[axis] = std::max({result.max[axis], b.max[axis], b.min[axis]});
        }
    }
    return result;
}

void EncapsulateAABB(AABB& box, const Vector3f& point)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        // Both ends are worked out before centre and extent are overwritten. Centre 0, extent 1
        // and point 3 give -1 to 3, so centre 1, extent 2.
        const float lo = std::min(point[axis], box.m_Center[axis] - box.m_Extent[axis]);
        const float hi = std::max(point[axis], box.m_Center[axis] + box.m_Extent[axis]);
        box.m_Center[axis] = (lo + hi) * 0.5f;
        box.m_Extent[axis] = (hi - lo) * 0.5f;
    }
}

AABB TransformAABB(const AABB& box, const Matrix4x4f& m)
{
    AABB result;
    result.m_Center = m.MultiplyPoint3(box.m_Center);
    for (int row = 0; row < 3; ++row)
    {
        // The absolute values pick, for this row, the corner that reaches farthest. A box with
        // extents 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 on x. There is no
        // divide by w, so the matrix has to be affine.
        result.m_Extent[row] = std::fabs(m.Get(row, 0) * box.m_Extent.x) + std::fabs(m.Get(row, 1) * box.m_Extent.y) +
                               std::fabs(m.Get(row, 2) * box.m_Extent.z);
    }
    return result;
}

AABB TransformAABBSlow(const AABB& box, const Matrix4x4f& m)
{
    Vector3f corners[8];
    GetAABBCorners(box, corners);
    BoxMinMax bounds = BoxMinMax::Empty();
    for (const Vector3f& corner : corners)
        bounds.Encapsulate(m.MultiplyPoint3(corner));
    return bounds.ToAABB();
}

namespace
{
// radius is how far the box reaches along the normal, so the sum belongs to its foremost corner.
// For normal (1, 0, 0) and distance 0, centre x = -2 with extent 1 gives -1, behind; with extent 2
// it gives 0, which touches and is kept. The normal need not be unit length, as both terms scale
// alike.
bool BehindPlane(const AABB& box, const Plane& plane)
{
    const Vector3f& n = plane.normal;
    const float distance = n.x * box.m_Center.x + n.y * box.m_Center.y + n.z * box.m_Center.z + plane.distance;
    const float radius =
        std::fabs(n.x) * box.m_Extent.x + std::fabs(n.y) * box.m_Extent.y + std::fabs(n.z) * box.m_Extent.z;
    return distance + radius < 0.0f;
}
} // namespace

bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count)
{
    // A box outside the volume but not wholly behind a single plane still passes, so true means
    // "may intersect". No planes also gives true.
    for (int i = 0; i < count; ++i)
    {
        if (BehindPlane(box, planes[i]))
            return false;
    }
    return true;
}

int CullAABBsByPlanes(const AABB* boxes, int count, const Plane* planes, int planeCount, int* inside)
{
    constexpr int kMaxGroups = 3;
    int kept = 0;
    if (planeCount > kMaxGroups * 4)
    {
        for (int k = 0; k < count; ++k)
        {
            if (IntersectAABBPlanes(boxes[k], planes, planeCount))
                inside[kept++] = k;
        }
        return kept;
    }
    // Four planes a lane each; the spare lanes hold a plane through the origin with no normal,
    // which nothing lies behind. Sums run in the same order as the single-box test, so a box
    // touching a plane gets the same answer.
    struct PlaneGroup
    {
        simd::float4 nx, ny, nz, d, ax, ay, az;
    };
    PlaneGroup groups[kMaxGroups];
    // Rounds up: 6 planes make 2 groups, the second with two spare lanes. No planes make no group,
    // and the boxes are then kept, as in the single-box test.
    const int groupCount = (planeCount + 3) / 4;
    for (int g = 0; g < groupCount; ++g)
    {
        alignas(16) float lanes[7][4] = {};
        for (int l = 0; l < 4 && g * 4 + l < planeCount; ++l)
        {
            const Plane& plane = planes[g * 4 + l];
            lanes[0][l] = plane.normal.x;
            lanes[1][l] = plane.normal.y;
            lanes[2][l] = plane.normal.z;
            lanes[3][l] = plane.distance;
            lanes[4][l] = std::fabs(plane.normal.x);
            lanes[5][l] = std::fabs(plane.normal.y);
            lanes[6][l] = std::fabs(plane.normal.z);
        }
        groups[g] = {simd::Load4(lanes[0]), simd::Load4(lanes[1]), simd::Load4(lanes[2]), simd::Load4(lanes[3]),
                     simd::Load4(lanes[4]), simd::Load4(lanes[5]), simd::Load4(lanes[6])};
    }
    const simd::float4 zero = _mm_setzero_ps();
    for (int k = 0; k < count; ++k)
    {
        const Vector3f& c = boxes[k].m_Center;
        const Vector3f& e = boxes[k].m_Extent;
        const simd::float4 cx = simd::Splat(c.x), cy = simd::Splat(c.y), cz = simd::Splat(c.z);
        const simd::float4 ex = simd::Splat(e.x), ey = simd::Splat(e.y), ez = simd::Splat(e.z);
        simd::float4 behind = zero;
        for (int g = 0; g < groupCount; ++g)
        {
            const PlaneGroup& p = groups[g];
            const simd::float4 distance =
                simd::Add(simd::Add(simd::Add(simd::Mul(p.nx, cx), simd::Mul(p.ny, cy)), simd::Mul(p.nz, cz)), p.d);
            const simd::float4 radius =
                simd::Add(simd::Add(simd::Mul(p.ax, ex), simd::Mul(p.ay, ey)), simd::Mul(p.az, ez));
            // A lane turns to all ones when its plane has the box behind it; OR gathers the groups
            // so that one movemask decides.
            behind = _mm_or_ps(behind, _mm_cmplt_ps(simd::Add(distance, radius), zero));
        }
        // Written always, kept only when in front of every plane.
        inside[kept] = k;
        // Advancing without a branch lets the next box overwrite a rejected index. kept never
        // exceeds k, so the write stays within count entries, though one stale index may remain
        // after the returned ones.
        kept += _mm_movemask_ps(behind) == 0 ? 1 : 0;
    }
    return kept;
}

bool IntersectAABBPlaneMask(const AABB& box, const Plane* planes, uint32_t mask)
{
    // Stops after the highest set bit, so planes beyond it are not read: mask 4 ends after i = 2,
    // and mask 0 returns true at once.
    for (int i = 0; i < 32 && (uint64_t(1) << i) <= mask; ++i)
    {
        if ((mask & (1u << i)) != 0 && BehindPlane(box, planes[i]))
            return false;
    }
    return true;
}

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        // The negated comparison makes a NaN count as no overlap. Two boxes flat on the same axis
        // fail here even when they coincide, since 0 < 0 is false.
        if (!(std::fabs(a.m_Center[axis] - b.m_Center[axis]) < a.m_Extent[axis] + b.m_Extent[axis]))
            return false;
    }
    return true;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!(std::fabs(a.m_Center[axis] - b.m_Center[axis]) <= a.m_Extent[axis] + b.m_Extent[axis]))
            return false;
    }
    return true;
}

namespace
{
// Centre through R then moved; extents through the absolute values of R.
AABB RotateAABB(const Vector3f& center, const Vector3f& extent, const Quaternionf& rotation, const Vector3f& move)
{
    Matrix3x3f r;
    QuaternionToMatrix3x3(rotation, r);
    Vector3f newExtent;
    for (int i = 0; i < 3; ++i)
        newExtent[i] = std::abs(r.Get(i, 0) * extent.x) + std::abs(r.Get(i, 1) * extent.y) +
                       std::abs(r.Get(i, 2) * extent.z);
    return AABB(r.MultiplyVector3(center) + move, newExtent);
}
} // namespace

AABB TransformAABBPosRot(const AABB& box, const Vector3f& position, const Quaternionf& rotation)
{
    return RotateAABB(box.m_Center, box.m_Extent, rotation, position);
}

// Undoes the move before the rotation, and takes the conjugate as the inverse, which needs a unit
// quaternion. It does not restore a turned box: extents of 1 taken 45 degrees about z and back
// become 1.414, then 2 on x and y.
AABB InverseTransformAABBPosRot(const AABB& box, const Vector3f& position, const Quaternionf& rotation)
{
    const Quaternionf conjugate{-rotation.x, -rotation.y, -rotation.z, rotation.w};
    return RotateAABB(box.m_Center - position, box.m_Extent, conjugate, Vector3f(0, 0, 0));
}

bool IntersectAABBFrustum(const AABB& box, const Plane* planes)
{
    return IntersectAABBPlanes(box, planes, 6);
}

bool IntersectAABBSphere(const AABB& box, const Vector3f& center, float radius)
{
    // Comparing squares avoids a root. A radius of 0 never overlaps, even inside the box.
    return SqrDistancePointAABB(center, box) < radius * radius;
}

} // namespace Orvex
