#pragma once

// The level's navigation settings (level manager slot 21): names the level's
// NavMesh and, when it wakes after loading, builds the mesh's runtime data
// and hands it to the navigation manager. Also the three off-mesh link edits
// that link components use. Its class start creates the navigation manager
// and its clean-up destroys it.

#include "engine/core/managers/GameManager.h"
#include "engine/core/object/PPtr.h"
#include "engine/navigation/NavMeshAsset.h"
#include "engine/navigation/NavStatus.h"

namespace Orvex
{
class NavMeshSettings : public LevelGameManager
{
    ORVEX_OBJECT_CLASS(NavMeshSettings, LevelGameManager, kNavMeshSettingsClassID)
public:
    NavMeshSettings(MemoryLabel label, ObjectCreationMode mode);
    ~NavMeshSettings() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override {}

    void SetNavMesh(NavMesh* mesh) { m_NavMesh = mesh; }
    NavMesh* GetNavMesh() const { return m_NavMesh.Get(); }
    dtNavMesh* GetNavMeshRuntime() const;

    bool SetOffMeshLinkUserValue(NavPolygonRef ref, std::uint32_t userValue);
    void SetOffMeshLinkCostOverride(NavPolygonRef ref, float cost);
    void SetOffMeshLinkActive(NavPolygonRef ref, bool active);

private:
    PPtr<NavMesh> m_NavMesh;
};

// The current level's settings, or null.
NavMeshSettings* GetNavMeshSettings();

} // namespace Orvex
