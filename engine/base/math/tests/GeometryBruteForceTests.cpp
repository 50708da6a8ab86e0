// The box, ray, polygon and volume helpers against plain brute-force
// references over random cases: corners transformed one by one, planes
// tested corner by corner, triangles by barycentric areas, polygons sampled
// densely.

#include "engine/base/math/QuaternionMath.h"
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/base/math/geometry/FrustumGeometry.h"
#include "engine/base/math/geometry/PlaneClipping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace Orvex
{
namespace
{
constexpr int kCases = 500;

// Random input from a fixed seed. Each test makes its own instance, so its cases don't depend on
// which other tests ran before it.
struct Rng
{
    std::mt19937 engine{1234};
    float operator()(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine); }
    Vector3f Point(float range)
    {
        return Vector3f((*this)(-range, range), (*this)(-range, range), (*this)(-range, range));
    }
    // Normalizing four random numbers gives a unit quaternion, which the rotation helpers and the
    // matrix built from it need.
    Quaternionf Rotation()
    {
        Quaternionf q{(*this)(-1, 1), (*this)(-1, 1), (*this)(-1, 1), (*this)(-1, 1)};
        const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        return Quaternionf{q.x / n, q.y / n, q.z / n, q.w / n};
    }
    // The second argument is the half size of the box, so it is drawn from 0 upwards.
    AABB Box(float range)
    {
        return AABB(Point(range), Vector3f((*this)(0, range), (*this)(0, range), (*this)(0, range)));
    }
};

void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The box around the eight corners mapped one by one.
AABB MapCorners(const AABB& box, const Matrix4x4f& m)
{
    BoxMinMax out = BoxMinMax::Empty();
    for (int i = 0; i < 8; ++i)
    {
        // The three low bits of i pick the side on x, y and z: i = 5 is binary 101 and gives the
        // corner at +x, -y, +z.
        const Vector3f corner(box.m_Center.x + ((i & 1) ? box.m_Extent.x : -box.m_Extent.x),
                              box.m_Center.y + ((i & 2) ? box.m_Extent.y : -box.m_Extent.y),
                              box.m_Center.z + ((i & 4) ? box.m_Extent.z : -box.m_Extent.z));
        out.Encapsulate(m.MultiplyPoint3(corner));
    }
    return out.ToAABB();
}

// m applied to (p, 1), divided by w.
Vector3f Project(const Matrix4x4f& m, const Vector3f& p)
{
    // The bottom row of the matrix gives w. MultiplyPoint3 supplies only the upper three rows, so
    // the division has to happen here.
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    return m.MultiplyPoint3(p) / w;
}

// Builds the matrix that rotates first and then translates. Get takes row, then column, so the
// position fills the last column. Inverting it gives the reference for the inverse box transform,
// and the camera matrix in the shadow caster test.
Matrix4x4f PosRot(const Vector3f& position, const Quaternionf& rotation)
{
    Matrix4x4f m;
    QuaternionToMatrix(rotation, m);
    m.Get(0, 3) = position.x;
    m.Get(1, 3) = position.y;
    m.Get(2, 3) = position.z;
    return m;
}

TEST(GeometryBruteForce, PositionRotationTransformsMatchTheMappedCorners)
{
    Rng rng;
    for (int i = 0; i < kCases; ++i)
    {
        const AABB box = rng.Box(5);
        const Vector3f position = rng.Point(10);
        const Quaternionf rotation = rng.Rotation();
        const Matrix4x4f m = PosRot(position, rotation);
        const AABB forward = TransformAABBPosRot(box, position, rotation);
        const AABB expected = MapCorners(box, m);
        ExpectNear(forward.m_Center, expected.m_Center, 1e-3f, "forward centre");
        ExpectNear(forward.m_Extent, expected.m_Extent, 1e-3f, "forward extent");

        Matrix4x4f inverse;
        Matrix4x4f::InvertFull(m, inverse);
        // Undoes the rotation and position on the same box, not on the forward result. Going
        // forward and back would not return the original, because each step takes a new
        // axis-aligned box around a rotated one.
        const AABB back = InverseTransformAABBPosRot(box, position, rotation);
        const AABB expectedBack = MapCorners(box, inverse);
        ExpectNear(back.m_Center, expectedBack.m_Center, 1e-3f, "inverse centre");
        ExpectNear(back.m_Extent, expectedBack.m_Extent, 1e-3f, "inverse extent");
    }
}

TEST(GeometryBruteForce, FrustumAndSphereTestsMatchCornerAndClosestPointReferences)
{
    Rng rng;
    for (int i = 0; i < kCases; ++i)
    {
        const AABB box = rng.Box(4);
        Plane planes[6];
        bool outside = false;
        for (Plane& plane : planes)
        {
            // The normals aren't unit length. That is fine here because only the sign of the plane
            // equation is used, and scaling the whole equation by a positive factor keeps the
            // sign.
            plane.normal = rng.Point(1);
            plane.distance = rng(-3, 6);
            // Behind a plane when every corner is.
            bool allBehind = true;
            for (int c = 0; c < 8; ++c)
            {
                const Vector3f corner(box.m_Center.x + ((c & 1) ? box.m_Extent.x : -box.m_Extent.x),
                                      box.m_Center.y + ((c & 2) ? box.m_Extent.y : -box.m_Extent.y),
                                      box.m_Center.z + ((c & 4) ? box.m_Extent.z : -box.m_Extent.z));
                allBehind = allBehind && Dot(plane.normal, corner) + plane.distance < 0.0f;
            }
            // One plane with all eight corners behind it is enough to reject the box. A box that
            // is cut by several planes but not wholly behind one still counts as intersecting,
            // even if it lies outside the volume they enclose.
            outside = outside || allBehind;
        }
        EXPECT_EQ(IntersectAABBFrustum(box, planes), !outside) << i;

        const Vector3f center = rng.Point(8);
        const float radius = rng(0.1f, 5);
        Vector3f closest;
        // Clamping the centre to the box on each axis gives the closest point of the box. For a
        // box of half size 1 at the origin, the centre (3, 0, 0) clamps to (1, 0, 0), at distance
        // 2. A centre inside the box clamps to itself, at distance 0.
        for (int a = 0; a < 3; ++a)
            closest[a] = std::clamp(center[a], box.m_Center[a] - box.m_Extent[a], box.m_Center[a] + box.m_Extent[a]);
        const float distance = Magnitude(closest - center);
        // Away from the boundary, where rounding could go either way.
        if (std::abs(distance - radius) > 1e-3f)
        {
            EXPECT_EQ(IntersectAABBSphere(box, center, radius), distance < radius) << i;
        }
    }
    // Touching exactly is no intersection.
    EXPECT_FALSE(IntersectAABBSphere(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), Vector3f(3, 0, 0), 2.0f));
}

