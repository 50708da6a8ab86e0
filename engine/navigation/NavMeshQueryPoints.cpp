// Point queries: the nearest polygon to a position, the nearest point of a
// polygon, and surface heights from detail triangles, from the polygon fan or
// from an installed height query.

#include "engine/navigation/NavMeshQuery.h"

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/internal/NavPolygonPoints.h"

namespace Orvex
{
namespace
{
// Gathers the best candidate across the batches visitPolygonsInBox hands to onPolygons. It lives
// on the stack of findNearestPoly and keeps only references to the query and the filter, so it
// must not outlive either.
class NearestQuery : public dtQueryCallback
{
public:
    NearestQuery(const dtNavMeshQuery& query, const dtQueryFilter& filter, NavVec3 center)
        : m_Query(query), m_Filter(filter), m_Center(center)
    {
    }

    void onPolygons(const dtMeshTile* tile, const NavPolygonRef* refs, const NavMeshPolygon* const* polygons,
                    int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            // A polygon takes part when it shares at least one flag bit with the mask, so a
            // polygon with flags 0 is never found.
            if ((polygons[i]->flags & m_Filter.includeMask) == 0)
                continue;
            NavVec3 point;
            m_Query.nearestPointInPolygon(tile, polygons[i], m_Center, &point);
            float d = navDistanceSquared(point, m_Center);
            // Strict comparison: of two polygons equally far away, the first one visited stays.
            if (d < m_BestDistance)
            {
                m_BestRef = refs[i];
                m_BestDistance = d;
                m_Nearest = point;
            }
        }
    }

    NavPolygonRef bestRef() const { return m_BestRef; }
    NavVec3 nearest() const { return m_Nearest; }

private:
    const dtNavMeshQuery& m_Query;
    const dtQueryFilter& m_Filter;
    // Stays 0 when no polygon passed the filter, and m_Nearest then stays at the origin.
    NavPolygonRef m_BestRef = 0;
    // A squared distance, like the d it is compared with.
    float m_BestDistance = kNavFloatMax;
    NavVec3 m_Center;
    NavVec3 m_Nearest = {0, 0, 0};
};

} // namespace

// Success is returned even when nothing was found. Callers have to test the reference for 0 before
// using the point, which is the origin in that case.
NavStatus dtNavMeshQuery::findNearestPoly(NavVec3 center, NavVec3 extents, const dtQueryFilter& filter,
                                          NavPolygonRef* outRef, NavVec3* outNearest) const
{
    NearestQuery query(*this, filter, center);
    m_Mesh->visitPolygonsInBox(center, extents, query);
    if (outRef != nullptr)
        *outRef = query.bestRef();
    if (outNearest != nullptr)
        *outNearest = query.nearest();
    return kNavSuccess;
}

NavStatus dtNavMeshQuery::nearestPointOnPolygon(NavPolygonRef ref, NavVec3 pos, NavVec3* out) const
{
    const dtMeshTile* tile;
    const NavMeshPolygon* polygon;
    if (navFailed(m_Mesh->resolveRef(ref, &tile, &polygon)))
        return kNavFailure | kNavInvalidParameter;
    // An off-mesh polygon has two end points and no area, so the answer is one of its ends; a tie
    // goes to the second. This differs from findNearestPoly, which sends such polygons through
    // nearestPointInPolygon too.
    if (polygon->type() == kNavPolygonOffMesh)
    {
        NavVec3 v0 = tile->vertices[polygon->vertices[0]];
        NavVec3 v1 = tile->vertices[polygon->vertices[1]];
        *out = navDistanceSquared(v0, pos) < navDistanceSquared(v1, pos) ? v0 : v1;
        return kNavSuccess;
    }
    nearestPointInPolygon(tile, polygon, pos, out);
    return kNavSuccess;
}

// Finds the point in the plane first and then replaces its height. The vertex fan is tried only on
// tiles flagged as having no detail; if neither source gives a height, the planar point keeps its
// own.
void dtNavMeshQuery::nearestPointInPolygon(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos,
                                           NavVec3* out) const
{
    NavVec3 point = nearestPlanarPoint(tile, polygon, pos);
    float height;
    if (heightOnTilePolygon(tile, polygon, point, &height) == kNavSuccess)
        point.y = height;
    else if ((tile->header->tileFlags & kNavTileFlagNoDetail) != 0 &&
             !navFailed(fanHeight(tile, polygon, point, &height)))
        point.y = height;
    *out = point;
}

