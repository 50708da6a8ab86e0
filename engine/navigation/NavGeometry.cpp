/*
 * Answers planar and 3D geometry questions with plain arithmetic, keeping no state between calls.
 * Apart from the triangle query, the functions work on x and z and ignore y. Polygon loops pair
 * each vertex with the previous one, so edge tests begin with the closing edge from last vertex to
 * first. Clipping and the inside test treat the side where edge.z * diff.x - edge.x * diff.z is
 * not negative as the interior, so winding order matters to them.
 */
#include "engine/navigation/NavGeometry.h"

#include <cmath>

namespace Orvex
{
NavVec3 closestPointOnTriangle(NavVec3 p, NavVec3 a, NavVec3 b, NavVec3 c)
{
    NavVec3 ab = b - a;
    NavVec3 ac = c - a;
    NavVec3 ap = p - a;
    float d1 = navDot(ab, ap);
    float d2 = navDot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;

    NavVec3 bp = p - b;
    float d3 = navDot(ab, bp);
    float d4 = navDot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;

    // vc, and further down vb and va, are the unnormalised barycentric weights of c, b and a. A
    // weight of zero or less puts the projection of p on or beyond the edge opposite that vertex.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));

    NavVec3 cp = p - c;
    float d5 = navDot(ab, cp);
    float d6 = navDot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;

    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));

    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));

    float k = 1.0f / (va + vb + vc);
    return a + ab * (vb * k) + ac * (vc * k);
}

bool clipSegmentToPolygon2D(NavVec3 p0, NavVec3 p1, const NavVec3* vertices, int count, float* tEnter, float* tLeave,
                            int* edgeEnter, int* edgeLeave)
{
    *tEnter = 0.0f;
    *tLeave = 1.0f;
    *edgeEnter = -1;
    *edgeLeave = -1;
    NavVec3 dir = p1 - p0;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        NavVec3 edge = vertices[i] - vertices[j];
        NavVec3 diff = p0 - vertices[j];
        float num = edge.z * diff.x - edge.x * diff.z;
        // The side value at p0 + dir * t is num - t * den, so the crossing is at num / den and a
        // negative den means heading inwards. With the square (0,0), (0,1), (1,1), (1,0) in x, z
        // and a segment from (-1,0.5) to (3,0.5), edge 0 gives -1 / -4 = 0.25 as entry and edge 2
        // gives 2 / 4 = 0.5 as exit.
        float den = dir.z * edge.x - dir.x * edge.z;
        if (std::fabs(den) < 1e-8f)
        {
            if (num < 0.0f)
                return false;
            continue;
        }
        float t = num / den;
        if (den < 0.0f)
        {
            // A segment that starts inside finds no entry above 0, so edgeEnter stays -1.
            if (t > *tEnter)
            {
                *tEnter = t;
                *edgeEnter = j;
                if (*tEnter > *tLeave)
                    return false;
            }
        }
        else if (t < *tLeave)
        {
            *tLeave = t;
            *edgeLeave = j;
            if (*tLeave < *tEnter)
                return false;
        }
    }
    return true;
}

bool insideConvexPolygon2D(NavVec3 pt, const NavVec3* vertices, int count)
{
    for (int i = 0, p = count - 1; i < count; p = i++)
    {
        NavVec3 vi = vertices[i];
        NavVec3 vp = vertices[p];
        if ((vi.z - vp.z) * (pt.x - vp.x) < (vi.x - vp.x) * (pt.z - vp.z))
            return false;
    }
    return true;
}

void projectPolygonOnAxis2D(NavVec3 axis, const NavVec3* vertices, int count, float* outMin, float* outMax)
{
    // Seeding from vertex 0 requires count to be at least 1.
    float lo = axis.x * vertices[0].x + axis.z * vertices[0].z;
    float hi = lo;
    for (int i = 1; i < count; ++i)
    {
        float d = axis.x * vertices[i].x + axis.z * vertices[i].z;
        lo = d < lo ? d : lo;
        hi = d > hi ? d : hi;
    }
    *outMin = lo;
    *outMax = hi;
}

namespace
{
// True when one edge of `edges` separates the two polygons.
bool anyEdgeSeparates(const NavVec3* edges, int edgeCount, const NavVec3* a, int countA, const NavVec3* b, int countB)
{
    const float epsilon = 0.0001f;
    for (int i = 0, j = edgeCount - 1; i < edgeCount; j = i++)
    {
        // The edge normal is not normalised, so projections, and with them epsilon, are in units
        // of distance times edge length.
        NavVec3 axis = {edges[i].z - edges[j].z, 0.0f, -(edges[i].x - edges[j].x)};
        float minA, maxA, minB, maxB;
        projectPolygonOnAxis2D(axis, a, countA, &minA, &maxA);
        projectPolygonOnAxis2D(axis, b, countB, &minB, &maxB);
        if (maxB < minA + epsilon || minB > maxA - epsilon)
            return true;
    }
    return false;
}
} // namespace

bool convexPolygonsOverlap2D(const NavVec3* a, int countA, const NavVec3* b, int countB)
{
    if (anyEdgeSeparates(a, countA, a, countA, b, countB))
        return false;
    return !anyEdgeSeparates(b, countB, a, countA, b, countB);
}

std::uint8_t boundsSide(NavVec3 pt, NavVec3 bmin, NavVec3 bmax)
{
    // The upper bounds are exclusive: with bounds 0 to 10, x = 10 is already outside. The point
    // (12,-1) sets bits 1 and 8 and yields side 7, numbered as in navSideOffset.
    unsigned bits = 0;
    bits |= pt.x >= bmax.x ? 1u : 0u;
    bits |= pt.z >= bmax.z ? 2u : 0u;
    bits |= pt.x < bmin.x ? 4u : 0u;
    bits |= pt.z < bmin.z ? 8u : 0u;
    switch (bits)
    {
    case 1:
        return 0;
    case 1 | 2:
        return 1;
    case 2:
        return 2;
    case 4 | 2:
        return 3;
    case 4:
        return 4;
    case 4 | 8:
        return 5;
    case 8:
        return 6;
    case 1 | 8:
        return 7;
    default:
        return 0xFF;
    }
}

} // namespace Orvex
