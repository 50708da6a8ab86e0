#pragma once

// The nearest point of a tile polygon and its height over the polygon's
// detail triangles, inline: the path search asks for both for every polygon
// it reaches, and the point queries share the same steps.

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"

namespace Orvex
{
// Step one of the nearest point: pos itself when inside, else the nearest
// point of the nearest edge (first edge on ties); height not corrected.
inline NavVec3 nearestPlanarPoint(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos)
{
    NavVec3 vertices[kNavMaxPolygonVertices];
    float distances[kNavMaxPolygonVertices];
    float params[kNavMaxPolygonVertices];
    int n = polygon->vertexCount;
    for (int i = 0; i < n; ++i)
        vertices[i] = tile->vertices[polygon->vertices[i]];
    if (insidePolygonWithEdgeDistances2D(pos, vertices, n, distances, params))
        return pos;
    int nearest = 0;
    for (int i = 1; i < n; ++i)
    {
        if (distances[i] < distances[nearest])
            nearest = i;
    }
    return navLerp(vertices[nearest], vertices[(nearest + 1) % n], params[nearest]);
}

// Vertex k of a ground polygon's detail triangles: its own vertices first,
// then the detail range's.
inline NavVec3 detailVertex(const dtMeshTile* tile, const NavMeshPolygon* polygon, const NavMeshDetailRange& range,
                            std::uint16_t k)
{
    if (k < polygon->vertexCount)
        return tile->vertices[polygon->vertices[k]];
    return tile->detailVertices[range.firstVertex + k - polygon->vertexCount];
}

// The height at pos of the first of a ground polygon's detail triangles
// (range) that lies under it; false when none does.
inline bool detailTrianglesHeight(const dtMeshTile* tile, const NavMeshPolygon* polygon,
                                  const NavMeshDetailRange& range, NavVec3 pos, float* outHeight)
{
    auto vertexOf = [&](std::uint16_t k) { return detailVertex(tile, polygon, range, k); };
    for (int t = 0; t < range.triangleCount; ++t)
    {
        const NavMeshDetailTriangle& triangle = tile->detailTriangles[range.firstTriangle + t];
        float height;
        if (heightOnTriangle(pos, vertexOf(triangle.vertices[0]), vertexOf(triangle.vertices[1]),
                             vertexOf(triangle.vertices[2]), &height))
        {
            if (outHeight != nullptr)
                *outHeight = height;
            return true;
        }
    }
    return false;
}

} // namespace Orvex