// Returns the planar point as it is, without the height lookup of nearestPointOnPolygon.
// straightenPath uses it to end a path that cannot continue.
NavStatus dtNavMeshQuery::nearestBoundaryPoint(NavPolygonRef ref, NavVec3 pos, NavVec3* out) const
{
    const dtMeshTile* tile;
    const NavMeshPolygon* polygon;
    if (navFailed(m_Mesh->resolveRef(ref, &tile, &polygon)))
        return kNavFailure | kNavInvalidParameter;
    *out = nearestPlanarPoint(tile, polygon, pos);
    return kNavSuccess;
}

NavStatus dtNavMeshQuery::polygonHeight(NavPolygonRef ref, NavVec3 pos, float* outHeight) const
{
    const dtMeshTile* tile;
    const NavMeshPolygon* polygon;
    if (navFailed(m_Mesh->resolveRef(ref, &tile, &polygon)))
        return kNavFailure | kNavInvalidParameter;
    return heightOnTilePolygon(tile, polygon, pos, outHeight);
}

NavStatus dtNavMeshQuery::heightOnTilePolygon(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos,
                                              float* outHeight) const
{
    if (polygon->type() == kNavPolygonGround)
    {
        // An installed height query replaces the detail triangles completely: its failure is
        // returned and detailHeight is not tried after it.
        if (m_HeightQuery != nullptr)
            return m_HeightQuery->heightAt(tile, polygon, pos, outHeight);
        return detailHeight(tile, polygon, pos, outHeight);
    }
    if (outHeight == nullptr)
        return kNavSuccess;
    // Off-mesh height is blended by the distances to both ends. With end heights 2 and 6, d0 = 1
    // and d1 = 3, the result is 2 + 4 * 1 / 4 = 3.
    NavVec3 v0 = tile->vertices[polygon->vertices[0]];
    NavVec3 v1 = tile->vertices[polygon->vertices[1]];
    float d0 = navDistance(v0, pos);
    float d1 = navDistance(v1, pos);
    // Both ends on pos: the blend is undefined, the ends agree.
    *outHeight = (d0 + d1) > 0.0f ? v0.y + (v1.y - v0.y) * d0 / (d0 + d1) : v0.y;
    return kNavSuccess;
}

NavStatus dtNavMeshQuery::detailHeight(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos,
                                       float* outHeight) const
{
    // Plain failure without the invalid parameter bit: the tile has no detail data, but the
    // arguments may be fine.
    if ((tile->header->tileFlags & kNavTileFlagNoDetail) != 0)
        return kNavFailure;
    if (polygon->type() != kNavPolygonGround) // only ground polygons have detail ranges
        return kNavFailure | kNavInvalidParameter;
    // The range index is the polygon's position in the tile's own array, so polygon must point
    // into tile->polygons and not at a copy.
    const NavMeshDetailRange& range = tile->detailRanges[polygon - tile->polygons];
    if (range.triangleCount == 0)
        return kNavFailure | kNavInvalidParameter;
    if (!detailTrianglesHeight(tile, polygon, range, pos, outHeight))
        return kNavFailure | kNavInvalidParameter;
    return kNavSuccess;
}

NavStatus dtNavMeshQuery::fanHeight(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos,
                                    float* outHeight) const
{
    if (outHeight == nullptr)
        return kNavFailure | kNavInvalidParameter;
    NavVec3 v0 = tile->vertices[polygon->vertices[0]];
    // Splits the polygon into triangles that share vertex 0: five vertices give (0,1,2), (0,2,3)
    // and (0,3,4). The first triangle that yields a height wins, and fewer than three vertices
    // fail without a test.
    for (int i = 2; i < polygon->vertexCount; ++i)
    {
        if (heightOnTriangle(pos, v0, tile->vertices[polygon->vertices[i - 1]], tile->vertices[polygon->vertices[i]],
                             outHeight))
            return kNavSuccess;
    }
    return kNavFailure;
}

} // namespace Orvex
