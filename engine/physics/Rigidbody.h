#pragma once

// Makes its game object a dynamic or kinematic body: one kit actor on which
// the colliders of the object and of its children without a rigidbody of
// their own hang their shapes. Moves between the main scene (active object)
// and the persistent scene (inactive) keeping its velocities.

#include "engine/base/Prefetch.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/object/IntrusiveList.h"
#include "engine/core/scene/Component.h"

#include <cstdint>

namespace platform::physics
{
class Actor;
}

namespace Orvex
{
struct InterpolationEntry;

enum RigidbodyInterpolation : std::uint8_t
{
    kInterpolateNone = 0,
    kInterpolate = 1,
    kExtrapolate = 2,
};

class Rigidbody : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(Rigidbody, Orvex::Component, kRigidbodyClassID)
public:
    Rigidbody(MemoryLabel label, ObjectCreationMode mode);
    ~Rigidbody() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void WantedMessagesChanged(int mask) override;
    void Deactivate(DeactivateOperation operation) override;

    void CreateActor(bool active);
    void ReleaseActor(bool recreateColliders);
    platform::physics::Actor* GetActor() const { return m_Actor; }
    bool IsInMainScene() const { return m_InMainScene; }

    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetDrag(float drag);
    float GetDrag() const { return m_Drag; }
    void SetAngularDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetUseGravity(bool use);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetConstraints(int constraints);
    int GetConstraints() const { return m_Constraints; }
    void SetCollisionDetectionMode(int mode);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetInterpolation(int mode);
    int GetInterpolation() const { return m_Interpolate; }
    void SetCenterOfMass(const Vector3f& center);
    void RecomputeMassFromShapes();

    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    bool IsSleeping() const;
    // Places the actor at the transform's world pose (a kinematic actor then follows the transform).
    void SetPoseFromTransform();

    void AddForce(const Vector3f& force, int mode);
    void AddRelativeForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddRelativeTorque(const Vector3f& torque, int mode);

    // True while a kinematic actor follows its transform; the write-back then leaves it alone.
    bool IsTransformDriven() const { return m_TransformDriven; }
    // Listed for the write-back of simulated poses, and its place in the parents-first order.
    bool IsWrittenBack() const { return m_DepthNode.IsInList(); }
    // Asks for the fields the write-back reads (the first ones), a few bodies ahead of it.
    void PrefetchWriteBackFields() const { PrefetchLines(this, kWriteBackBytes); }
    int GetWriteBackDepth() const { return m_WriteBackDepth; }
    InterpolationEntry* GetInterpolationEntry() const { return m_InterpolationEntry; }
    void UpdateInterpolationEntry();

private:
    void OnTransformChanged(MessageData& data);
    // An animator's root motion: a kinematic body moves by it, a dynamic one takes it as a velocity.
    void OnAnimatorMove(MessageData& data);
    void MarkTeleported();

    // What the write-back after each step reads comes first, on as few cache lines as it can.
    platform::physics::Actor* m_Actor = nullptr;
    int m_WriteBackDepth = 0;
    bool m_IsKinematic = false;
    bool m_TransformDriven = false;
    ListNode<Rigidbody> m_DepthNode{this};
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_InMainScene = false;
    bool m_AutomaticMass = true;
    bool m_UseGravity = true;
    std::uint8_t m_Interpolate = kInterpolateNone;
    std::int32_t m_Constraints = 0;
    std::int32_t m_CollisionDetection = 0;
    std::int32_t m_AppliedCollisionDetection = 0;
    InterpolationEntry* m_InterpolationEntry = nullptr;

    static constexpr std::size_t kWriteBackBytes = 88; // to the end of m_DepthNode
};

} // namespace Orvex
