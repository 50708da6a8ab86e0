#pragma once

// A circle of m_Radius around m_Center; the radius scales with the larger of
// the transform's x and y scale, so it stays a circle under any scale.

#include "engine/physics2d/Collider2D.h"

namespace Orvex
{
class CircleCollider2D : public Collider2D
{
    ORVEX_OBJECT_CLASS(CircleCollider2D, Collider2D, kCircleCollider2DClassID)
public:
    CircleCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;
    void ResetFromOwner() override;
    void CreateShape(const Rigidbody2D* skip) override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center) { m_Center = center; }

private:
    float m_Radius = 0.5f;
    Vector2f m_Center;
};

} // namespace Orvex
