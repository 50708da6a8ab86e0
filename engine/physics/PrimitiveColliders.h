#pragma once

// Box, sphere and capsule colliders: a local size and centre turned into one
// kit shape sized by the transform's lossy world scale. Size and centre
// changes resize or move the existing shape; they never rebuild it.

#include "engine/physics/Collider.h"

namespace Orvex
{
class BoxCollider : public Collider
{
    ORVEX_OBJECT_CLASS(BoxCollider, Collider, kBoxColliderClassID)
public:
    BoxCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;
    // Sized to the game object's drawn bounds, else the defaults.
    void ResetFromOwner() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    void SetSize(const Vector3f& size);
    const Vector3f& GetSize() const { return m_Size; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    // Half extents in world units.
    Vector3f GetWorldHalfExtents() const;

protected:
    void CreateShape(Rigidbody* ignore) override;
    void ScaleChanged() override;
    Vector3f GetShapeCenter() const override { return m_Center; }
    float GetCCDSize() const override;

private:
    Vector3f m_Center;
    Vector3f m_Size;
};

class SphereCollider : public Collider
{
    ORVEX_OBJECT_CLASS(SphereCollider, Collider, kSphereColliderClassID)
public:
    SphereCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;
    // Sized to the game object's drawn bounds, else the defaults.
    void ResetFromOwner() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void GetBounds(Vector3f& center, Vector3f& extents) const override;

    void SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    float GetWorldRadius() const;

protected:
    void CreateShape(Rigidbody* ignore) override;
    void ScaleChanged() override;
    Vector3f GetShapeCenter() const override { return m_Center; }
    float GetCCDSize() const override { return GetWorldRadius(); }

private:
    float m_Radius = 0.0f;
    Vector3f m_Center;
};

class CapsuleCollider : public Collider
{
    ORVEX_OBJECT_CLASS(CapsuleCollider, Collider, kCapsuleColliderClassID)
public:
    CapsuleCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;
    // Sized to the game object's drawn bounds, else the defaults.
    void ResetFromOwner() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void GetBounds(Vector3f& center, Vector3f& extents) const override;

    void SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    void SetHeight(float height);
    float GetHeight() const { return m_Height; }
    void SetDirection(int direction);
    int GetDirection() const { return m_Direction; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    float GetWorldRadius() const;
    // Length of the cylinder part in world units (the full height minus both caps).
    float GetWorldCylinderHeight() const;

protected:
    void CreateShape(Rigidbody* ignore) override;
    void ScaleChanged() override;
    Vector3f GetShapeCenter() const override { return m_Center; }
    Quaternionf GetShapeTurn() const override;
    float GetCCDSize() const override { return GetWorldRadius(); }

private:
    float m_Radius = 0.0f;
    float m_Height = 0.0f;
    std::int32_t m_Direction = 1;
    Vector3f m_Center;
};

} // namespace Orvex
