/*
 * Measures points against planes, intersects rays and segments with planes and triangles, and
 * clips convex polygons. PlaneDistance decides the side, with 0 counting as inside, and
 * IntersectSegmentPlane supplies the points where edges cross. ClipPolygonByPlane builds on both,
 * and ProjectClippedPolygonBounds runs it over a batch into fixed stack arrays before projecting
 * the result.
 */
#include "engine/base/math/geometry/PlaneClipping.h"

#include "engine/base/math/geometry/BoxMath.h"

#include <algorithm>

#include <cmath>

namespace Orvex
{
float PlaneDistance(const Plane& plane, const Vector3f& point)
{
    return Dot(plane.normal, point) + plane.distance;
}

bool IntersectRayPlane(const Vector3f& origin, const Vector3f& direction, const Plane& plane, float& t)
{
    const float denominator = Dot(plane.normal, direction);
    if (std::fabs(denominator) < 1e-6f)
        return false;
    // Solves Dot(normal, origin + direction * t) + distance = 0. With normal (0, 1, 0), distance
    // -2, origin 0 and direction (0, 4, 0), t is 2 / 4 = 0.5.
    t = (-Dot(plane.normal, origin) - plane.distance) / denominator;
    return t > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& out)
{
    const Vector3f ab(b.x - a.x, b.y - a.y, b.z - a.z);
    const float g = Dot(plane.normal, ab);
    // g shrinks with the segment's length as well as its angle, so a very short segment is refused
    // like a parallel one.
    if (std::fabs(g) < 1e-6f)
        return false;
    const float t = (-Dot(plane.normal, a) - plane.distance) / g;
    if (t < 0.0f || t > 1.0f)
        return false;
    out = Vector3f(a.x + ab.x * t, a.y + ab.y * t, a.z + ab.z * t);
    return true;
}

float NearestViolatedPlaneDistance(const Vector3f& point, const Plane* planes, int count)
{
    bool violated = false;
    float nearest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float d = PlaneDistance(planes[i], point);
        // Distances behind a plane are negative, so the greatest of them is the nearest: -5, -2
        // and 3 give 2.
        if (d < 0.0f && (!violated || d > nearest))
        {
            nearest = d;
            violated = true;
        }
    }
    return violated ? -nearest : 0.0f;
}

// Walks the edges and emits the end of each edge that lies inside, preceded by the crossing point
// when the edge enters. outCount restarts at 0 but createdCount does not, so the caller must
// initialise it. A quad with distances 1, 1, -1, -1 gives v1, hit, hit, v0: four vertices, two of
// them created.
bool ClipPolygonByPlane(int count, const Vector3f* vertices, const Plane& plane, uint8_t& outCount, Vector3f* out,
                        uint8_t& createdCount, Vector3f* created)
{
    outCount = 0;
    if (count <= 2)
        return false;
    for (int i = 0; i < count; ++i)
    {
        const Vector3f& from = vertices[i];
        const Vector3f& to = vertices[(i + 1) % count];
        const bool fromInside = PlaneDistance(plane, from) >= 0.0f;
        const bool toInside = PlaneDistance(plane, to) >= 0.0f;
        if (fromInside && toInside)
        {
            out[outCount++] = to;
        }
        else if (fromInside != toInside)
        {
            Vector3f hit;
            if (IntersectSegmentPlane(from, to, plane, hit))
            {
                out[outCount++] = hit;
                created[createdCount++] = hit;
            }
            if (toInside)
                out[outCount++] = to;
        }
    }
    return outCount > 0;
}

bool IntersectRayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& v0, const Vector3f& v1,
                          const Vector3f& v2, float& t)
{
    constexpr float kEpsilon = 1e-6f;
    const Vector3f e1 = v1 - v0, e2 = v2 - v0;
    const Vector3f p = Cross(direction, e2);
    const float det = Dot(e1, p);
    // The absolute value accepts both facings; a ray nearly in the triangle's plane, or a triangle
    // with almost no area, is refused.
    if (std::abs(det) < kEpsilon)
        return false;
    const float inv = 1.0f / det;
    const Vector3f s = origin - v0;
    // u and v are the weights of v1 and v2 at the hit, so the point is inside when neither is
    // negative and their sum is at most 1.
    const float u = Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vector3f q = Cross(s, e1);
    const float v = Dot(direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    const float hit = Dot(e2, q) * inv;
    if (hit < 0.0f)
        return false;
    t = hit;
    return true;
}

bool IntersectRayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& v0, const Vector3f& v1,
                          const Vector3f& v2)
{
    float t;
    return IntersectRayTriangle(origin, direction, v0, v1, v2, t);
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(c - a, b - a));
}

bool ProjectClippedPolygonBounds(const Vector3f* vertices, const uint8_t* counts, int polygonCount,
                                 const Plane& plane, const Matrix4x4f& m, BoxMinMax& box)
{
    constexpr int kScratch = 128;
    // Each polygon gains at most one vertex per clip and makes at most two on the plane.
    int clippedBound = 0, createdBound = 0;
    for (int i = 0; i < polygonCount; ++i)
    {
        // A quad reserves 5 vertices, so 25 quads (125) fit and 26 (130) do not. Checking up front
        // keeps the writes below inside the arrays.
        clippedBound += counts[i] + 1;
        createdBound += 2;
    }
    if (clippedBound > kScratch || createdBound > kScratch)
        return false;
    Vector3f clipped[kScratch], created[kScratch];
    uint8_t createdCount = 0;
    int clippedTotal = 0;
    const Vector3f* polygon = vertices;
    for (int i = 0; i < polygonCount; ++i)
    {
        uint8_t outCount = 0;
        ClipPolygonByPlane(counts[i], polygon, plane, outCount, clipped + clippedTotal, createdCount, created);
        clippedTotal += outCount;
        polygon += counts[i];
    }
    for (int i = 0; i < clippedTotal; ++i)
    {
        const Vector3f& v = clipped[i];
        const float w = m.Get(3, 0) * v.x + m.Get(3, 1) * v.y + m.Get(3, 2) * v.z + m.Get(3, 3);
        // A vertex with w near 0 cannot be divided and counts as the origin, which then joins the
        // box.
        Vector3f projected(0, 0, 0);
        if (std::abs(w) > 1e-7f)
            projected = m.MultiplyPoint3(v) / w;
        box.min = Vector3f(std::min(box.min.x, projected.x), std::min(box.min.y, projected.y),
                           std::min(box.min.z, projected.z));
        box.max = Vector3f(std::max(box.max.x, projected.x), std::max(box.max.y, projected.y),
                           std::max(box.max.z, projected.z));
    }
    // The clamp moves min up and max down only, so an empty box stays empty, and a box from x = 2
    // to 3 ends inverted (min 2, max 1). z is not clamped.
    box.min.x = std::max(box.min.x, -1.0f);
    box.min.y = std::max(box.min.y, -1.0f);
    box.max.x = std::min(box.max.x, 1.0f);
    box.max.y = std::min(box.max.y, 1.0f);
    return true;
}

} // namespace Orvex
