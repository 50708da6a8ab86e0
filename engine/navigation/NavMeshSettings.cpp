/*
 * Connects a level's mesh asset to the navigation manager. Waking after a load prepares the
 * asset's runtime data and passes the result on, or clears the manager's mesh when no asset
 * resolves. Off-mesh link edits bypass the manager and go straight to the runtime mesh, doing
 * nothing while there is none. The class callbacks create and destroy the manager, so the instance
 * methods that use it test it for null first.
 */
#include "engine/navigation/NavMeshSettings.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshManager.h"

namespace Orvex
{
NavMeshSettings::NavMeshSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

NavMeshSettings::~NavMeshSettings()
{
    if (GetNavMeshManager() != nullptr)
        GetNavMeshManager()->TearDownCrowd();
}

template <class TransferFunction>
void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_NavMesh, "m_NavMesh");
}

ORVEX_IMPLEMENT_CLASS(NavMeshSettings)

void NavMeshSettings::InitializeClass()
{
    CreateNavMeshManager();
}

void NavMeshSettings::CleanupClass()
{
    DestroyNavMeshManager();
}

void NavMeshSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    NavMeshManager* manager = GetNavMeshManager();
    NavMesh* mesh = m_NavMesh.Get();
    if (mesh != nullptr)
    {
        // Must come before the getters below, which hand the manager what this load prepares.
        mesh->LoadRuntimeData();
        if (manager != nullptr)
            manager->SetNavMesh(mesh->GetRuntimeMesh(), mesh->GetHeightQuery());
    }
    else if (manager != nullptr)
    {
        // The crowd is torn down while the manager still has its old mesh; only then is the mesh
        // cleared.
        manager->TearDownCrowd();
        manager->SetNavMesh(nullptr, nullptr);
    }
}

dtNavMesh* NavMeshSettings::GetNavMeshRuntime() const
{
    NavMesh* mesh = m_NavMesh.Get();
    return mesh != nullptr ? mesh->GetRuntimeMesh() : nullptr;
}

bool NavMeshSettings::SetOffMeshLinkUserValue(NavPolygonRef ref, std::uint32_t userValue)
{
    dtNavMesh* mesh = GetNavMeshRuntime();
    // Compares the whole status word, so a success that also carries a detail bit would return
    // false.
    return mesh != nullptr && mesh->setOffMeshLinkUserValue(ref, userValue) == kNavSuccess;
}

void NavMeshSettings::SetOffMeshLinkCostOverride(NavPolygonRef ref, float cost)
{
    if (dtNavMesh* mesh = GetNavMeshRuntime())
        mesh->setOffMeshLinkCostOverride(ref, cost);
}

void NavMeshSettings::SetOffMeshLinkActive(NavPolygonRef ref, bool active)
{
    if (dtNavMesh* mesh = GetNavMeshRuntime())
        mesh->setOffMeshLinkActive(ref, active ? 1 : 0);
}

NavMeshSettings* GetNavMeshSettings()
{
    return GetManager<NavMeshSettings>(kNavMeshSettingsManager);
}

} // namespace Orvex