TEST(GeometryBruteForce, RayTriangleAndAreaMatchBarycentricReferences)
{
    Rng rng;
    int hits = 0;
    for (int i = 0; i < kCases; ++i)
    {
        const Vector3f v0 = rng.Point(3), v1 = rng.Point(3), v2 = rng.Point(3);
        const Vector3f origin = rng.Point(6);
        // Aim near the triangle, so that about half of the rays hit.
        const float a = rng(-0.3f, 1), b = rng(-0.3f, 1);
        // The target is inside the triangle when a and b are both non-negative and a + b is at
        // most 1; otherwise it lies in the same plane, outside the edges.
        const Vector3f target = v0 + (v1 - v0) * a + (v2 - v0) * b;
        // The direction is deliberately not unit length, so the hit parameter is measured in
        // multiples of it. With a factor of 2 the plane is met at t = 0.5, with 0.5 at t = 2.
        const Vector3f direction = (target - origin) * rng(0.5f, 2);

        const float area = TriangleArea(v0, v1, v2);
        const float ab = Magnitude(v1 - v0), bc = Magnitude(v2 - v1), ca = Magnitude(v0 - v2);
        const float s = (ab + bc + ca) / 2;
        // Heron's formula works from the side lengths alone, so it shares no cross product with
        // the reference code below. For a very thin triangle rounding can push the product below
        // zero, and the max keeps the square root from returning NaN.
        const float heron = std::sqrt(std::max(0.0f, s * (s - ab) * (s - bc) * (s - ca)));
        EXPECT_NEAR(area, heron, 1e-2f * std::max(1.0f, heron)) << i;

        // Reference: where the line meets the triangle's plane, and whether that point's
        // barycentric coordinates are all non-negative.
        const Vector3f normal = Cross(v1 - v0, v2 - v0);
        const float denominator = Dot(normal, direction);
        // A tiny area would blow up the barycentric divisions, and a small denominator means the
        // ray runs almost along the plane, where t is poorly determined.
        if (area < 0.05f || std::abs(denominator) < 1e-3f)
            continue;
        // Solves Dot(normal, origin + direction * t - v0) = 0 for t.
        const float t = Dot(normal, v0 - origin) / denominator;
        const Vector3f p = origin + direction * t;
        // Each area leaves out one corner and puts p in its place. The areas carry no sign, so a
        // point outside shows up only through their sum.
        const float u = TriangleArea(p, v1, v2) / area, v = TriangleArea(v0, p, v2) / area,
                    w = TriangleArea(v0, v1, p) / area;
        // Inside, the three areas add up to the whole; outside they add up to more.
        const float slack = u + v + w - 1.0f;
        if (slack > 1e-4f && slack < 0.02f)
            continue; // too near an edge to call
        const bool expected = t >= 0.0f && slack <= 1e-4f;
        float hitT = -1.0f;
        const bool hit = IntersectRayTriangle(origin, direction, v0, v1, v2, hitT);
        EXPECT_EQ(hit, expected) << i;
        // The overload without a hit parameter has to reach the same decision.
        EXPECT_EQ(IntersectRayTriangle(origin, direction, v0, v1, v2), hit) << i;
        if (hit && expected)
        {
            EXPECT_NEAR(hitT, t, 1e-3f * std::max(1.0f, t)) << i;
            ++hits;
        }
    }
    // Guards against a test that passes without testing much: with 500 cases, more than 50 have to
    // be confirmed hits.
    EXPECT_GT(hits, kCases / 10);
}

