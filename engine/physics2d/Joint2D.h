#pragma once

// The base of 2D joints: connects the Rigidbody2D on its own game object
// (body A) with the connected rigidbody or, without one, the ground body,
// through one library joint it owns. The joint exists while the component is
// enabled on an active game object and is re-created whenever a body it
// hangs on moves or is rebuilt. AnchoredJoint2D adds one anchor per body.

#include "engine/base/math/Vector2.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"

class b2Body;
class b2Joint;
struct b2JointDef;

namespace Orvex
{
class Rigidbody2D;

class Joint2D : public Behaviour
{
    ORVEX_OBJECT_CLASS(Joint2D, Behaviour, kJoint2DClassID)
public:
    Joint2D(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    virtual void CreateJoint() = 0;
    void ReCreate();
    // forget: the hinge and the slider drop their saved reference angle.
    virtual void DestroyJoint(bool forget);

    b2Body* GetBodyA();
    b2Body* GetConnectedBody();
    b2Joint* GetJoint() const { return m_Joint; }

    Rigidbody2D* GetConnectedRigidbody() const;
    void SetConnectedRigidbody(Rigidbody2D* rigidbody);
    bool GetCollideConnected() const { return m_CollideConnected; }
    void SetCollideConnected(bool collide) { m_CollideConnected = collide; }

protected:
    // The checks every concrete CreateJoint makes first.
    bool CanCreateJoint() const;
    void FinalizeCreateJoint(b2JointDef& definition);

private:
    PPtr<Rigidbody2D> m_ConnectedRigidBody;
    bool m_CollideConnected = false;
    b2Joint* m_Joint = nullptr;
};

class AnchoredJoint2D : public Joint2D
{
    ORVEX_OBJECT_CLASS(AnchoredJoint2D, Joint2D, kAnchoredJoint2DClassID)
public:
    AnchoredJoint2D(MemoryLabel label, ObjectCreationMode mode) : Joint2D(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;

    void SetAnchor(const Vector2f& anchor);
    void SetConnectedAnchor(const Vector2f& anchor);
    const Vector2f& GetAnchor() const { return m_Anchor; }
    const Vector2f& GetConnectedAnchor() const { return m_ConnectedAnchor; }

protected:
    // The anchors in each body's local frame, scaled by each transform's world scale.
    Vector2f LocalAnchorA() const;
    Vector2f LocalAnchorB() const;

private:
    Vector2f m_Anchor;
    Vector2f m_ConnectedAnchor;
};

} // namespace Orvex
