/*
 * Packs a set of carved polygons into a new tile held in one memory block. The first pass counts
 * edges and detail data, the header built from those counts fixes the layout, and the later passes
 * fill the sections in place. Both passes must choose the same branch for each polygon, or the
 * writes would not match the space reserved. Ground polygons come first and the source tile's
 * off-mesh links follow, renumbered to fit. The block is handed to the caller in the result.
 */
#include "engine/navigation/internal/CarvedTileBuilder.h"

#include "engine/navigation/internal/NavMemory.h"

#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr float kBorderTolerance = 0.01f;
constexpr std::uint8_t kDetailFirstEdge = 1;
constexpr std::uint8_t kDetailOuterEdge = 4;
constexpr std::uint8_t kDetailClosingEdge = 16;

bool OnBorder(float a, float b, float border)
{
    // The larger of the two distances is tested, so both ends of the edge must lie on the border.
    return std::fmax(std::fabs(a - border), std::fabs(b - border)) < kBorderTolerance;
}

// Encodes the tile side an edge lies on: 0 for +x, 2 for +z, 4 for -x and 6 for -z, combined with
// the border bit. A plain 0 means the edge is on no side.
std::uint16_t BorderCode(NavVec3 a, NavVec3 b, const NavMeshTileHeader& header)
{
    if (OnBorder(a.x, b.x, header.boundsMax.x))
        return kNavBorderEdgeBit | 0;
    if (OnBorder(a.z, b.z, header.boundsMax.z))
        return kNavBorderEdgeBit | 2;
    if (OnBorder(a.x, b.x, header.boundsMin.x))
        return kNavBorderEdgeBit | 4;
    if (OnBorder(a.z, b.z, header.boundsMin.z))
        return kNavBorderEdgeBit | 6;
    return 0;
}

// Tiles without detail meshes may carry no ranges at all; such a polygon
// brings no detail.
NavMeshDetailRange SourceRange(const dtMeshTile& source, std::int32_t polygon)
{
    if (polygon < 0 || polygon >= source.header->detailRangeCount)
        return {0, 0, 0, 0};
    return source.detailRanges[polygon];
}

template <class T>
T* Section(std::uint8_t* data, std::int64_t offset)
{
    return reinterpret_cast<T*>(data + offset);
}
} // namespace