TEST(GeometryBruteForce, ClippedPolygonBoundsHoldEveryDenseSampleInFrontOfThePlane)
{
    Rng rng;
    Matrix4x4f projection;
    projection.SetPerspective(70.0f, 1.3f, 0.3f, 100.0f);
    for (int i = 0; i < 100; ++i)
    {
        // A pyramid: one quad and four triangles, in front of the camera looking down -z.
        Vector3f pyramid[5];
        Matrix4x4f light = PosRot(Vector3f(rng(-3, 3), rng(-3, 3), rng(-12, -4)), rng.Rotation());
        // Point 0 is the apex and points 1 to 4 are the far corners in order around the base. With
        // a random rotation the base can reach behind the camera, which produces the clipped
        // cases.
        GetSpotLightPyramid(rng(1, 6), rng(0.5f, 3), light, pyramid);
        // The base quad comes first, then four sides that each join the apex to one base edge. The
        // counts below split this flat list into polygons: 4 + 4 * 3 = 16 vertices.
        const Vector3f vertices[16] = {pyramid[1], pyramid[2], pyramid[3], pyramid[4], pyramid[0], pyramid[1],
                                       pyramid[2], pyramid[0], pyramid[2], pyramid[3], pyramid[0], pyramid[3],
                                       pyramid[4], pyramid[0], pyramid[4], pyramid[1]};
        const uint8_t counts[5] = {4, 3, 3, 3, 3};
        // A point is in front when -z - 0.3 is not negative. At z = -1 that gives 0.7, in front;
        // at z = -0.1 it gives -0.2, behind.
        const Plane nearPlane{Vector3f(0, 0, -1), -0.3f};
        BoxMinMax box = BoxMinMax::Empty();
        ASSERT_TRUE(ProjectClippedPolygonBounds(vertices, counts, 5, nearPlane, projection, box));

        BoxMinMax reference = BoxMinMax::Empty();
        int offset = 0;
        for (int polygon = 0; polygon < 5; ++polygon)
        {
            // Splits the polygon into triangles around its first vertex: the quad gives corners 0,
            // 1, 2 and 0, 2, 3, a triangle just itself.
            for (int fan = 1; fan + 1 < counts[polygon]; ++fan)
            {
                const Vector3f& a = vertices[offset];
                const Vector3f& b = vertices[offset + fan];
                const Vector3f& c = vertices[offset + fan + 1];
                // A regular grid over the triangle, edges and corners included. The limit s + t <=
                // 40 keeps the samples inside and gives 861 points per triangle.
                for (int s = 0; s <= 40; ++s)
                    for (int t = 0; s + t <= 40; ++t)
                    {
                        const Vector3f p = a + (b - a) * (s / 40.0f) + (c - a) * (t / 40.0f);
                        // Points behind the near plane are dropped before projecting, because
                        // dividing by a w near zero or of the wrong sign would put them at
                        // meaningless places on screen.
                        if (Dot(nearPlane.normal, p) + nearPlane.distance < 0.0f)
                            continue;
                        reference.Encapsulate(Project(projection, p));
                    }
            }
            offset += counts[polygon];
        }
        if (reference.IsEmpty())
        {
            EXPECT_TRUE(box.min.x > box.max.x) << i;
            continue;
        }
        // The exact bounds hold every sample; where nothing is clipped (the samples there are
        // dense enough on screen) they also lie close to the samples' own bounds.
        bool clipped = false;
        for (const Vector3f& v : pyramid)
            clipped = clipped || Dot(nearPlane.normal, v) + nearPlane.distance < 0.0f;
        for (int axis = 0; axis < 2; ++axis)
        {
            // The box is limited to the screen, -1 to 1, so the samples' bounds are limited in the
            // same direction before the two are compared.
            const float lo = std::max(reference.min[axis], -1.0f), hi = std::min(reference.max[axis], 1.0f);
            EXPECT_LE(box.min[axis], lo + 1e-4f) << i;
            EXPECT_GE(box.max[axis], hi - 1e-4f) << i;
            EXPECT_GE(box.min[axis], -1.0f);
            EXPECT_LE(box.max[axis], 1.0f);
            // Where the plane cuts the pyramid, samples rarely land right on the cut, where the
            // projection changes fastest, so their bounds can fall well short of the exact ones.
            if (!clipped)
            {
                EXPECT_NEAR(box.min[axis], lo, 0.05f) << i;
                EXPECT_NEAR(box.max[axis], hi, 0.05f) << i;
            }
        }
    }
}

