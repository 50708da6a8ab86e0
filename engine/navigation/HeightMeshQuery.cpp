/*
 * Finds the ground height at a point by collecting candidates from the polygon's detail triangles
 * and from the terrain heightmaps, then keeping the one nearest to the raised point. Init must
 * supply the heightmaps first, or only the triangles count. The heightmap list is kept by pointer,
 * so it has to outlive the query.
 */
#include "engine/navigation/HeightMeshQuery.h"

#include "engine/core/object/Object.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavigationSeams.h"

#include <cmath>
#include <limits>

namespace Orvex
{
void HeightMeshQuery::Init(const std::vector<HeightmapData>* heightmaps, float verticalOffset)
{
    m_Heightmaps = heightmaps;
    m_VerticalOffset = verticalOffset;
}

NavStatus HeightMeshQuery::heightAt(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos,
                                    float* outHeight) const
{
    const NavVec3 p = {pos.x, pos.y + m_VerticalOffset, pos.z};
    // The distance to infinity is infinite, so the first finite candidate wins its comparison
    // without a special case.
    const float none = std::numeric_limits<float>::infinity();
    float detail = none;
    if (tile != nullptr && polygon != nullptr && tile->detailRanges != nullptr)
    {
        const int index = int(polygon - tile->polygons);
        if (index >= 0 && index < tile->header->detailRangeCount)
        {
            const NavMeshDetailRange& range = tile->detailRanges[index];
            for (int t = 0; t < range.triangleCount; ++t)
            {
                const NavMeshDetailTriangle& triangle = tile->detailTriangles[range.firstTriangle + std::uint32_t(t)];
                NavVec3 v[3];
                for (int k = 0; k < 3; ++k)
                {
                    const int i = triangle.vertices[k];
                    // Corner numbers below the polygon's vertex count pick its own vertices, the
                    // rest detail vertices: with 5 polygon vertices, number 7 is detail entry
                    // firstVertex + 2.
                    v[k] = i < polygon->vertexCount
                               ? tile->vertices[polygon->vertices[i]]
                               : tile->detailVertices[range.firstVertex + std::uint32_t(i - polygon->vertexCount)];
                }
                float h = 0.0f;
                if (heightOnTriangle(p, v[0], v[1], v[2], &h) && std::fabs(p.y - h) < std::fabs(p.y - detail))
                    detail = h;
            }
        }
    }
    float terrain = none;
    auto sample = GetNavigationSeams().sampleTerrainHeight;
    if (m_Heightmaps != nullptr && sample != nullptr)
    {
        for (const HeightmapData& heightmap : *m_Heightmaps)
        {
            Object* terrainData = InstanceIDToObjectThreadSafe(heightmap.terrainData.GetInstanceID());
            float h = 0.0f;
            if (terrainData != nullptr && sample(terrainData, heightmap.position, Vector3f(p.x, p.y, p.z), &h) &&
                std::fabs(h - p.y) < std::fabs(terrain - p.y))
                terrain = h;
        }
    }
    const bool hasDetail = detail != none;
    const bool hasTerrain = terrain != none;
    if (!hasDetail && !hasTerrain)
    {
        *outHeight = pos.y;
        return kNavFailure;
    }
    // With pos.y 2.0 and an offset of 0.5, distances are taken from 2.5: detail 2.4 beats terrain
    // 3.0 by 0.1 to 0.5. On a tie the terrain height is used.
    if (hasDetail && hasTerrain)
        *outHeight = std::fabs(p.y - detail) < std::fabs(p.y - terrain) ? detail : terrain;
    else
        *outHeight = hasDetail ? detail : terrain;
    return kNavSuccess;
}

} // namespace Orvex
