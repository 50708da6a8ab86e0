/*
 * Turns the baked tile bytes of a navigation mesh asset into a runtime mesh, a query and an
 * optional height query, and owns all three. Loading always releases the old objects before
 * building new ones, and a build that fails part way releases what it had made. The navigation
 * manager is told before a mesh is destroyed and is given the replacement if it was using the old
 * one.
 */
#include "engine/navigation/NavMeshAsset.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavMeshQuery.h"

namespace Orvex
{
template <class TransferFunction>
void HeightmapData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(position, "position", 0x200000);
    transfer.Transfer(terrainData, "terrainData");
}

NavMesh::NavMesh(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

NavMesh::~NavMesh()
{
    ReleaseRuntimeData();
}

template <class TransferFunction>
void NavMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MeshData, "m_MeshData");
    transfer.Align();
    transfer.Transfer(m_Heightmaps, "m_Heightmaps");
}

ORVEX_IMPLEMENT_CLASS(NavMesh)

void NavMesh::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    LoadRuntimeData();
}

void NavMesh::ReleaseRuntimeData()
{
    // The manager hears of the release while the mesh still exists, so it can let go of the
    // pointer before it dangles.
    if (m_Mesh != nullptr && GetNavMeshManager() != nullptr)
        GetNavMeshManager()->OnNavMeshReleased(m_Mesh);
    destroyNavMesh(m_Mesh);
    destroyNavMeshQuery(m_Query);
    delete m_HeightQuery;
    m_Mesh = nullptr;
    m_Query = nullptr;
    m_HeightQuery = nullptr;
}

void NavMesh::LoadRuntimeData()
{
    // The level's settings may hand the manager this mesh before the asset's
    // own wake-up loads it again: the manager then goes on with the new one.
    NavMeshManager* manager = GetNavMeshManager();
    // Has to be worked out before the build, which releases the old mesh and overwrites m_Mesh.
    const bool inUse = m_Mesh != nullptr && manager != nullptr && manager->GetCrowdNavMesh() == m_Mesh;
    BuildRuntimeData();
    if (inUse && m_Mesh != nullptr)
        manager->SetNavMesh(m_Mesh, m_HeightQuery);
}

void NavMesh::BuildRuntimeData()
{
    ReleaseRuntimeData();
    if (m_MeshData.empty())
        return;
    m_Mesh = allocateNavMesh();
    if (m_Mesh == nullptr || navFailed(m_Mesh->loadTileSet(m_MeshData.data(), int(m_MeshData.size()))))
    {
        ErrorString("Creating NavMesh failed");
        ReleaseRuntimeData();
        return;
    }
    // A set that loads but holds no tiles is not reported as an error; the asset just ends up
    // without a runtime mesh.
    if (m_Mesh->tileCount() == 0)
    {
        ReleaseRuntimeData();
        return;
    }
    m_Query = createNavMeshQuery(m_Mesh, 2048);
    if (m_Query == nullptr)
    {
        ErrorString("Creating NavMesh failed");
        ReleaseRuntimeData();
        return;
    }
    // The first slot speaks for the whole set: its flags and climb height decide about the height
    // query.
    const dtMeshTile* tile = m_Mesh->tileInSlot(0);
    if (tile == nullptr || tile->header == nullptr)
        return;
    // Either detail in the tiles or a heightmap is reason enough for a height query. Without both,
    // the mesh and query remain usable and GetHeightQuery returns null.
    if ((tile->header->tileFlags & kNavTileFlagNoDetail) == 0 && m_Heightmaps.empty())
        return;
    m_HeightQuery = new HeightMeshQuery();
    // The climb height gets five percent of slack, so 0.4 becomes 0.42.
    m_HeightQuery->Init(&m_Heightmaps, tile->header->walkableClimb * 1.05f);
    m_Query->setHeightQuery(m_HeightQuery);
}

} // namespace Orvex