TEST(GeometryBruteForce, SpotPyramidCornersSitOnTheConeInLightSpace)
{
    Rng rng;
    for (int i = 0; i < 100; ++i)
    {
        const Matrix4x4f light = PosRot(rng.Point(10), rng.Rotation());
        const float range = rng(1, 20), cotan = rng(0.3f, 4);
        Vector3f points[5];
        GetSpotLightPyramid(range, cotan, light, points);
        Matrix4x4f toLight;
        Matrix4x4f::InvertFull(light, toLight);
        // The cotangent is that of the half angle, so the base's half width is range / cotan:
        // range 10 and cotan 2 put the corners 5 to each side at depth 10.
        const float s = range / cotan;
        ExpectNear(toLight.MultiplyPoint3(points[0]), Vector3f(0, 0, 0), 1e-3f, "apex");
        const Vector3f expected[4] = {Vector3f(-s, -s, range), Vector3f(s, -s, range), Vector3f(s, s, range),
                                      Vector3f(-s, s, range)};
        // The corners must come in this order, starting at (-s, -s) and going round the base. The
        // tolerance grows with s because rounding errors grow with the coordinates.
        for (int c = 0; c < 4; ++c)
            ExpectNear(toLight.MultiplyPoint3(points[c + 1]), expected[c], 1e-3f * std::max(1.0f, s), "corner");
    }
}

