#pragma once

// A moving object that agents must keep clear of. Without carving it is an
// upright cylinder in the crowd's local avoidance, following the transform
// and the velocity reported to it. With carving it is cut out of the mesh
// instead: the carving manager watches its transform and re-carves once it
// has moved, turned or scaled by more than the move threshold.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/navigation/NavigationClassIDs.h"

namespace Orvex
{
class NavMeshObstacle : public Behaviour
{
    ORVEX_OBJECT_CLASS(NavMeshObstacle, Behaviour, kNavMeshObstacleClassID)
public:
    NavMeshObstacle(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetFromOwner() override;
    int QueryWantedMessages() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetRadius(float radius);
    void SetHeight(float height);
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    // Radius and height under the transform's lossy world scale.
    void GetScaledSize(float* radius, float* height) const;
    const Vector3f& GetVelocity() const { return m_Velocity; }

    // Called by the navigation manager.
    void AddToCrowd();
    void RemoveFromCrowd();
    void UpdateCarvingRegistration();
    void ReplaceAfterMeshChange();

    // Called by the carving manager.
    bool NeedsRecarve() const;
    void UpdateCarveShape(Matrix4x4f* boxTransform, Vector3f* halfExtents);
    void SetCarvingIndex(int index) { m_CarvingIndex = index; }

    bool InCrowd() const { return m_CrowdHandle >= 0; }
    bool IsCarving() const { return m_CarvingIndex >= 0; }
    int GetCrowdHandle() const { return m_CrowdHandle; }
    int GetCarvingIndex() const { return m_CarvingIndex; }
    int GetRegisterIndex() const { return m_RegisterIndex; }
    void SetRegisterIndex(int index) { m_RegisterIndex = index; }
    std::uint32_t GetChangeFlags() const { return m_ChangeFlags; }

    float m_MoveThreshold;
    bool m_Carve;

    static constexpr std::uint32_t kMoved = 1;
    static constexpr std::uint32_t kRotated = 2;
    static constexpr std::uint32_t kScaled = 4;
    static constexpr std::uint32_t kShapeChanged = 8;

private:
    void OnTransformChanged(MessageData& data);
    void OnVelocityChanged(MessageData& data);
    void SendPosition();
    void SendSize();

    int m_RegisterIndex;
    int m_CrowdHandle;
    float m_Radius;
    float m_Height;
    Vector3f m_Velocity;
    Vector3f m_CarvedPosition;
    Quaternionf m_CarvedRotation;
    Vector3f m_CarvedScale;
    float m_CarvedExtentLength;
    std::uint32_t m_ChangeFlags;
    int m_CarvingIndex;
};

} // namespace Orvex