CarvedTileData BuildCarvedTile(const NavMeshCarvePolygons& set, const dtMeshTile& source, NavVec3 centre)
{
    const NavMeshTileHeader& sourceHeader = *source.header;
    const std::vector<CarvePolygon>& polygons = set.Polygons();
    const std::vector<NavVec3>& pool = set.Vertices();
    // Entry i is the index of the source polygon that polygon i came from; area and detail are
    // looked up through it.
    const std::vector<std::int32_t>& userValues = set.UserValues();
    const int n = int(polygons.size());
    const int V = int(pool.size());
    const int g = sourceHeader.offMeshLinkCount;
    const bool noDetail = (sourceHeader.tileFlags & kNavTileFlagNoDetail) != 0;

    int edgeCount = 0;
    int detailVertexCount = 0;
    int detailTriangleCount = 0;
    for (int i = 0; i < n; ++i)
    {
        const CarvePolygon& polygon = polygons[size_t(i)];
        edgeCount += polygon.vertexCount;
        if (!noDetail && polygon.carved == 1)
        {
            // A carved polygon gets a fan over its own corners, which needs no extra detail
            // vertices.
            detailTriangleCount += polygon.vertexCount - 2;
            continue;
        }
        const NavMeshDetailRange range = SourceRange(source, userValues[size_t(i)]);
        detailVertexCount += range.vertexCount;
        detailTriangleCount += range.triangleCount;
    }

    NavMeshTileHeader header = sourceHeader;
    header.polygonCount = n + g;
    header.vertexCount = V + 2 * g;
    // One link per polygon edge plus four per off-mesh link: polygons with 4, 5 and 3 edges and
    // one off-mesh link give 16.
    header.linkCapacity = edgeCount + 4 * g;
    header.detailRangeCount = n;
    header.detailVertexCount = detailVertexCount;
    header.detailTriangleCount = detailTriangleCount;
    // The header began as a copy of the source's, so this count must be cleared: no bounds nodes
    // are written here.
    header.boundsNodeCount = 0;
    header.offMeshLinkCount = g;
    header.offMeshBase = n;
    // The section offsets follow from the counts, so the header must be complete by now.
    const NavTileLayout layout = navTileLayout(header);

    CarvedTileData result;
    auto* data = static_cast<std::uint8_t*>(navAllocate(size_t(layout.end)));
    if (data == nullptr)
        return result;
    // Corner and neighbour slots beyond a polygon's vertexCount are not written later and stay
    // zero.
    std::memset(data, 0, size_t(layout.end));
    std::memcpy(data, &header, sizeof(header));

    auto* vertices = Section<NavVec3>(data, layout.vertices);
    // The pool is relative to the tile centre. World positions must be in place before the polygon
    // loop, since BorderCode compares them with the header's bounds.
    for (int i = 0; i < V; ++i)
        vertices[i] = pool[size_t(i)] + centre;

    auto* outPolygons = Section<NavMeshPolygon>(data, layout.polygons);
    for (int i = 0; i < n; ++i)
    {
        const CarvePolygon& polygon = polygons[size_t(i)];
        NavMeshPolygon& out = outPolygons[i];
        const std::uint8_t area = source.polygons[userValues[size_t(i)]].area();
        out.linkHead = 0;
        // One flag bit per area, so area 3 gives 8. Areas from 32 up get none, as the shift would
        // exceed the 32-bit value.
        out.flags = area < 32 ? (1u << area) : 0u;
        out.areaAndType = area;
        out.vertexCount = std::uint8_t(polygon.vertexCount);
        for (int k = 0; k < polygon.vertexCount; ++k)
        {
            out.vertices[k] = polygon.vertices[k];
            out.neighbours[k] = polygon.neighbours[k];
            // An edge with a neighbour inside the tile keeps it; the rest are tested against the
            // tile's sides.
            if (out.neighbours[k] == 0)
                out.neighbours[k] = BorderCode(vertices[polygon.vertices[k]],
                                               vertices[polygon.vertices[(k + 1) % polygon.vertexCount]], header);
        }
    }

    auto* ranges = Section<NavMeshDetailRange>(data, layout.detailRanges);
    auto* detailVertices = Section<NavVec3>(data, layout.detailVertices);
    auto* detailTriangles = Section<NavMeshDetailTriangle>(data, layout.detailTriangles);
    std::uint32_t vertexBase = 0;
    std::uint32_t triangleBase = 0;
    for (int i = 0; i < n; ++i)
    {
        const CarvePolygon& polygon = polygons[size_t(i)];
        NavMeshDetailRange& range = ranges[i];
        if (!noDetail && polygon.carved == 1)
        {
            const int fanCount = polygon.vertexCount - 2;
            range = {0, triangleBase, 0, std::uint16_t(fanCount)};
            // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4. The middle edge of each lies
            // on the outline; the first triangle's opening edge and the last one's closing edge do
            // too, hence the extra flags.
            for (int j = 0; j < fanCount; ++j)
            {
                NavMeshDetailTriangle& triangle = detailTriangles[triangleBase + std::uint32_t(j)];
                triangle.vertices[0] = 0;
                triangle.vertices[1] = std::uint16_t(j + 1);
                triangle.vertices[2] = std::uint16_t(j + 2);
                triangle.unused = std::uint16_t(kDetailOuterEdge | (j == 0 ? kDetailFirstEdge : 0) |
                                                (j == fanCount - 1 ? kDetailClosingEdge : 0));
            }
            triangleBase += std::uint32_t(fanCount);
            continue;
        }
        const int sourceIndex = userValues[size_t(i)];
        const NavMeshDetailRange sourceRange = SourceRange(source, sourceIndex);
        // The range points at the new position in this tile, while the counts stay those of the
        // source.
        range = {vertexBase, triangleBase, sourceRange.vertexCount, sourceRange.triangleCount};
        std::memcpy(detailVertices + vertexBase, source.detailVertices + sourceRange.firstVertex,
                    sizeof(NavVec3) * sourceRange.vertexCount);
        std::memcpy(detailTriangles + triangleBase, source.detailTriangles + sourceRange.firstTriangle,
                    sizeof(NavMeshDetailTriangle) * sourceRange.triangleCount);
        if (noDetail)
        {
            // Indexes are shifted by the change in corner count: if 4 corners became 6, index 4
            // becomes 6, so numbering that continues after the corners still meets the same detail
            // vertex.
            const int shift = polygon.vertexCount - source.polygons[sourceIndex].vertexCount;
            for (int t = 0; t < sourceRange.triangleCount; ++t)
            {
                NavMeshDetailTriangle& triangle = detailTriangles[triangleBase + std::uint32_t(t)];
                for (std::uint16_t& vertex : triangle.vertices)
                    vertex = std::uint16_t(vertex + shift);
                triangle.unused = 0;
            }
        }
        vertexBase += sourceRange.vertexCount;
        triangleBase += sourceRange.triangleCount;
    }

    if (g > 0)
    {
        std::memcpy(outPolygons + n, source.polygons + sourceHeader.offMeshBase, sizeof(NavMeshPolygon) * size_t(g));
        auto* links = Section<NavMeshOffMeshLinkRecord>(data, layout.offMeshLinks);
        std::memcpy(links, source.offMeshLinks, sizeof(NavMeshOffMeshLinkRecord) * size_t(g));
        // The source keeps its link end points as the last 2 * g vertices, and the new tile does
        // the same after the V pool vertices.
        std::memcpy(vertices + V, source.vertices + (sourceHeader.vertexCount - 2 * g),
                    sizeof(NavVec3) * size_t(2 * g));
        for (int i = 0; i < g; ++i)
        {
            // The copied records still hold source indexes. With n = 10 and V = 40, link 1 becomes
            // polygon 11 with vertices 42 and 43.
            outPolygons[n + i].vertices[0] = std::uint16_t(V + 2 * i);
            outPolygons[n + i].vertices[1] = std::uint16_t(V + 2 * i + 1);
            links[i].polygon = std::uint16_t(n + i);
        }
    }

    result.data = data;
    result.size = int(layout.end);
    return result;
}

} // namespace Orvex
