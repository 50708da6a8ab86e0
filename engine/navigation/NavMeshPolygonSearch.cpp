// Which polygons lie in a box: a bounds-tree walk or a linear scan per tile,
// handed to a callback in batches of 32; and the nearest polygon of a tile.

#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/internal/NavPolygonPoints.h"

namespace Orvex
{
namespace
{
// Buffers polygons and hands them to the callback in groups. A full buffer is sent only when one
// more polygon arrives, and destruction sends nothing, so the user must call flush after the last
// add or the tail is lost.
class PolygonBatch
{
public:
    PolygonBatch(const dtMeshTile* tile, dtQueryCallback& callback) : m_Tile(tile), m_Callback(callback) {}

    void add(NavPolygonRef ref, const NavMeshPolygon* polygon)
    {
        if (m_Count == kNavQueryBatch)
            flush();
        m_Refs[m_Count] = ref;
        m_Polygons[m_Count] = polygon;
        m_Count++;
    }

    void flush()
    {
        // An empty batch is not reported, so a callback is never called with a count of 0.
        if (m_Count > 0)
            m_Callback.onPolygons(m_Tile, m_Refs, m_Polygons, m_Count);
        m_Count = 0;
    }

private:
    const dtMeshTile* m_Tile;
    dtQueryCallback& m_Callback;
    NavPolygonRef m_Refs[kNavQueryBatch];
    const NavMeshPolygon* m_Polygons[kNavQueryBatch];
    int m_Count = 0;
};

float clampTo(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Carries the best polygon across batches. The comparison is strict, so of two polygons at equal
// distance the one visited first wins. The reference stays 0 when no polygon gave a usable point.
class NearestInTile : public dtQueryCallback
{
public:
    NearestInTile(const dtNavMesh& mesh, NavVec3 center) : m_Mesh(mesh), m_Center(center) {}

    void onPolygons(const dtMeshTile* tile, const NavPolygonRef* refs, const NavMeshPolygon* const* polygons,
                    int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            NavVec3 point;
            m_Mesh.closestPointInTilePolygon(tile, polygons[i], m_Center, &point);
            float d = navDistanceSquared(point, m_Center);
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
    const dtNavMesh& m_Mesh;
    NavPolygonRef m_BestRef = 0;
    float m_BestDistance = kNavFloatMax;
    NavVec3 m_Center;
    NavVec3 m_Nearest = {0, 0, 0};
};
} // namespace

// The extents are half sizes, so the box reaches from center - extents to center + extents. No
// filter is applied here; a callback that needs one must test the references itself.
void dtNavMesh::visitPolygonsInTile(const dtMeshTile* tile, NavVec3 center, NavVec3 extents,
                                    dtQueryCallback& callback) const
{
    const NavMeshTileHeader* header = tile->header;
    NavPolygonRef base = tileBaseRef(tile);
    NavVec3 boxMin = center - extents;
    NavVec3 boxMax = center + extents;
    PolygonBatch batch(tile, callback);

    if (tile->boundsTree != nullptr)
    {
        NavVec3 tmin = header->boundsMin;
        NavVec3 tmax = header->boundsMax;
        float factor = header->boundsQuantFactor;
        // Clamping to the tile bounds keeps the offsets below from going negative or past the
        // tile's size before they become integers.
        const float lo[3] = {clampTo(boxMin.x, tmin.x, tmax.x), clampTo(boxMin.y, tmin.y, tmax.y),
                             clampTo(boxMin.z, tmin.z, tmax.z)};
        const float hi[3] = {clampTo(boxMax.x, tmin.x, tmax.x), clampTo(boxMax.y, tmin.y, tmax.y),
                             clampTo(boxMax.z, tmin.z, tmax.z)};
        const float origin[3] = {tmin.x, tmin.y, tmin.z};
        std::uint32_t qmin[3], qmax[3];
        for (int a = 0; a < 3; ++a)
        {
            // The low side is rounded down to an even number and the high side up to an odd one,
            // so the integer box never shrinks below the real one. With a factor of 10, offsets
            // 1.35 to 1.52 become 12 to 17. The walk can therefore report a polygon lying just
            // outside the box, but does not lose one to rounding.
            qmin[a] = std::uint32_t(navTruncToInt(factor * (lo[a] - origin[a])) & 0xFFFE);
            qmax[a] = std::uint32_t(navTruncToInt(factor * (hi[a] - origin[a]) + 1.0f) | 1);
        }
        std::int64_t i = 0;
        const std::int64_t end = header->boundsNodeCount;
        // The tree is a flat array walked without a stack. An index of 0 or more marks a leaf and
        // is its polygon number; a negative one marks an inner node and holds the distance to the
        // node after its subtree. A missed inner node at 3 with index -5 sends the walk to 8,
        // while a hit steps to 4, its first child.
        while (i < end)
        {
            const NavMeshBoundsNode& node = tile->boundsTree[i];
            bool overlap = true;
            for (int a = 0; a < 3; ++a)
                overlap = overlap && node.boundsMin[a] <= qmax[a] && node.boundsMax[a] >= qmin[a];
            bool leaf = node.index >= 0;
            if (leaf && overlap)
                batch.add(base | std::uint32_t(node.index), &tile->polygons[node.index]);
            if (overlap || leaf)
                i++;
            else
                i += -std::int64_t(node.index);
        }
        batch.flush();
        return;
    }

    for (int i = 0; i < header->polygonCount; ++i)
    {
        const NavMeshPolygon& polygon = tile->polygons[i];
        if (polygon.type() == kNavPolygonOffMesh)
            continue;
        // Without a tree, each polygon's box is built from its vertices, seeded with the first
        // one. Boxes that merely touch count as overlapping.
        NavVec3 pmin = tile->vertices[polygon.vertices[0]];
        NavVec3 pmax = pmin;
        for (int j = 1; j < polygon.vertexCount; ++j)
        {
            pmin = navMin(pmin, tile->vertices[polygon.vertices[j]]);
            pmax = navMax(pmax, tile->vertices[polygon.vertices[j]]);
        }
        if (boxMin.x <= pmax.x && boxMin.y <= pmax.y && boxMin.z <= pmax.z && boxMax.x >= pmin.x &&
            boxMax.y >= pmin.y && boxMax.z >= pmin.z)
            batch.add(base | std::uint32_t(i), &polygon);
    }
    batch.flush();
}

// Visits the tiles of every grid cell under the box. Success is returned even when nothing was
// found; the callback is then simply not called.
NavStatus dtNavMesh::visitPolygonsInBox(NavVec3 center, NavVec3 extents, dtQueryCallback& callback) const
{
    NavVec3 boxMin = center - extents - m_Origin;
    NavVec3 boxMax = center + extents - m_Origin;
    // Flooring, unlike truncation, puts negative offsets in the right cell: with tiles 10 wide, a
    // box from -3 to 12 covers cells -1 to 1. The origin is taken off for this step only, as the
    // per-tile test uses the unshifted center.
    std::int64_t minX = navFloorToInt(boxMin.x / m_TileWidth);
    std::int64_t maxX = navFloorToInt(boxMax.x / m_TileWidth);
    // The grid's y is the world's z. Height plays no part in choosing cells and is tested inside
    // each tile.
    std::int64_t minY = navFloorToInt(boxMin.z / m_TileDepth);
    std::int64_t maxY = navFloorToInt(boxMax.z / m_TileDepth);
    dtMeshTile* tiles[kNavMaxTilesPerCell];
    for (std::int64_t y = minY; y <= maxY; ++y)
    {
        for (std::int64_t x = minX; x <= maxX; ++x)
        {
            // One cell can hold several tiles, and each one is searched.
            int count = collectTilesAt(int(x), int(y), tiles, kNavMaxTilesPerCell);
            for (int i = 0; i < count; ++i)
                visitPolygonsInTile(tiles[i], center, extents, callback);
        }
    }
    return kNavSuccess;
}

// Takes the closest point over the polygon's triangles. With no triangle to test, the output keeps
// kNavFloatMax in each coordinate, which NearestInTile does not accept as a best point.
void dtNavMesh::closestPointInTilePolygon(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos,
                                          NavVec3* out) const
{
    *out = {kNavFloatMax, kNavFloatMax, kNavFloatMax};
    float best = kNavFloatMax;
    auto consider = [&](NavVec3 a, NavVec3 b, NavVec3 c)
    {
        NavVec3 point = closestPointOnTriangle(pos, a, b, c);
        float d = navDistanceSquared(point, pos);
        if (d < best)
        {
            best = d;
            *out = point;
        }
    };

    if ((tile->header->tileFlags & kNavTileFlagNoDetail) != 0)
    {
        // Without detail triangles the polygon is split into a fan around vertex 0: five vertices
        // give 0-1-2, 0-2-3 and 0-3-4.
        for (int i = 1; i + 1 < polygon->vertexCount; ++i)
            consider(tile->vertices[polygon->vertices[0]], tile->vertices[polygon->vertices[i]],
                     tile->vertices[polygon->vertices[i + 1]]);
        return;
    }
    if (polygon->type() != kNavPolygonGround) // only ground polygons have detail ranges
        return;
    // The pointer difference is the polygon's number in the tile, so the argument must point into
    // tile->polygons; a copy of the polygon would pick a wrong range.
    const NavMeshDetailRange& range = tile->detailRanges[polygon - tile->polygons];
    auto vertexOf = [&](std::uint16_t k) { return detailVertex(tile, polygon, range, k); };
    for (int t = 0; t < range.triangleCount; ++t)
    {
        const NavMeshDetailTriangle& triangle = tile->detailTriangles[range.firstTriangle + t];
        consider(vertexOf(triangle.vertices[0]), vertexOf(triangle.vertices[1]), vertexOf(triangle.vertices[2]));
    }
}

// The box only selects candidates. The point returned can lie outside it, since a large polygon
// may overlap the box by its bounds alone. With no candidate the result is 0 and the point is the
// zero vector.
NavPolygonRef dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, NavVec3 center, NavVec3 extents,
                                               NavVec3* outNearest) const
{
    NearestInTile query(*this, center);
    visitPolygonsInTile(tile, center, extents, query);
    if (outNearest != nullptr)
        *outNearest = query.nearest();
    return query.bestRef();
}

} // namespace Orvex
