#pragma once

// A rectangle of m_Size around m_Center in the collider's local space,
// mapped into the body frame (so scale and offsets land in the vertices).

#include "engine/physics2d/Collider2D.h"

namespace Orvex
{
class BoxCollider2D : public Collider2D
{
    ORVEX_OBJECT_CLASS(BoxCollider2D, Collider2D, kBoxCollider2DClassID)
public:
    BoxCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;
    void ResetFromOwner() override;
    void CreateShape(const Rigidbody2D* skip) override;

    void SetSize(const Vector2f& size);
    void SetCenter(const Vector2f& center);
    const Vector2f& GetSize() const { return m_Size; }
    const Vector2f& GetCenter() const { return m_Center; }

private:
    Vector2f m_Size;
    Vector2f m_Center;
};

} // namespace Orvex
