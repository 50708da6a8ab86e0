#pragma once

// The base of the 3D collision components. A collider owns at most one kit
// shape and keeps it in step with its game object: built while the object is
// active and the collider enabled, hung on the actor of the nearest active
// rigidbody up the hierarchy or on a static actor of its own, in the group of
// the object's layer, with its material and trigger flags. Derived classes
// give the shape's kind and world-scaled size.

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Component.h"
#include "platform/physics/KitTypes.h"

namespace Orvex
{
class PhysicMaterial;
class Rigidbody;
class Transform;
struct RaycastHit;

class Collider : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(Collider, Orvex::Component, kColliderClassID)
public:
    // Colliders' own change bit: a size, centre or direction moved the shape.
    static constexpr int kOwnChange = static_cast<int>(0x80000000u);

    Collider(MemoryLabel label, ObjectCreationMode mode);
    ~Collider() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void WantedMessagesChanged(int mask) override;

    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    void SetIsTrigger(bool trigger);
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetMaterial(PhysicMaterial* material);
    PhysicMaterial* GetMaterial() const;
    int GetMaterialInstanceID() const { return m_Material.GetInstanceID(); }
    virtual bool AcceptsMaterial() const { return true; }

    platform::physics::Shape* GetShape() const { return m_Shape; }
    Rigidbody* GetRigidbody() const;
    // World box as centre and extents.
    virtual void GetBounds(Vector3f& center, Vector3f& extents) const;
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, RaycastHit& hit) const;

    platform::physics::Shape* EnsureShape();
    void RebuildShapeExcluding(Rigidbody* ignore);
    void RefreshRigidbodyMass();
    void UpdateCCD();
    Rigidbody* FindAttachingRigidbody(Rigidbody* ignore) const;

    virtual void Cleanup();
    virtual void ReCreate();
    virtual void TransformChanged(int mask);

protected:
    virtual void CreateShape(Rigidbody* ignore) = 0;
    virtual void ScaleChanged() = 0;
    // Where the shape sits: a local point of the transform and a turn after its world rotation.
    virtual Vector3f GetShapeCenter() const { return Vector3f(); }
    virtual Quaternionf GetShapeTurn() const { return Quaternionf(); }
    // Whether a transform change with this mask moves the mass of an attached body.
    virtual bool IsMassRelevant(int mask) const { return (mask & (8 | kOwnChange)) != 0; }
    // A swept-collision size for the shape (0: none).
    virtual float GetCCDSize() const { return 0.0f; }

    // The drawn bounds of the game object in its local space (its renderer's,
    // else its mesh's); false without a game object or bounds.
    bool GetOwnerLocalBounds(Vector3f& centre, Vector3f& extents) const;
    // A collider's FitToBounds (centre, extents) given the owner's drawn bounds, or nulls without.
    template <class Fitted>
    static void FitToOwnerBounds(Fitted& collider)
    {
        Vector3f centre, extents;
        if (collider.GetOwnerLocalBounds(centre, extents))
            collider.FitToBounds(&centre, &extents);
        else
            collider.FitToBounds(nullptr, nullptr);
    }
    void CompleteShapeCreation(platform::physics::ShapeDesc& desc, bool applyMaterial, Rigidbody* ignore);
    void GetShapeWorldPose(Vector3f& position, Quaternionf& rotation) const;
    // The shape's pose relative to the rigidbody; false (with an error) when not finite.
    bool ComputeRelativePose(Transform& rigidbodyTransform, platform::physics::Pose& out) const;
    void UpdateStaticPose();

    platform::physics::Shape* m_Shape = nullptr;
    bool m_IsTrigger = false;
    bool m_Enabled = true;

private:
    void OnLayersChanged();
    void OnForceRecreate();
    void OnTransformChangedMessage(MessageData& data);

    PPtr<PhysicMaterial> m_Material;
};

} // namespace Orvex
