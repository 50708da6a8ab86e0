#pragma once

// A connection between two points of the walkable surface that the mesh
// does not join itself (a jump, a ladder, a gap). A baked link only switches
// the tile off-mesh link the bake made and sets its cost; a runtime link
// (or a baked one that follows moving ends) keeps a run-time off-mesh link
// between its two end transforms up to date from the navigation manager's
// frame update.

#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/core/scene/Transform.h"
#include "engine/navigation/NavStatus.h"
#include "engine/navigation/NavigationClassIDs.h"

namespace Orvex
{
class OffMeshLink : public Behaviour
{
    ORVEX_OBJECT_CLASS(OffMeshLink, Behaviour, kOffMeshLinkClassID)
public:
    OffMeshLink(MemoryLabel label, ObjectCreationMode mode);
    ~OffMeshLink() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override {}
    void ResetFromOwner() override {}
    void AddToManager() override;
    void RemoveFromManager() override;

    // Called by the navigation manager.
    void UpdateRuntimeConnection();
    void ReleaseRuntimeConnection(bool leaveRegister);
    void ForgetRuntimeConnection() { m_RuntimeLink = 0; }
    void MarkForRebuild()
    {
        m_RuntimeLink = 0;
        m_PositionsDirty = true;
    }
    bool HaveEndsMoved() const;
    void RebuildRuntimeConnection();

    NavPolygonRef GetRuntimeLink() const { return m_RuntimeLink; }
    bool IsDirty() const { return m_PositionsDirty; }
    int GetRegisterIndex() const { return m_RegisterIndex; }
    void SetRegisterIndex(int index) { m_RegisterIndex = index; }

    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    std::uint32_t m_NavMeshLayer;
    bool m_AutoUpdatePositions;
    NavPolygonRef m_DtPolyRef;
    float m_CostOverride;
    bool m_BiDirectional;
    bool m_Activated;

private:
    void CreateRuntimeConnection();
    void RegisterWithManager();

    bool m_PositionsDirty;
    NavPolygonRef m_RuntimeLink;
    int m_RegisterIndex;
};

} // namespace Orvex
