#pragma once

// A contact probe of a given length pointing down the object's local Y axis:
// a very thin kit capsule marked as swept, placed like a capsule collider,
// that never changes its rigidbody's mass.

#include "engine/physics/Collider.h"

namespace Orvex
{
class RaycastCollider : public Collider
{
    ORVEX_OBJECT_CLASS(RaycastCollider, Collider, kRaycastColliderClassID)
public:
    RaycastCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Fits the component to the game object's local bounds (centre, extents), or to the defaults without.
    void FitToBounds(const Vector3f* boundsCenter, const Vector3f* boundsExtents);
    // Fits the component to the game object's drawn bounds.
    void ResetFromOwner() override { FitToOwnerBounds(*this); }

    void SetLength(float length);
    float GetLength() const { return m_Length; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    float GetWorldLength() const;

protected:
    void CreateShape(Rigidbody* ignore) override;
    void ScaleChanged() override;
    Vector3f GetShapeCenter() const override { return m_Center - Vector3f(0.0f, m_Length * 0.5f, 0.0f); }
    // Half a turn about X: the kit capsule's axis points down the object's local Y.
    Quaternionf GetShapeTurn() const override { return Quaternionf(1.0f, 0.0f, 0.0f, -4.371139e-8f); }
    bool IsMassRelevant(int) const override { return false; }

private:
    Vector3f m_Center;
    float m_Length = 0.0f;
};

} // namespace Orvex
