#pragma once

// NavMesh, the asset of a level's walkable surface: the baked tile set as
// raw bytes (kept after loading, carving restores baked tiles from it) and
// the terrain heightmaps under it. Loading builds the runtime mesh, a query
// over it and, where the bake asks for it, a height mesh query.

#include "engine/core/object/NamedObject.h"
#include "engine/navigation/HeightMeshQuery.h"
#include "engine/navigation/NavigationClassIDs.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class dtNavMesh;
class dtNavMeshQuery;

class NavMesh : public NamedObject
{
    ORVEX_OBJECT_CLASS(NavMesh, NamedObject, kNavMeshClassID)
public:
    NavMesh(MemoryLabel label, ObjectCreationMode mode);
    ~NavMesh() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    void LoadRuntimeData();
    void ReleaseRuntimeData();

    std::vector<std::uint8_t>& GetMeshData() { return m_MeshData; }
    std::vector<HeightmapData>& GetHeightmaps() { return m_Heightmaps; }
    dtNavMesh* GetRuntimeMesh() const { return m_Mesh; }
    dtNavMeshQuery* GetRuntimeQuery() const { return m_Query; }
    HeightMeshQuery* GetHeightQuery() const { return m_HeightQuery; }

private:
    void BuildRuntimeData();
    std::vector<std::uint8_t> m_MeshData;
    std::vector<HeightmapData> m_Heightmaps;
    dtNavMesh* m_Mesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    HeightMeshQuery* m_HeightQuery = nullptr;
};

} // namespace Orvex
