#include "engine/base/math/geometry/PlaneClipping.h"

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
    t = (-Dot(plane.normal, origin) - plane.distance) / denominator;
    return t > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& out)
{
    const Vector3f ab(b.x - a.x, b.y - a.y, b.z - a.z);
    const float g = Dot(plane.normal, ab);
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
        if (d < 0.0f && (!violated || d > nearest))
        {
            nearest = d;
            violated = true;
        }
    }
    return violated ? -nearest : 0.0f;
}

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

} // namespace Orvex
