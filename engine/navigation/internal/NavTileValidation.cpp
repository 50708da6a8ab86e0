/*
 * Walks a tile block from its first bytes inward and stops at the first inconsistency, so a check
 * can lean on the ones before it. The header is read only once its size and alignment are settled;
 * its counts then place the sections, which must fit before a record is touched. Polygons come
 * next, since bounds nodes and off-mesh links are tested against polygon types. The block is only
 * read, and the result is a status alone.
 */
#include "engine/navigation/internal/NavTileValidation.h"

#include "engine/navigation/NavTileFormat.h"

#include <cstring>

namespace Orvex
{
namespace
{
const NavStatus kDamaged = kNavFailure | kNavInvalidParameter;

bool countsValid(const NavMeshTileHeader& h)
{
    // A negative count would slip past the upper limits tested later, since -1 is below any
    // maximum, so the signs are settled first.
    return h.polygonCount >= 0 && h.vertexCount >= 0 && h.linkCapacity >= 0 && h.detailRangeCount >= 0 &&
           h.detailVertexCount >= 0 && h.detailTriangleCount >= 0 && h.boundsNodeCount >= 0 &&
           h.offMeshLinkCount >= 0 && h.offMeshBase >= 0;
}

// A ground polygon is at least a triangle, an off-mesh one a segment of exactly two vertices. The
// count is bounded before the loop because it limits the reads from the vertex and neighbour
// arrays.
bool polygonValid(const NavMeshTileHeader& h, const NavMeshPolygon& polygon)
{
    int type = polygon.type();
    if (type == kNavPolygonGround)
    {
        if (polygon.vertexCount < 3 || polygon.vertexCount > kNavMaxPolygonVertices)
            return false;
    }
    else if (type != kNavPolygonOffMesh || polygon.vertexCount != 2)
        return false;
    for (int j = 0; j < polygon.vertexCount; ++j)
    {
        if (polygon.vertices[j] >= h.vertexCount)
            return false;
        // Zero means no neighbour, and border codes are not polygon numbers. The others are
        // one-based: with 8 polygons, 8 names the last and 9 is refused.
        std::uint16_t code = polygon.neighbours[j];
        if (code != 0 && (code & kNavBorderEdgeBit) == 0 && code > h.polygonCount)
            return false;
    }
    return true;
}

bool detailValid(const NavMeshTileHeader& h, const NavMeshPolygon& polygon, const NavMeshDetailRange& range,
                 const NavMeshDetailTriangle* triangles)
{
    // Summed in 64 bits so that a huge first index cannot wrap round to a small end.
    if (std::int64_t(range.firstVertex) + range.vertexCount > h.detailVertexCount)
        return false;
    if (std::int64_t(range.firstTriangle) + range.triangleCount > h.detailTriangleCount)
        return false;
    for (int t = 0; t < range.triangleCount; ++t)
    {
        const NavMeshDetailTriangle& triangle = triangles[range.firstTriangle + t];
        for (std::uint16_t k : triangle.vertices)
        {
            // Indices below the polygon's vertex count name its own corners, the rest count from
            // firstVertex: with 4 corners and firstVertex 10, index 5 is detail vertex 11.
            if (k >= polygon.vertexCount &&
                std::int64_t(range.firstVertex) + k - polygon.vertexCount >= h.detailVertexCount)
                return false;
        }
    }
    return true;
}
} // namespace

NavStatus validateTileData(const std::uint8_t* data, int dataSize, std::int64_t maxPolygons)
{
    if (data == nullptr || dataSize < 4)
        return kDamaged;
    std::uint32_t magic;
    // Copied out because the alignment has not been checked yet.
    std::memcpy(&magic, data, 4);
    if (magic != kNavTileMagic)
        return kNavFailure | kNavWrongMagic;
    if (dataSize < 8)
        return kDamaged;
    std::int32_t version;
    std::memcpy(&version, data + 4, 4);
    if (version != kNavTileVersion)
        return kNavFailure | kNavWrongVersion;
    // Sections are read in place as records, which needs the block's alignment.
    if (dataSize < std::int32_t(sizeof(NavMeshTileHeader)) || (reinterpret_cast<std::uintptr_t>(data) & 3) != 0)
        return kDamaged;

    const NavMeshTileHeader& h = *reinterpret_cast<const NavMeshTileHeader*>(data);
    if (!countsValid(h) || h.polygonCount > maxPolygons)
        return kDamaged;
    NavTileLayout layout = navTileLayout(h);
    if (layout.end > dataSize)
        return kDamaged;
    // With 10 polygons, a base of 8 leaves room for two links; a base of 9 does not.
    if (h.offMeshLinkCount > 0 && std::int64_t(h.offMeshBase) + h.offMeshLinkCount > h.polygonCount)
        return kDamaged;

    const auto* polygons = reinterpret_cast<const NavMeshPolygon*>(data + layout.polygons);
    const auto* ranges = reinterpret_cast<const NavMeshDetailRange*>(data + layout.detailRanges);
    const auto* triangles = reinterpret_cast<const NavMeshDetailTriangle*>(data + layout.detailTriangles);
    const bool detailUsed = (h.tileFlags & kNavTileFlagNoDetail) == 0;
    for (int i = 0; i < h.polygonCount; ++i)
    {
        const NavMeshPolygon& polygon = polygons[i];
        if (!polygonValid(h, polygon))
            return kDamaged;
        // Range i belongs to polygon i, so i is tested before ranges[i] is read.
        if (detailUsed && polygon.type() == kNavPolygonGround &&
            (i >= h.detailRangeCount || !detailValid(h, polygon, ranges[i], triangles)))
            return kDamaged;
    }

    const auto* nodes = reinterpret_cast<const NavMeshBoundsNode*>(data + layout.boundsNodes);
    for (int i = 0; i < h.boundsNodeCount; ++i)
    {
        std::int32_t index = nodes[i].index;
        if (index >= 0 && (index >= h.polygonCount || polygons[index].type() != kNavPolygonGround))
            return kDamaged;
    }

    const auto* records = reinterpret_cast<const NavMeshOffMeshLinkRecord*>(data + layout.offMeshLinks);
    for (int i = 0; i < h.offMeshLinkCount; ++i)
    {
        const NavMeshOffMeshLinkRecord& record = records[i];
        if (record.polygon >= h.polygonCount || polygons[record.polygon].type() != kNavPolygonOffMesh)
            return kDamaged;
    }
    return kNavSuccess;
}

} // namespace Orvex
