#pragma once

// Gives its game object a dynamic or kinematic 2D body. Colliders on the
// game object and its children hang their fixtures on it; joints connect it.
// The manager writes the body's pose to the transform after each step; this
// component moves the body when anything else moves the transform, applies
// root motion and keeps the poses interpolation needs. The body's mass is
// always m_Mass: fixture densities only shape the centre and the inertia.

#include "engine/base/Prefetch.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/messages/AnimatorMoveInfo.h"
#include "engine/core/object/IntrusiveList.h"
#include "engine/core/scene/Component.h"
#include "engine/physics2d/internal/ColliderPair.h"

#include <cstdint>
#include <vector>

class b2Body;

namespace Orvex
{
class Joint2D;

enum RigidbodyInterpolation2D : std::uint8_t
{
    kInterpolateNone = 0,
    kInterpolate = 1,
    kExtrapolate = 2,
};

enum RigidbodySleepMode2D : std::uint8_t
{
    kNeverSleep = 0,
    kStartAwake = 1,
    kStartAsleep = 2,
};

struct Pose2D
{
    Vector3f position;
    Quaternionf rotation;
};

class Rigidbody2D : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(Rigidbody2D, Orvex::Component, kRigidbody2DClassID)
public:
    Rigidbody2D(MemoryLabel label, ObjectCreationMode mode);
    ~Rigidbody2D() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    // Creates the body when there is none.
    void CreateBody();
    b2Body* GetBody() const { return m_Body; }

    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetGravityScale(float scale);
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetSleepingMode(int mode);
    void SetFixedAngle(bool fixed);
    void SetInterpolation(int mode) { m_Interpolate = static_cast<std::uint8_t>(mode); }
    int GetInterpolation() const { return m_Interpolate; }
    void SetLinearDrag(float drag) { m_LinearDrag = drag; }
    void SetAngularDrag(float drag) { m_AngularDrag = drag; }

    Vector2f GetVelocity() const;
    // Degrees per second.
    float GetAngularVelocity() const;
    // Mode 0 adds a force, any other mode an impulse at the centre of mass.
    void AddForce(const Vector2f& force, int mode);

    // Applies the mass rule to the body (after every fixture or type change).
    void RecomputeMassData();
    // Moves the colliders of the game object and its active children onto this body.
    void RecreateColliders();

    // Used by the manager.
    bool IsBodyActive() const;
    bool IsSleeping() const;
    void StorePreviousPose();
    void RestoreAngularOverride();
    void DriveAngleTo(float radians);
    void ResetBody();
    void RecreateAttachedJoints();

    void OnTransformChanged(MessageData& data);
    void OnAnimatorMove(MessageData& data);
    void OnDidAddComponent();

    // The pose record.
    Pose2D m_PreviousPose;
    Pose2D m_LastWrittenPose;
    Pose2D m_SteppedPose;
    float m_SavedAngularVelocity = 0.0f; // radians per second
    bool m_WritingTransform = false;
    bool m_PreviousPoseValid = false;
    bool m_AngularOverride = false;

    ListNode<Rigidbody2D> m_BucketNode;
    ListNode<Rigidbody2D> m_InterpolationNode;

    // Asks for the whole rigidbody a few bodies ahead of the write-back, which reads it from end to end.
    void PrefetchWriteBackFields() const { PrefetchLines(this, sizeof(Rigidbody2D)); }

private:
    friend class CollisionListener2D;

    void DestroyBody(DeactivateOperation operation);

    // The keys of the listener's contact records naming this rigidbody.
    std::vector<ColliderPair> m_ContactKeys;

    float m_Mass = 1.0f;
    float m_LinearDrag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1.0f;
    bool m_FixedAngle = false;
    bool m_IsKinematic = false;
    std::uint8_t m_Interpolate = kInterpolateNone;
    std::uint8_t m_SleepingMode = kStartAwake;
    std::uint8_t m_CollisionDetection = 0;

    bool m_CentreOfMassOverride = false;
    bool m_InertiaOverride = false;
    Vector2f m_CentreOfMass;
    float m_Inertia = 1.0f;
    b2Body* m_Body = nullptr;
};

// The rigidbody the game object's colliders attach to: its own (exactly class
// 50, active, not the one to skip) or the first such one up the parents.
Rigidbody2D* FindAttachedRigidbody2D(Orvex::GameObject& gameObject, const Rigidbody2D* skip);

// Angle about z of a rotation, radians.
float AngleAboutZ(const Quaternionf& q);

} // namespace Orvex
