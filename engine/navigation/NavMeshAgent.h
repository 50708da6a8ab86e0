#pragma once

// The component that walks a game object over the level's navigation mesh.
// While enabled it owns one crowd member: it hands the crowd its size, speed
// and avoidance settings, asks for paths to its destination, and after every
// crowd update copies the member's position and heading to its transform.
// Moving the transform by hand moves the member.

#include "engine/base/math/Vector3.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavigationClassIDs.h"

namespace Orvex
{
class NavMeshAgent : public Behaviour
{
    ORVEX_OBJECT_CLASS(NavMeshAgent, Behaviour, kNavMeshAgentClassID)
public:
    NavMeshAgent(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetFromOwner() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    bool SetDestination(const Vector3f& point);
    float GetRemainingDistance();
    void SetBaseOffset(float offset);
    void UpdateCrowdParams();
    CrowdMemberSettings BuildCrowdParams() const;

    // Called by the navigation manager.
    void Place();
    void AddToCrowd();
    void RemoveFromCrowd();
    void RefreshPlacement();
    void UpdateAfterCrowd();
    void SyncTransform(float deltaTime);
    NavPolygonRef GetCurrentOffMeshConnection() const;
    void SetCurrentOffMeshConnection(NavPolygonRef ref);

    bool InCrowd() const { return m_CrowdHandle >= 0; }
    int GetCrowdHandle() const { return m_CrowdHandle; }
    int GetRegisterIndex() const { return m_RegisterIndex; }
    void SetRegisterIndex(int index) { m_RegisterIndex = index; }
    const Vector3f& GetResolvedDestination() const { return m_ResolvedDestination; }
    bool HasDestination() const { return (m_State & kHasDestination) != 0; }
    bool IsWithinStoppingDistance() const { return (m_State & kWithinStoppingDistance) != 0; }
    float GetHeading() const { return m_Heading; }

    float m_Radius;
    float m_Height;
    float m_BaseOffset;
    float m_Speed;
    float m_AngularSpeed;
    float m_Acceleration;
    float m_StoppingDistance;
    int m_ObstacleAvoidanceType;
    std::uint32_t m_WalkableMask;
    int avoidancePriority;
    bool m_AutoTraverseOffMeshLink;
    bool m_AutoBraking;
    bool m_AutoRepath;

private:
    static constexpr std::uint8_t kUpdatePosition = 1;
    static constexpr std::uint8_t kUpdateRotation = 2;
    static constexpr std::uint8_t kWithinStoppingDistance = 4;
    static constexpr std::uint8_t kHasDestination = 32;

    void OnTransformChanged(MessageData& data);
    Vector3f FeetPosition() const;
    bool HasUsablePath() const;
    void UpdateStopping(float remaining);
    void RepathIfNeeded(float remaining);
    void UpdateRotation(float deltaTime);

    Vector3f m_ResolvedDestination;
    Vector3f m_RequestedDestination;
    float m_Heading;
    int m_CrowdHandle;
    int m_RegisterIndex;
    NavPolygonRef m_TargetPolygon; // 0 = none
    std::uint8_t m_State;
};

} // namespace Orvex
