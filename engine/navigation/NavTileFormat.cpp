/*
 * Computes where each section of a tile block starts by adding up the sizes of the sections before
 * it, in their stored order.
 */
#include "engine/navigation/NavTileFormat.h"

namespace Orvex
{
NavTileLayout navTileLayout(const NavMeshTileHeader& header)
{
    NavTileLayout layout;
    layout.vertices = sizeof(NavMeshTileHeader);
    // Widening the record size first keeps large counts from overflowing. With 4 vertices and 2
    // polygons, the polygons start at 104 + 48 = 152 and the links at 152 + 72 = 224.
    layout.polygons = layout.vertices + std::int64_t(sizeof(NavVec3)) * header.vertexCount;
    layout.links = layout.polygons + std::int64_t(sizeof(NavMeshPolygon)) * header.polygonCount;
    layout.detailRanges = layout.links + std::int64_t(sizeof(NavMeshPolygonLink)) * header.linkCapacity;
    layout.detailVertices = layout.detailRanges + std::int64_t(sizeof(NavMeshDetailRange)) * header.detailRangeCount;
    layout.detailTriangles = layout.detailVertices + std::int64_t(sizeof(NavVec3)) * header.detailVertexCount;
    layout.boundsNodes =
        layout.detailTriangles + std::int64_t(sizeof(NavMeshDetailTriangle)) * header.detailTriangleCount;
    layout.offMeshLinks = layout.boundsNodes + std::int64_t(sizeof(NavMeshBoundsNode)) * header.boundsNodeCount;
    layout.end = layout.offMeshLinks + std::int64_t(sizeof(NavMeshOffMeshLinkRecord)) * header.offMeshLinkCount;
    return layout;
}

} // namespace Orvex
