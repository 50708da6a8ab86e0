#pragma once

// A vehicle wheel: one kit wheel shape on the actor of the rigidbody that
// carries the vehicle. The kit does the suspension and tire physics; this
// component keeps the settings, sizes radius and suspension travel by the
// transform's Y scale, refuses to exist without a rigidbody and wakes the
// vehicle on every change.

#include "engine/physics/Collider.h"
#include "engine/physics/JointValues.h"

namespace Orvex
{
// A tire force curve: (slip, force) rises to the extremum, then eases to the asymptote.
struct WheelFrictionCurve
{
    float extremumSlip = 1.0f;
    float extremumValue = 20000.0f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 10000.0f;
    float stiffnessFactor = 1.0f;

    static const char* GetTypeString() { return "WheelFrictionCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(extremumSlip, "extremumSlip");
        transfer.Transfer(extremumValue, "extremumValue");
        transfer.Transfer(asymptoteSlip, "asymptoteSlip");
        transfer.Transfer(asymptoteValue, "asymptoteValue");
        transfer.Transfer(stiffnessFactor, "stiffnessFactor");
    }
    bool operator==(const WheelFrictionCurve&) const = default;
};

class WheelCollider : public Collider
{
    ORVEX_OBJECT_CLASS(WheelCollider, Collider, kWheelColliderClassID)
public:
    WheelCollider(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Fits the component to the game object's local bounds (centre, extents), or to the defaults without.
    void FitToBounds(const Vector3f* boundsCenter, const Vector3f* boundsExtents);
    // Fits the component to the game object's drawn bounds.
    void ResetFromOwner() override { FitToOwnerBounds(*this); }
    bool AcceptsMaterial() const override { return false; }

    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    void SetSuspensionDistance(float distance);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionSpring(const JointSpring& spring);
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    void SetMass(float mass);
    float GetMass() const { return m_Mass; }

    float GetWorldRadius() const;
    float GetWorldSuspensionTravel() const;

    void TransformChanged(int mask) override;

protected:
    void CreateShape(Rigidbody* ignore) override;
    void ScaleChanged() override;
    Vector3f GetShapeCenter() const override { return m_Center; }
    bool IsMassRelevant(int) const override { return false; }

private:
    void WakeVehicle();

    Vector3f m_Center;
    JointSpring m_SuspensionSpring;
    WheelFrictionCurve m_ForwardFriction{1.0f, 0.02f, 2.0f, 0.01f, 1000000.0f};
    WheelFrictionCurve m_SidewaysFriction{1.0f, 0.02f, 2.0f, 0.01f, 1000000.0f};
    float m_Radius = 0.0f;
    float m_SuspensionDistance = 0.0f;
    float m_Mass = 0.0f;
};

} // namespace Orvex
