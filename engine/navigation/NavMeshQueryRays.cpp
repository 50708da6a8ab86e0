// Rays along the navigation surface: walk polygon by polygon in the plane
// from a start position towards an end position until the end or a wall.

#include "engine/navigation/NavMeshQuery.h"

#include "engine/navigation/NavGeometry.h"

#include <cmath>
#include <utility>

namespace Orvex
{
namespace
{
// Whether the ray's crossing point lies in the usable part of a border edge.
bool crossingInsideSpan(const NavMeshPolygonLink& link, NavVec3 va, NavVec3 vb, NavVec3 crossing)
{
    // Span limits are bytes, as fractions of the edge from va to vb. With z from 0 to 10, spanMin
    // 51 and spanMax 204 the usable part is 2 to 8: a crossing at z 5 passes and one at 9 does
    // not.
    const float kByteScale = 1.0f / 255.0f;
    float a, b, at;
    // Sides 0 and 4 are measured along z, sides 2 and 6 along x. For any other side the function
    // returns false and the link is not taken.
    if (link.side == 0 || link.side == 4)
    {
        a = va.z + (vb.z - va.z) * link.spanMin * kByteScale;
        b = va.z + (vb.z - va.z) * link.spanMax * kByteScale;
        at = crossing.z;
    }
    else if (link.side == 2 || link.side == 6)
    {
        a = va.x + (vb.x - va.x) * link.spanMin * kByteScale;
        b = va.x + (vb.x - va.x) * link.spanMax * kByteScale;
        at = crossing.x;
    }
    else
        return false;
    // The edge may run towards smaller coordinates, which would turn the interval around.
    if (a > b)
        std::swap(a, b);
    return at >= a && at <= b;
}
// A straight ray over convex polygons enters each polygon at most once, so
// a walk longer than the mesh has polygons can only come from damaged tile
// geometry; it is cut there instead of cycling.
std::int64_t rayStepLimit(const dtNavMesh& mesh)
{
    // The 64-bit cast comes before the shift so that large meshes do not overflow an int. Four
    // tiles with 10 polygon bits give 4 * 1024 + 1 = 4097 steps.
    return (std::int64_t(mesh.tileCount()) << mesh.polygonBits()) + 1;
}
} // namespace

// Reports through outT: kNavFloatMax means the end was reached, any other value is the fraction of
// the segment covered. outHitPos is written only when a wall is hit. The filter is applied to
// polygons the ray moves into, not to the start polygon.
NavStatus dtNavMeshQuery::castRay(NavPolygonRef startRef, NavVec3 startPos, NavVec3 endPos, const dtQueryFilter& filter,
                                  float* outT, NavVec3* outHitPos, NavVec3* outHitNormal, NavPolygonRef* outPath,
                                  int* outPathCount, int maxPath) const
{
    *outT = 0.0f;
    int count = 0;
    // Every exit goes through here so that outPathCount matches what was written to outPath, on
    // failure too.
    auto finish = [&](NavStatus status)
    {
        if (outPathCount != nullptr)
            *outPathCount = count;
        return status;
    };
    // Has to come first, because the walk resolves current without checking it.
    if (!m_Mesh->isRefValid(startRef))
        return finish(kNavFailure | kNavInvalidParameter);
    *outHitNormal = {0, 0, 0};
    NavStatus status = kNavSuccess;

    NavPolygonRef current = startRef;
    for (std::int64_t steps = rayStepLimit(*m_Mesh); current != 0 && steps > 0; --steps)
    {
        const dtMeshTile* tile;
        const NavMeshPolygon* polygon;
        m_Mesh->resolveRefUnchecked(current, &tile, &polygon);
        NavVec3 vertices[kNavMaxPolygonVertices];
        int n = polygon->vertexCount;
        polygonVertices(tile, polygon, vertices);

        float tmin, tmax;
        int enterEdge, leaveEdge;
        // A segment that misses the polygon stops the ray whatever edge was
        // reported, rather than counting as reaching the end.
        if (!clipSegmentToPolygon2D(startPos, endPos, vertices, n, &tmin, &tmax, &enterEdge, &leaveEdge))
            return finish(status);
        // Only grows, so rounding in a later polygon cannot move the reported distance backwards.
        if (tmax > *outT)
            *outT = tmax;
        // A full path buffer does not stop the ray. The walk goes on, the hit result stays
        // complete, and the status records that the path was cut.
        if (count < maxPath)
            outPath[count++] = current;
        else
            status |= kNavBufferTooSmall;
        // No leaving edge means that the segment ends inside this polygon.
        if (leaveEdge == -1)
        {
            *outT = kNavFloatMax;
            return finish(status);
        }

        NavVec3 va = vertices[leaveEdge];
        NavVec3 vb = vertices[(leaveEdge + 1) % n];
        NavPolygonRef next = 0;
        // One edge can have several links, for example to different neighbours along a tile
        // border, so a rejected link leads to the next one rather than to a wall.
        for (std::uint32_t i = polygon->linkHead; i != kNavNoLink; i = tile->links[i].next)
        {
            const NavMeshPolygonLink& link = tile->links[i];
            if (link.edge != leaveEdge || link.target == 0)
                continue;
            const dtMeshTile* targetTile;
            const NavMeshPolygon* target;
            if (navFailed(m_Mesh->resolveRef(link.target, &targetTile, &target)) ||
                target->type() != kNavPolygonGround || (target->flags & filter.includeMask) == 0)
                continue;
            // A link without a side or with the full span 0 to 255 covers the whole edge, so the
            // crossing point is computed only for partial spans.
            if (link.side == kNavNoSide || (link.spanMin == 0 && link.spanMax == 255) ||
                crossingInsideSpan(link, va, vb, navLerp(startPos, endPos, tmax)))
            {
                next = link.target;
                break;
            }
        }
        if (next != 0)
        {
            current = next;
            continue;
        }

        // No link could be taken, so this edge is the wall. The normal is the edge direction
        // turned by 90 degrees in the xz plane: an edge along +x gives (0, 0, -1).
        NavVec3 d = vb - va;
        float length = std::sqrt(d.x * d.x + d.z * d.z);
        NavVec3 hit = navLerp(startPos, endPos, *outT);
        // An edge without length in the plane has no direction: the normal stays zero and hit
        // keeps the height of the segment.
        if (length > 0.0f)
        {
            *outHitNormal = {d.z / length, 0.0f, -d.x / length};
            // Projects the hit onto the edge as a fraction, then reads the height there. On an
            // edge of length 4 with the hit 1 from va, along is 0.25, and end heights 2 and 6 give
            // 3.
            float along = ((d.x / length) * (hit.x - va.x) + (d.z / length) * (hit.z - va.z)) / length;
            hit.y = va.y + (vb.y - va.y) * along;
        }
        if (outHitPos != nullptr)
            *outHitPos = hit;
        return finish(status);
    }
    return finish(status);
}

// Flags tell the outcomes apart: those of the last polygon when the end is reached, those of the
// rejected polygon when the filter stops the ray, and 0 at a wall. Unlike castRay, it tests the
// start polygon against the filter too.
NavStatus dtNavMeshQuery::castCostRay(NavPolygonRef startRef, NavVec3 startPos, NavVec3 endPos,
                                      const dtQueryFilter& filter, float* outT, NavVec3* outNormal,
                                      std::uint32_t* outPolygonFlags, float* outCost, float* outHeight) const
{
    if (!m_Mesh->isRefValid(startRef))
        return kNavFailure | kNavInvalidParameter;
    // The walk ignores height, so both the distance and the cost are measured in the xz plane.
    NavVec3 dir = {endPos.x - startPos.x, 0.0f, endPos.z - startPos.z};
    float lengthSquared = dir.x * dir.x + dir.z * dir.z;
    float length = std::sqrt(lengthSquared);
    float cost = 0.0f;
    float tEnter = 0.0f;
    float normalX = 0.0f, normalZ = 0.0f;

    float t = 0.0f;
    std::uint32_t flags = 0;
    NavPolygonRef current = startRef;
    for (std::int64_t steps = rayStepLimit(*m_Mesh);; --steps)
    {
        // The step limit ends the walk like a wall, at the point where the current polygon was
        // entered.
        if (steps <= 0)
        {
            t = tEnter;
            flags = 0;
            break;
        }
        const dtMeshTile* tile;
        const NavMeshPolygon* polygon;
        m_Mesh->resolveRefUnchecked(current, &tile, &polygon);
        // The cost gathered so far is replaced by kNavFloatMax, while t keeps the point where the
        // ray met this polygon.
        if ((polygon->flags & filter.includeMask) == 0)
        {
            cost = kNavFloatMax;
            t = tEnter;
            flags = polygon->flags;
            break;
        }

        NavVec3 vertices[kNavMaxPolygonVertices];
        int n = polygon->vertexCount;
        // Vertices are taken relative to the start, so the ray passes through the origin and side
        // gives a vertex's signed offset from it, scaled by the ray length.
        for (int i = 0; i < n; ++i)
            vertices[i] = tile->vertices[polygon->vertices[i]] - startPos;
        auto side = [&](NavVec3 v) { return dir.x * v.z - dir.z * v.x; };

        float best = 1.0f;
        NavPolygonRef next = 0;
        float travelled = length * (best - tEnter);
        for (int i = 0, p = n - 1; i < n; p = i++)
        {
            float cp = side(vertices[p]);
            float cv = side(vertices[i]);
            // Only edges going from the positive to the negative side count, which picks out
            // leaving edges for one winding. The margin keeps cp - cv above zero for the division
            // below. A ray of zero length has side 0 everywhere, crosses nothing and ends at t =
            // 1.
            bool crossed = (cp > 0.0001f && cv <= 0.0f) || (cp >= 0.0f && cv < -0.0001f);
            if (!crossed)
                continue;
            float dotV = dir.x * vertices[i].x + dir.z * vertices[i].z;
            float dotP = dir.x * vertices[p].x + dir.z * vertices[p].z;
            // Intersects the edge with the ray line and turns the result into a fraction. For dir
            // (10, 0), p (2, 2) and vertex (6, -2) in x and z: cp = 20, cv = -20, dotP = 20, dotV
            // = 60, so (1200 + 400) / 40 / 100 = 0.4.
            float edgeT = ((cp * dotV - cv * dotP) / (cp - cv)) / lengthSquared;
            // The nearest crossing wins. On a tie, as at a shared corner, a later edge replaces
            // the earlier one only if that had no link.
            if (edgeT < best || (edgeT == best && next == 0))
            {
                best = edgeT;
                next = 0;
                for (std::uint32_t l = polygon->linkHead; l != kNavNoLink; l = tile->links[l].next)
                {
                    // The first link on the edge decides. The filter is applied to its target at
                    // the top of the next round.
                    if (tile->links[l].edge == p)
                    {
                        next = tile->links[l].target;
                        break;
                    }
                }
                normalX = vertices[i].z - vertices[p].z;
                normalZ = -(vertices[i].x - vertices[p].x);
                travelled = length * (edgeT - tEnter);
            }
        }
        // Distance inside this polygon times the cost of its area: length 10, entered at 0.2 and
        // left at 0.5, with area cost 2, adds 6. An area beyond the cost table counts as
        // kNavFloatMax.
        cost += travelled * (polygon->area() < kNavAreaCount ? filter.areaCosts[polygon->area()] : kNavFloatMax);
        // Almost at the end counts as the end. t is set to exactly 1 because the normal below is
        // cleared by comparing with that value.
        if (best > 0.9999f)
        {
            t = 1.0f;
            flags = polygon->flags;
            break;
        }
        // A start slightly outside its polygon can give a crossing behind it; the clamp keeps the
        // next entry from being negative.
        tEnter = best > 0.0f ? best : 0.0f;
        if (next == 0)
        {
            t = tEnter;
            flags = 0;
            break;
        }
        current = next;
    }

    *outT = t;
    if (outPolygonFlags != nullptr)
        *outPolygonFlags = flags;
    if (outNormal != nullptr)
    {
        float normalLength = std::sqrt(normalX * normalX + normalZ * normalZ);
        // No exit edge (the start polygon failed the filter): a zero normal.
        if (t == 1.0f || normalLength == 0.0f)
            *outNormal = {0, 0, 0};
        else
            *outNormal = {normalX / normalLength, 0.0f, normalZ / normalLength};
    }
    if (outCost != nullptr)
        *outCost = cost;
    if (outHeight != nullptr)
    {
        // outHeight is left untouched when the polygon yields no height, so the caller should set
        // it beforehand.
        float height;
        if (!navFailed(polygonHeight(current, navLerp(startPos, endPos, t), &height)))
            *outHeight = height;
    }
    return kNavSuccess;
}

} // namespace Orvex
