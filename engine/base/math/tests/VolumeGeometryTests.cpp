/*
 * Exercises the box, plane clipping and frustum helpers with shapes simple enough to check by
 * hand. Planes are a normal and a distance, and a point is in front when Dot(normal, point) +
 * distance is positive; the box, clipping and frustum tests share that convention. Faster variants
 * are checked against simpler ones: TransformAABB against TransformAABBSlow, and the array culling
 * against the test of a single box.
 */
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/base/math/geometry/FrustumGeometry.h"
#include "engine/base/math/geometry/PlaneClipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex
{
namespace
{
// The default tolerance absorbs float rounding; each component is checked on its own, so a failure
// names the axis.
void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(BoxMath, TransformAABBMovesTheCentreAndTakesAbsoluteExtents)
{
    Matrix4x4f rotate;
    rotate.SetIdentity();
    // 90 degrees about z, then a translation and a scale of 2 on the new x.
    rotate.Get(0, 0) = 0;
    rotate.Get(0, 1) = -2;
    rotate.Get(1, 0) = 1;
    rotate.Get(1, 1) = 0;
    rotate.Get(0, 3) = 10;
    const AABB box(Vector3f(1, 2, 3), Vector3f(1, 3, 0.5f));
    // The centre goes through the whole matrix: x is -2 * 2 + 10 = 6. The extent uses absolute
    // entries and no translation: x is |-2| * 3 = 6 and y is 1 * 1 = 1, so an extent can't turn
    // negative under a rotation or mirroring.
    const AABB fast = TransformAABB(box, rotate);
    ExpectNear(fast.m_Center, Vector3f(10 - 4, 1, 3));
    ExpectNear(fast.m_Extent, Vector3f(6, 1, 0.5f));
    const AABB slow = TransformAABBSlow(box, rotate);
    ExpectNear(slow.m_Center, fast.m_Center);
    ExpectNear(slow.m_Extent, fast.m_Extent);

    const AABB point = TransformAABB(AABB(Vector3f(1, 1, 1), Vector3f(0, 0, 0)), rotate);
    ExpectNear(point.m_Extent, Vector3f(0, 0, 0));
}

TEST(BoxMath, CombineTreatsEmptyBoxesAsNothing)
{
    const BoxMinMax a{Vector3f(0, 0, 0), Vector3f(1, 1, 1)};
    const BoxMinMax b{Vector3f(-1, 2, 0), Vector3f(0, 3, 1)};
    // An empty box must act as the neutral element on either side of a union, so a running union
    // can start from it.
    const BoxMinMax empty = BoxMinMax::Empty();
    ExpectNear(CombineBoxes(empty, b).min, b.min);
    ExpectNear(CombineBoxes(a, empty).max, a.max);
    EXPECT_TRUE(CombineBoxes(empty, empty).IsEmpty());
    const BoxMinMax both = CombineBoxes(a, b);
    ExpectNear(both.min, Vector3f(-1, 0, 0));
    ExpectNear(both.max, Vector3f(1, 3, 1));
    const float inf = INFINITY;
    // A minimum of zero does not make this box valid: a maximum of minus infinity is enough for it
    // to count as empty.
    EXPECT_TRUE((BoxMinMax{Vector3f(0, 0, 0), Vector3f(-inf, -inf, -inf)}.IsEmpty()));
}

TEST(BoxMath, PlaneTestsRejectOnlyBoxesWhollyBehindAPlane)
{
    // The six planes enclose the cube from 0 to 10 on each axis, with normals pointing inwards.
    const Plane planes[6] = {{Vector3f(1, 0, 0), 0},   {Vector3f(-1, 0, 0), 10}, {Vector3f(0, 1, 0), 0},
                             {Vector3f(0, -1, 0), 10}, {Vector3f(0, 0, 1), 0},   {Vector3f(0, 0, -1), 10}};
    struct Case
    {
        AABB box;
        bool inside;
    };
    // A box is rejected when even its corner furthest along the normal is behind a plane. Centre x
    // of -1 with extent 1 reaches exactly 0 and passes; -1.01 reaches -0.01 and fails. For z = 12
    // the last plane gives -12 + 10 + 1 = -1, which also fails.
    const Case cases[] = {
        {AABB(Vector3f(5, 5, 5), Vector3f(1, 1, 1)), true},
        {AABB(Vector3f(-1, 5, 5), Vector3f(1, 1, 1)), true}, // touching the plane passes it
        {AABB(Vector3f(-1.01f, 5, 5), Vector3f(1, 1, 1)), false},
        {AABB(Vector3f(5, 5, 12), Vector3f(1, 1, 1)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntersectAABBPlanes(c.box, planes, 6), c.inside) << c.box.m_Center.x << " " << c.box.m_Center.z;
    // This box is behind plane 0 alone. An empty mask tests nothing and passes, 0x24 selects
    // planes 2 and 5, which it satisfies, and 0x1 selects the plane that rejects it.
    const AABB outsideFirst(Vector3f(-5, 5, 5), Vector3f(1, 1, 1));
    EXPECT_TRUE(IntersectAABBPlaneMask(outsideFirst, planes, 0));
    EXPECT_TRUE(IntersectAABBPlaneMask(outsideFirst, planes, 0x24));
    EXPECT_FALSE(IntersectAABBPlaneMask(outsideFirst, planes, 0x1));
}

TEST(BoxMath, CullingAnArrayKeepsWhatThePlaneTestKeepsInOrder)
{
    // A box of ten with slanted sides and a plane count beyond what the array test holds itself.
    std::vector<Plane> planes = {{Vector3f(1, 0, 0), 0},   {Vector3f(-1, 0, 0), 10}, {Vector3f(0, 1, 0), 0},
                                 {Vector3f(0, -1, 0), 10}, {Vector3f(0, 0, 1), 0},   {Vector3f(0, 0, -1), 10}};
    const float s = std::sqrt(0.5f);
    for (int i = 0; i < 8; ++i)
        planes.push_back({Vector3f(i % 2 ? s : -s, i % 4 < 2 ? s : -s, 0), i < 4 ? 4.0f : 9.0f});
    // The grid gives 9 * 5 = 45 boxes, and the two added after it differ only in whether they
    // reach the first plane.
    std::vector<AABB> boxes;
    for (int x = -3; x <= 13; x += 2)
        for (int z = -3; z <= 13; z += 4)
            boxes.emplace_back(Vector3f(float(x), 5, float(z)), Vector3f(x % 3 == 0 ? 2.0f : 0.5f, 1, 1));
    boxes.emplace_back(Vector3f(-1, 5, 5), Vector3f(1, 1, 1)); // touching the first plane
    boxes.emplace_back(Vector3f(-1.01f, 5, 5), Vector3f(1, 1, 1));
    // The counts go from no planes at all through the six cube planes to the full list of
    // fourteen, so different ways of grouping planes must give the same answer.
    for (int planeCount : {0, 1, 6, 12, 13, 14})
    {
        std::vector<int> expected;
        for (int k = 0; k < static_cast<int>(boxes.size()); ++k)
        {
            if (IntersectAABBPlanes(boxes[k], planes.data(), planeCount))
                expected.push_back(k);
        }
        // The index array needs room for all the boxes, since with no planes every one is kept.
        // The return value says how many entries were written, and the rest is cut off before
        // comparing.
        std::vector<int> inside(boxes.size(), -1);
        const int kept =
            CullAABBsByPlanes(boxes.data(), static_cast<int>(boxes.size()), planes.data(), planeCount, inside.data());
        inside.resize(kept);
        EXPECT_EQ(expected, inside) << planeCount << " planes";
        if (planeCount == 0)
        {
            EXPECT_EQ(boxes.size(), inside.size());
        }
        if (planeCount == 6)
        {
            // Six planes keep the grid boxes with x from 1 to 9 and z of 1, 5 or 9, 15 in all, and
            // then the touching box at index 45. The last box, at index 46, is culled.
            EXPECT_LT(inside.size(), boxes.size());
            EXPECT_EQ(static_cast<int>(boxes.size()) - 2, inside.back()) << "the touching box is kept";
        }
    }
    // With a count of zero, neither the box array nor the output array has to exist.
    EXPECT_EQ(0, CullAABBsByPlanes(nullptr, 0, planes.data(), 6, nullptr));
}

TEST(BoxMath, TouchingBoxesOverlapOnlyInclusively)
{
    // The boxes share just the face at x = 1, where one ends and the other begins.
    const AABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const AABB b(Vector3f(2, 0, 0), Vector3f(1, 1, 1));
    EXPECT_FALSE(IntersectAABBAABB(a, b));
    EXPECT_TRUE(IntersectAABBAABBInclusive(a, b));
}

TEST(PlaneClipping, ConvexPolygonIsCutByAPlane)
{
    const Plane plane{Vector3f(1, 0, 0), -0.5f}; // keeps x >= 0.5
    const Vector3f square[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
    // Cutting a convex polygon with one plane adds at most one vertex, so eight slots are ample
    // for a square.
    Vector3f out[8], created[8];
    uint8_t outCount = 0, createdCount = 0;
    // The edge from (0, 0) to (1, 0) crosses at x = 0.5 and so does the edge from (1, 1) to (0,
    // 1). The output keeps the winding order, and the two crossings are also listed in created.
    ASSERT_TRUE(ClipPolygonByPlane(4, square, plane, outCount, out, createdCount, created));
    ASSERT_EQ(outCount, 4);
    ExpectNear(out[0], Vector3f(0.5f, 0, 0));
    ExpectNear(out[1], Vector3f(1, 0, 0));
    ExpectNear(out[2], Vector3f(1, 1, 0));
    ExpectNear(out[3], Vector3f(0.5f, 1, 0));
    ASSERT_EQ(createdCount, 2);
    ExpectNear(created[0], Vector3f(0.5f, 0, 0));
    ExpectNear(created[1], Vector3f(0.5f, 1, 0));

    // One corner behind: five vertices, two of them new.
    const Plane corner{Vector3f(-1, -1, 0), 1.5f};
    // Cleared so that the two new vertices counted below belong to this call alone. The corner (1,
    // 1) gives -1 - 1 + 1.5 = -0.5 and is cut off, leaving 4 - 1 + 2 = 5 vertices.
    createdCount = 0;
    ASSERT_TRUE(ClipPolygonByPlane(4, square, corner, outCount, out, createdCount, created));
    EXPECT_EQ(outCount, 5);
    EXPECT_EQ(createdCount, 2);

    // In front entirely: unchanged but rotated by one.
    const Vector3f triangle[3] = {Vector3f(2, 0, 0), Vector3f(3, 0, 0), Vector3f(3, 1, 0)};
    createdCount = 0;
    ASSERT_TRUE(ClipPolygonByPlane(3, triangle, plane, outCount, out, createdCount, created));
    ASSERT_EQ(outCount, 3);
    ExpectNear(out[0], triangle[1]);
    ExpectNear(out[2], triangle[0]);

    // Every corner of the square lies behind x = 10, so nothing remains and the call returns
    // false.
    const Plane all{Vector3f(1, 0, 0), -10};
    EXPECT_FALSE(ClipPolygonByPlane(4, square, all, outCount, out, createdCount, created));
}

TEST(PlaneClipping, RayAndNearestViolatedPlane)
{
    const Plane floor{Vector3f(0, 1, 0), 0};
    float t = -1;
    EXPECT_TRUE(IntersectRayPlane(Vector3f(0, 2, 0), Vector3f(0, -1, 0), floor, t));
    EXPECT_FLOAT_EQ(t, 2);
    EXPECT_FALSE(IntersectRayPlane(Vector3f(0, 0, 0), Vector3f(0, -1, 0), floor, t)); // t = 0 is no hit
    // A ray parallel to the plane never meets it, however close it runs.
    EXPECT_FALSE(IntersectRayPlane(Vector3f(0, 1, 0), Vector3f(1, 0, 0), floor, t));
    const Plane planes[2] = {{Vector3f(1, 0, 0), 0}, {Vector3f(0, 1, 0), 0}};
    // The point is 2 behind the first plane and 0.5 behind the second; the smaller violation is
    // returned. A point in front of both gives 0.
    EXPECT_FLOAT_EQ(NearestViolatedPlaneDistance(Vector3f(-2, -0.5f, 0), planes, 2), 0.5f);
    EXPECT_FLOAT_EQ(NearestViolatedPlaneDistance(Vector3f(1, 1, 0), planes, 2), 0.0f);
}

TEST(FrustumGeometry, CornersSlicesAndBoundingSphere)
{
    Matrix4x4f projection;
    // A 90 degree field of view with aspect 1 makes the half-width equal to the depth, so the near
    // corners are at 1 and the far ones at 3, looking down negative z.
    projection.SetPerspective(90, 1, 1, 3);
    Matrix4x4f clipToWorld;
    ASSERT_TRUE(Matrix4x4f::InvertFull(projection, clipToWorld));
    Vector3f corners[8];
    GetFrustumCorners(clipToWorld, corners);
    ExpectNear(corners[0], Vector3f(-1, -1, -1));
    ExpectNear(corners[2], Vector3f(1, 1, -1));
    ExpectNear(corners[6], Vector3f(3, 3, -3));

    Vector3f same[8];
    // The two fractions run along the edges from near to far: 0 to 1 gives back the whole frustum,
    // and starting at 0.5 puts corner 0 halfway between (-1, -1, -1) and (-3, -3, -3).
    GetFrustumSlice(corners, 0, 1, same);
    for (int i = 0; i < 8; ++i)
        ExpectNear(same[i], corners[i]);
    Vector3f slice[8];
    GetFrustumSlice(corners, 0.5f, 1, slice);
    ExpectNear(slice[0], Vector3f(-2, -2, -2));

    Vector3f center;
    float radius = 0;
    BoundingSphereOfSlice(corners, center, radius);
    // Corners from both the near and the far end must lie in the sphere, with a little slack for
    // rounding.
    for (int i : {0, 3, 5, 7})
    {
        const Vector3f d = corners[i] - center;
        EXPECT_LE(std::sqrt(Dot(d, d)), radius + 1e-3f) << i;
    }
}

TEST(FrustumGeometry, CircumsphereGoesThroughFourPoints)
{
    // Four points fix a sphere only when they are not in one plane; three of these have z = 0 and
    // the last does not. All are at distance 1 from the origin.
    const Vector3f points[4] = {Vector3f(1, 0, 0), Vector3f(-1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    Vector3f center;
    float radius = 0;
    CircumsphereOf4Points(points, center, radius);
    ExpectNear(center, Vector3f(0, 0, 0));
    EXPECT_NEAR(radius, 1.0f, 1e-5f);
}

TEST(FrustumGeometry, ProjectionPlanesFaceInwards)
{
    Matrix4x4f projection;
    projection.SetPerspective(90, 1, 1, 100);
    Plane planes[kFrustumPlaneCount];
    ExtractProjectionPlanes(projection, planes);
    // A point ten units ahead is between the near plane at 1 and the far plane at 100, so each
    // plane must report it strictly in front.
    const Vector3f inside(0, 0, -10);
    for (const Plane& plane : planes)
        EXPECT_GT(Dot(plane.normal, inside) + plane.distance, 0.0f);
    EXPECT_NEAR(Dot(planes[kFrustumNear].normal, Vector3f(0, 0, -1)) + planes[kFrustumNear].distance, 0.0f, 1e-4f);
}

} // namespace Orvex
