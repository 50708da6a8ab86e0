#pragma once

// The base of the joint components: links the rigidbody of its own game
// object to a connected rigidbody, or to the world when there is none,
// through a kit joint. It holds the settings every joint shares (anchors,
// axis, break limits, collision between the bodies), turns them into the
// per-actor frames of the kit's description and owns the kit joint: built
// when the object becomes active, rebuilt when the jointed actors change,
// released on deactivation or destruction, dropped when the kit breaks it.

#include "engine/base/math/Vector3.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Component.h"
#include "engine/physics/Rigidbody.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Scene.h"

#include <cstdint>
#include <limits>

namespace Orvex
{
constexpr int kJointClassID = 57;

// Bits of ApplyFrames: axes and normals, anchors.
enum JointFrameFlags : int
{
    kJointFrameAxes = 1,
    kJointFrameAnchors = 2,
    kJointFrameAll = 3,
};

// Degrees to radians in single precision, as every joint hands angles to the kit.
inline float JointRadians(float degrees)
{
    return ((degrees / 360.0f) * 2.0f) * 3.1415927f;
}

class Joint : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(Joint, Orvex::Component, kJointClassID)
public:
    Joint(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode) {}
    ~Joint() override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    void SetAxis(const Vector3f& axis);
    const Vector3f& GetAxis() const { return m_Axis; }
    void SetAnchor(const Vector3f& anchor);
    const Vector3f& GetAnchor() const { return m_Anchor; }
    void SetConnectedAnchor(const Vector3f& anchor);
    const Vector3f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool on);
    bool GetAutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    virtual void SetEnableCollision(bool enable) { m_EnableCollision = enable; }
    bool GetEnableCollision() const { return m_EnableCollision; }
    // Take effect at the next Create.
    void SetConnectedBody(Rigidbody* body) { m_ConnectedBody = body; }
    Rigidbody* GetConnectedBody() const { return m_ConnectedBody; }
    void SetBreakForce(float force) { m_BreakForce = force; }
    float GetBreakForce() const { return m_BreakForce; }
    void SetBreakTorque(float torque) { m_BreakTorque = torque; }
    float GetBreakTorque() const { return m_BreakTorque; }

    // World anchor, axis and normal of the joint.
    virtual void ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const;
    // Builds the whole description and creates the kit joint or reloads the live one.
    virtual void Create() = 0;
    // Reloads only the frames of a live kit joint.
    virtual void ApplyFrames(int flags) = 0;

    void ReleaseJoint();
    platform::physics::Joint* GetKitJoint() const { return m_Joint; }
    // The kit broke the joint and releases it itself.
    void ForgetKitJoint() { m_Joint = nullptr; }

    // Fills the shared fields; false (and no kit joint) when the own game object has no rigidbody.
    bool FillJointDesc(platform::physics::JointDesc& desc, int bodyIndex);
    void FillJointFrames(platform::physics::JointDesc& desc, int flags);
    // The connected anchor in world space; with auto-configuration also updates m_ConnectedAnchor.
    Vector3f CalculateConnectedAnchor();

protected:
    template <class TransferFunction>
    void TransferHead(TransferFunction& transfer, bool withAxis, bool withAnchors);
    template <class TransferFunction>
    void TransferTail(TransferFunction& transfer);
    bool IsLiveAndActive() const;

    // The base pattern of Create: saved settings, own settings, shared fields, load or create.
    template <class Desc, class WriteSettings>
    void CreateWith(WriteSettings writeSettings, int bodyIndex = 0)
    {
        Desc desc;
        if (m_Joint != nullptr && m_Joint->GetState() == platform::physics::kJointSimulating)
            m_Joint->SaveToDesc(desc);
        writeSettings(desc);
        if (!FillJointDesc(desc, bodyIndex))
            return;
        LoadOrCreate(desc);
    }
    template <class Desc>
    void LoadOrCreate(const Desc& desc)
    {
        if (m_Joint != nullptr)
            m_Joint->LoadFromDesc(desc);
        else if (platform::physics::Scene* scene = MainScene())
            m_Joint = scene->CreateJoint(desc);
    }
    template <class Desc>
    void ApplyFramesWith(int flags)
    {
        if (!IsLiveAndActive())
            return;
        Desc desc;
        m_Joint->SaveToDesc(desc);
        FillJointFrames(desc, flags);
        m_Joint->LoadFromDesc(desc);
    }
    template <class Desc>
    void SetEnableCollisionWith(bool enable)
    {
        if (m_Joint != nullptr)
        {
            Desc desc;
            m_Joint->SaveToDesc(desc);
            desc.jointFlags = enable ? (desc.jointFlags | platform::physics::kJointCollisionEnabled)
                                     : (desc.jointFlags & ~platform::physics::kJointCollisionEnabled);
            m_Joint->LoadFromDesc(desc);
        }
        m_EnableCollision = enable;
    }
    static platform::physics::Scene* MainScene();

    platform::physics::Joint* m_Joint = nullptr;
    bool m_AutoConfigureConnectedAnchor = true;
    Vector3f m_Anchor;
    Vector3f m_ConnectedAnchor;
    Vector3f m_Axis{1.0f, 0.0f, 0.0f};
    float m_BreakForce = std::numeric_limits<float>::infinity();
    float m_BreakTorque = std::numeric_limits<float>::infinity();
    bool m_EnableCollision = false;
    PPtr<Rigidbody> m_ConnectedBody;
};

template <class TransferFunction>
void Joint::TransferHead(TransferFunction& transfer, bool withAxis, bool withAnchors)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody");
    if (withAnchors)
        transfer.Transfer(m_Anchor, "m_Anchor");
    if (withAxis)
        transfer.Transfer(m_Axis, "m_Axis");
    if (withAnchors)
    {
        transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor");
        transfer.Align();
        transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor");
    }
}

template <class TransferFunction>
void Joint::TransferTail(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
    transfer.Transfer(m_EnableCollision, "m_EnableCollision");
}

// Joint helpers shared with the concrete joints.
void OrthoNormalize(Vector3f& axis, Vector3f& normal);

} // namespace Orvex