// A positive slack widens the box and accepts points just outside; a negative one shrinks it and
// asks for points clearly inside.
bool InsideBox(const Vector3f& p, const BoxMinMax& box, float slack)
{
    for (int a = 0; a < 3; ++a)
        if (p[a] < box.min[a] - slack || p[a] > box.max[a] + slack)
            return false;
    return true;
}

// The point has to be within the widened box first. Being level with one face isn't enough, since
// it could lie far off to the side on that face's plane.
bool OnBoxSurface(const Vector3f& p, const BoxMinMax& box, float slack)
{
    if (!InsideBox(p, box, slack))
        return false;
    for (int a = 0; a < 3; ++a)
        if (std::abs(p[a] - box.min[a]) <= slack || std::abs(p[a] - box.max[a]) <= slack)
            return true;
    return false;
}

TEST(GeometryBruteForce, ShadowCasterPointsLieInTheBoxAndExtrudeToItsSurface)
{
    Rng rng;
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.5f, 20.0f);
    int nonEmpty = 0;
    for (int i = 0; i < 200; ++i)
    {
        Matrix4x4f worldToCamera;
        // PosRot places the camera in the world, so its inverse takes world points to camera
        // space. Inverting projection * worldToCamera below then leads from clip space back to the
        // world.
        Matrix4x4f::InvertFull(PosRot(rng.Point(5), rng.Rotation()), worldToCamera);
        Matrix4x4f clipToWorld;
        Matrix4x4f::InvertFull(projection * worldToCamera, clipToWorld);
        Vector3f corners[8];
        GetFrustumCorners(clipToWorld, corners);
        BoxMinMax scene = BoxMinMax::Empty();
        // Two random points span the scene box, so its size and its overlap with the frustum vary
        // from case to case.
        scene.Encapsulate(rng.Point(12));
        scene.Encapsulate(rng.Point(12));
        Vector3f direction = rng.Point(1);
        if (i % 10 == 0)
            direction.y = 0; // an axis parallel to the light
        // The marker in front shows whether the call clears or overwrites existing contents. It
        // also shifts the results by one, which is why the checks below start at index 1.
        std::vector<Vector3f> points{Vector3f(99, 99, 99)};
        BuildShadowCasterPoints(corners, direction, scene, points);
        EXPECT_EQ(points[0], Vector3f(99, 99, 99)) << "only appends";

        // Every point: a frustum point inside the box, or its extrusion on the box's surface.
        Plane frustum[kFrustumPlaneCount];
        ExtractProjectionPlanes(projection * worldToCamera, frustum);
        const float slack = 1e-2f;
        for (size_t p = 1; p < points.size(); ++p)
        {
            const Vector3f& v = points[p];
            // A cut point must satisfy both volumes, within the slack: the scene box and all six
            // frustum planes.
            const bool cut = InsideBox(v, scene, slack) && NearestViolatedPlaneDistance(v, frustum, 6) <= slack;
            EXPECT_TRUE(cut || OnBoxSurface(v, scene, slack) || Magnitude(v) > 1e20f) << i << " point " << p;
        }
        // Brute force: where some frustum sample lies inside the box, the hull is not empty.
        bool overlap = false;
        // Random points of the clip cube, mapped back to the world, are points of the frustum. The
        // search stops at the first one found in the box. Finding none proves nothing, since a
        // small overlap can be missed, so that case makes no demand.
        for (int s = 0; s < 512 && !overlap; ++s)
        {
            const Vector3f ndc(rng(-1, 1), rng(-1, 1), rng(-1, 1));
            // The negative slack asks for a sample clearly inside the box, so a mere touch within
            // rounding doesn't demand points.
            overlap = InsideBox(Project(clipToWorld, ndc), scene, -slack);
        }
        if (overlap)
        {
            // More than one, because the marker is still the first entry.
            EXPECT_GT(points.size(), 1u) << i;
            ++nonEmpty;
        }
    }
    // Makes sure that enough cases really overlapped for the check above to mean something.
    EXPECT_GT(nonEmpty, 10);
}

