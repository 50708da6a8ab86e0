/*
 * Connects two transforms in the navigation mesh, either through a baked polygon named by
 * m_DtPolyRef or through a run-time link held in m_RuntimeLink. A baked link with fixed ends is
 * switched and costed through the settings; other links register with the manager and get a
 * run-time link. UpdateRuntimeConnection then rebuilds that link when m_PositionsDirty is set or
 * the ends have moved. A rebuild releases the old link first, because creation does nothing while
 * m_RuntimeLink is set.
 */
#include "engine/navigation/OffMeshLink.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavMeshSettings.h"

namespace Orvex
{
namespace
{
// The built-in "Not Walkable" area.
constexpr std::uint32_t kNotWalkableLayer = 1;

dtNavMesh* LevelMesh()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings != nullptr ? settings->GetNavMeshRuntime() : nullptr;
}

NavVec3 ToNav(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}
} // namespace

OffMeshLink::OffMeshLink(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_NavMeshLayer(0), m_AutoUpdatePositions(false), m_DtPolyRef(0), m_CostOverride(-1.0f),
      m_BiDirectional(true), m_Activated(true), m_PositionsDirty(false), m_RuntimeLink(0), m_RegisterIndex(-1)
{
}

OffMeshLink::~OffMeshLink()
{
    ReleaseRuntimeConnection(true);
}

template <class TransferFunction>
void OffMeshLink::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NavMeshLayer, "m_NavMeshLayer");
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_End, "m_End");
    transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", 1);
    transfer.Transfer(m_CostOverride, "m_CostOverride");
    transfer.Align();
    transfer.Transfer(m_BiDirectional, "m_BiDirectional");
    transfer.Transfer(m_Activated, "m_Activated");
    transfer.Transfer(m_AutoUpdatePositions, "m_AutoUpdatePositions");
}

ORVEX_IMPLEMENT_CLASS(OffMeshLink)

void OffMeshLink::RegisterWithManager()
{
    // A negative index means not registered, so repeated calls add the link once.
    if (m_RegisterIndex < 0)
    {
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->RegisterLink(*this);
    }
}

void OffMeshLink::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (m_DtPolyRef == 0 || m_AutoUpdatePositions)
    {
        // The link is not built here: the dirty flag leaves that to the next
        // UpdateRuntimeConnection.
        m_PositionsDirty = true;
        RegisterWithManager();
        return;
    }
    // Loading may have turned a run-time link into a baked one, so drop what the old state left
    // behind.
    ReleaseRuntimeConnection(true);
    NavMeshSettings* settings = GetNavMeshSettings();
    if (settings != nullptr && settings->SetOffMeshLinkUserValue(m_DtPolyRef, std::uint32_t(GetInstanceID())))
    {
        settings->SetOffMeshLinkCostOverride(m_DtPolyRef, m_CostOverride);
        settings->SetOffMeshLinkActive(m_DtPolyRef, m_Activated);
    }
}

void OffMeshLink::AddToManager()
{
    if (m_DtPolyRef != 0 && !m_AutoUpdatePositions)
    {
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetOffMeshLinkActive(m_DtPolyRef, m_Activated);
        return;
    }
    RebuildRuntimeConnection();
}

void OffMeshLink::RemoveFromManager()
{
    if (m_DtPolyRef != 0 && !m_AutoUpdatePositions)
    {
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetOffMeshLinkActive(m_DtPolyRef, m_Activated);
    }
    ReleaseRuntimeConnection(true);
}

void OffMeshLink::ReleaseRuntimeConnection(bool leaveRegister)
{
    // A rebuild passes false to keep its place in the register while the link is replaced.
    if (leaveRegister && m_RegisterIndex >= 0)
    {
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->UnregisterLink(*this);
    }
    if (m_RuntimeLink != 0)
    {
        if (dtNavMesh* mesh = LevelMesh())
            mesh->removeRuntimeOffMeshLink(m_RuntimeLink);
        // Cleared even when the mesh is gone, since the reference means nothing without it.
        m_RuntimeLink = 0;
    }
}

void OffMeshLink::UpdateRuntimeConnection()
{
    if (m_PositionsDirty)
    {
        RebuildRuntimeConnection();
        return;
    }
    if (m_AutoUpdatePositions)
    {
        m_PositionsDirty = HaveEndsMoved();
        if (m_PositionsDirty)
            RebuildRuntimeConnection();
    }
}

bool OffMeshLink::HaveEndsMoved() const
{
    Transform* start = m_Start.Get();
    Transform* end = m_End.Get();
    if (start == nullptr || end == nullptr)
        return false;
    // No link yet counts as moved, so a self-updating link that could not be created is tried
    // again on the next update.
    if (m_RuntimeLink == 0)
        return true;
    const dtNavMesh* mesh = LevelMesh();
    if (mesh == nullptr)
        return false;
    const RuntimeOffMeshLinkRecord* record = mesh->runtimeOffMeshLinkFor(m_RuntimeLink);
    if (record == nullptr)
        return true;
    const float r2 = record->radius * record->radius;
    return navDistanceSquared(ToNav(start->GetPosition()), record->start) >= r2 ||
           navDistanceSquared(ToNav(end->GetPosition()), record->end) >= r2;
}

void OffMeshLink::RebuildRuntimeConnection()
{
    GameObject* gameObject = GetGameObjectPtr();
    // Returning here leaves m_PositionsDirty as it was, so a pending rebuild waits until the
    // object is active.
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    if (m_DtPolyRef != 0)
    {
        // The baked polygon is switched off first, or both it and the run-time link would join the
        // ends.
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetOffMeshLinkActive(m_DtPolyRef, false);
    }
    ReleaseRuntimeConnection(false);
    CreateRuntimeConnection();
    m_PositionsDirty = false;
}

void OffMeshLink::CreateRuntimeConnection()
{
    // Registering comes before the early returns, so a link that cannot be created yet still gets
    // updates.
    RegisterWithManager();
    if (m_RuntimeLink != 0 || !m_Activated || m_NavMeshLayer == kNotWalkableLayer)
        return;
    Transform* start = m_Start.Get();
    Transform* end = m_End.Get();
    dtNavMesh* mesh = LevelMesh();
    if (start == nullptr || end == nullptr || mesh == nullptr)
        return;
    m_RuntimeLink =
        mesh->addRuntimeOffMeshLink(ToNav(start->GetPosition()), ToNav(end->GetPosition()),
                                    std::uint32_t(GetInstanceID()), m_BiDirectional, int(m_NavMeshLayer & 0xFF));
    if (m_RuntimeLink != 0)
    {
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetOffMeshLinkCostOverride(m_RuntimeLink, m_CostOverride);
    }
}

} // namespace Orvex
