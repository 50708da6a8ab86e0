#pragma once

// Exact ground heights for the queries and the crowd: from the detail
// triangles of the polygon under a point or from a terrain heightmap lying
// under the mesh, whichever is nearer the point raised by the climb margin.

#include "engine/base/math/Vector3.h"
#include "engine/core/object/PPtr.h"
#include "engine/navigation/NavMeshQuery.h"

#include <vector>

namespace Orvex
{
struct HeightmapData
{
    Vector3f position; // the terrain's world origin
    PPtr<Object> terrainData;

    static const char* GetTypeString() { return "HeightmapData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class HeightMeshQuery : public dtHeightQuery
{
public:
    void Init(const std::vector<HeightmapData>* heightmaps, float verticalOffset);
    NavStatus heightAt(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos,
                       float* outHeight) const override;

private:
    const std::vector<HeightmapData>* m_Heightmaps = nullptr;
    float m_VerticalOffset = 0.0f;
};

} // namespace Orvex