TEST(GeometryBruteForce, ShadowCasterPointsOfABoxHoldingTheFrustumAndOfOneMissingIt)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 1.0f, 10.0f);
    Matrix4x4f clipToWorld;
    // The camera sits at the origin without rotation, so the inverse projection alone leads from
    // clip space to the world.
    Matrix4x4f::InvertFull(projection, clipToWorld);
    Vector3f corners[8];
    GetFrustumCorners(clipToWorld, corners);
    BoxMinMax all = BoxMinMax::Empty();
    all.Encapsulate(Vector3f(-100, -100, -100));
    all.Encapsulate(Vector3f(100, 100, 100));
    std::vector<Vector3f> points;
    BuildShadowCasterPoints(corners, Vector3f(0, -1, 0), all, points);
    // Six faces of four corners, each followed by its extrusion towards the light, to the box's top.
    ASSERT_EQ(points.size(), 48u);
    // Even entries are frustum corners and odd ones their extrusions. The light shines straight
    // down, so extruding against it raises y to the box's top at 100 and leaves x as it was.
    for (size_t p = 0; p < points.size(); p += 2)
    {
        EXPECT_NEAR(points[p + 1].y, 100.0f, 1e-3f);
        EXPECT_NEAR(points[p + 1].x, points[p].x, 1e-4f);
    }

    BoxMinMax away = BoxMinMax::Empty();
    // This box lies at positive z, while the frustum looks down -z and ends 10 units away, so they
    // share nothing and no points may be added.
    away.Encapsulate(Vector3f(50, 50, 50));
    away.Encapsulate(Vector3f(60, 60, 60));
    points.clear();
    BuildShadowCasterPoints(corners, Vector3f(0, -1, 0), away, points);
    EXPECT_TRUE(points.empty());
}

TEST(GeometryBruteForce, LineParameterStepsTable)
{
    // The boundary is crossed at parameter q / p. A negative p means the line enters there and can
    // only raise enter; a positive p means it leaves and can only lower leave. With p at zero the
    // line is parallel, and the sign of q tells which side it is on.
    struct Case
    {
        float p, q, enter, leave;
        bool accepted;
        float enterAfter, leaveAfter;
    };
    // Row by row: -4 / -2 = 2 raises enter to 2; -40 / -2 = 20 lies past the end at 10, so the
    // line is rejected; 4 / 2 = 2 lowers leave to 2; -4 / 2 = -2 lies before the start at 0, so it
    // is rejected too.
    const Case cases[] = {
        {-2, -4, 0, 10, true, 2, 10},   // entering at 2
        {-2, -40, 0, 10, false, 0, 10}, // entering after the line ends
        {2, 4, 0, 10, true, 0, 2},      // leaving at 2
        {2, -4, 0, 10, false, 0, 10},   // leaving before it starts
        {0, 1, 0, 10, true, 0, 10},     // parallel, inside
        {0, -1, 0, 10, false, 0, 10},   // parallel, outside
    };
    for (const Case& c : cases)
    {
        // Copies, because the call updates both ends in place.
        float enter = c.enter, leave = c.leave;
        EXPECT_EQ(ClipLineParameter(c.p, c.q, enter, leave), c.accepted) << c.p << " " << c.q;
        // After a rejection the two ends are not compared; only the return value counts.
        if (c.accepted)
        {
            EXPECT_FLOAT_EQ(enter, c.enterAfter);
            EXPECT_FLOAT_EQ(leave, c.leaveAfter);
        }
    }
}

} // namespace
} // namespace Orvex
