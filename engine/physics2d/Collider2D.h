#pragma once

// The base of every 2D collider: owns the fixtures that carry its shape,
// picks the body they hang on (the nearest active Rigidbody2D on this game
// object or above, else the static ground body), expresses the shape in that
// body's frame, applies material and trigger flag, and rebuilds the fixtures
// whenever the transform, the rigidbody or a shape parameter changes. The
// concrete classes only build shapes in the body frame.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector2.h"
#include "engine/core/object/IntrusiveList.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/physics2d/internal/ColliderPair.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace Orvex
{
class PhysicsMaterial2D;
class Rigidbody2D;

class Collider2D : public Behaviour
{
    ORVEX_OBJECT_CLASS(Collider2D, Behaviour, kCollider2DClassID)
public:
    Collider2D(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_PendingNode(this) {}
    ~Collider2D() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Builds the shapes in the body frame and calls CreateFixtures.
    virtual void CreateShape(const Rigidbody2D* skip) = 0;

    void RecreateShapes(bool rebuilding, const Rigidbody2D* skip);
    void DestroyShapes(bool rebuilding);
    // The body the shapes attach to and the map from local 2D coordinates into its frame.
    b2Body* CalculateColliderTransform(const Rigidbody2D* skip, Matrix4x4f& matrix);
    // Fixtures from shapes already in body coordinates; an empty list uses the definition's own shape.
    void CreateFixtures(b2FixtureDef& definition, b2Body* body, const std::vector<const b2Shape*>& shapes);

    Rigidbody2D* GetAttachedRigidbody() const;
    bool OverlapPoint(const Vector2f& point) const;
    void SetMaterial(PhysicsMaterial2D* material);
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }
    const std::vector<b2Fixture*>& GetFixtures() const;

    void OnTransformChanged(MessageData& data);
    void OnLayersChanged();
    void OnDidAddComponent();

private:
    friend class CollisionListener2D;
    friend void CreatePendingColliderShapes();

    // Shapes bound for the ground body wait until something needs them, so a
    // rigidbody added in the same frame takes them without a round trip
    // through the ground (each removal there scans every proxy made since the
    // last step).
    void CreateShapesSoon();
    void DeferShapes();
    void CancelDeferredShapes();
    bool AttachesToGround();

    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger = false;
    std::vector<b2Fixture*> m_Fixtures;
    ListNode<Collider2D> m_PendingNode;
    // Whether this side of a contact has a component taking its messages, and
    // the listener's receiver epoch it was found in.
    std::uint32_t m_ReceiversEpoch = 0;
    bool m_HasReceivers = false;
    // The keys of the listener's contact records this collider is part of.
    std::vector<ColliderPair> m_ContactKeys;
};

// Creates the waiting ground shapes in the order they were asked for; every
// step, query and fixture change calls it first, so the world sees the same
// sequence as if they had been made at once.
void CreatePendingColliderShapes();

// Maps a collider-local point into the body frame (z in 0, z out dropped).
Vector2f MapToBody(const Matrix4x4f& matrix, const Vector2f& point);

// True exactly when the polygon library accepts the points without a degenerate
// result: 3 to 8 points, at least 3 after welding, a closed hull with edges
// and area above float epsilon.
bool IsValidBox2DPolygon(const Vector2f* points, int count);

} // namespace Orvex
