#pragma once

// Small geometry functions shared by the mesh, the queries and their users;
// the ones a path search calls per node are inline.
// Their tolerances are part of the behaviour of everything built on them, so
// they are kept exactly as written here.

#include "engine/navigation/NavVec3.h"

#include <cstdint>

namespace Orvex
{
// The point of triangle a, b, c nearest to p (3D, Voronoi regions).
NavVec3 closestPointOnTriangle(NavVec3 p, NavVec3 a, NavVec3 b, NavVec3 c);

// Clips segment p0->p1 against a convex polygon in the plane. Outputs are
// written in every case; true when the segment's line range meets it.
bool clipSegmentToPolygon2D(NavVec3 p0, NavVec3 p1, const NavVec3* vertices, int count, float* tEnter, float* tLeave,
                            int* edgeEnter, int* edgeLeave);

// Squared planar distance from pt to segment p->q; t: parameter of the
// nearest point of the segment.
inline float pointSegmentDistanceSquared2D(NavVec3 pt, NavVec3 p, NavVec3 q, float* t)
{
    float dx = q.x - p.x;
    float dz = q.z - p.z;
    float lengthSquared = dx * dx + dz * dz;
    if (lengthSquared == 0.0f)
    {
        *t = 0.0f;
        return navDistanceSquared2D(pt, p);
    }
    float u = ((pt.x - p.x) * dx + (pt.z - p.z) * dz) / lengthSquared;
    u = u < 0.0f ? 0.0f : (u < 1.0f ? u : 1.0f);
    *t = u;
    NavVec3 nearest = {p.x + dx * u, p.y, p.z + dz * u};
    return navDistanceSquared2D(pt, nearest);
}

inline float pointSegmentDistanceSquared2D(NavVec3 pt, NavVec3 p, NavVec3 q)
{
    float t;
    return pointSegmentDistanceSquared2D(pt, p, q, &t);
}

// True when pt lies over triangle a, b, c (barycentric tolerance 0.0001);
// height then receives the triangle's y there.
inline bool heightOnTriangle(NavVec3 pt, NavVec3 a, NavVec3 b, NavVec3 c, float* height)
{
    NavVec3 v0 = c - a;
    NavVec3 v1 = b - a;
    NavVec3 v2 = pt - a;
    float dot00 = v0.x * v0.x + v0.z * v0.z;
    float dot01 = v0.x * v1.x + v0.z * v1.z;
    float dot02 = v0.x * v2.x + v0.z * v2.z;
    float dot11 = v1.x * v1.x + v1.z * v1.z;
    float dot12 = v1.x * v2.x + v1.z * v2.z;
    float denominator = dot00 * dot11 - dot01 * dot01;
    if (denominator == 0.0f)
        return false;
    float inv = 1.0f / denominator;
    float u = (dot11 * dot02 - dot01 * dot12) * inv;
    float v = (dot00 * dot12 - dot01 * dot02) * inv;
    const float epsilon = 0.0001f;
    if (u >= -epsilon && v >= -epsilon && (u + v) <= 1.0f + epsilon)
    {
        *height = a.y + v0.y * u + v1.y * v;
        return true;
    }
    return false;
}

// Points on an edge count as inside; an empty polygon contains everything.
bool insideConvexPolygon2D(NavVec3 pt, const NavVec3* vertices, int count);

// Crossing-number test plus, for every edge j (vertex j to vertex j + 1),
// the squared distance from pt and the parameter of the nearest edge point.
inline bool insidePolygonWithEdgeDistances2D(NavVec3 pt, const NavVec3* vertices, int count, float* distSquared, float* t)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        NavVec3 vi = vertices[i];
        NavVec3 vj = vertices[j];
        if (((vi.z > pt.z) != (vj.z > pt.z)) && (pt.x < (vj.x - vi.x) * (pt.z - vi.z) / (vj.z - vi.z) + vi.x))
            inside = !inside;
        distSquared[j] = pointSegmentDistanceSquared2D(pt, vj, vi, &t[j]);
    }
    return inside;
}

void projectPolygonOnAxis2D(NavVec3 axis, const NavVec3* vertices, int count, float* outMin, float* outMax);

// Separating-axis test; touching or nearly touching (< 0.0001) counts as apart.
bool convexPolygonsOverlap2D(const NavVec3* a, int countA, const NavVec3* b, int countB);

// Tile side (0-7) of pt outside bounds bmin..bmax, 0xFF inside.
std::uint8_t boundsSide(NavVec3 pt, NavVec3 bmin, NavVec3 bmax);

} // namespace Orvex
