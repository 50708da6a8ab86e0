#pragma once

// A capsule moved by sweeps instead of by simulation: it slides along walls,
// climbs steps up to its step offset and refuses slopes above its slope
// limit. Its size comes from the transform's scale, its collisions from the
// layer collision matrix; each shape it hits during a move reaches the game
// object as "OnControllerColliderHit". An animator's root motion moves it
// through OnRootMotion, with gravity blended in by the motion's weight.

#include "engine/physics/Collider.h"

namespace platform::physics
{
class Controller;
class ControllerManager;
} // namespace platform::physics

namespace Orvex
{
class CharacterController : public Collider
{
    ORVEX_OBJECT_CLASS(CharacterController, Collider, kCharacterControllerClassID)
public:
    // The collision flag of a move that ended standing on something.
    static constexpr int kCollidedBelow = 4;

    CharacterController(MemoryLabel label, ObjectCreationMode mode);
    ~CharacterController() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Fits the component to the game object's local bounds (centre, extents), or to the defaults without.
    void FitToBounds(const Vector3f* boundsCenter, const Vector3f* boundsExtents);
    // Fits the component to the game object's drawn bounds.
    void ResetFromOwner() override { FitToOwnerBounds(*this); }

    // Answers the collision flags; 0 without a kit controller.
    int Move(const Vector3f& displacement);
    // Root motion of an animator: answers whether it was taken (the animator then leaves the transform alone).
    bool OnRootMotion(const Vector3f& deltaPosition, const Quaternionf& rotation, float gravityWeight);

    void SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    void SetHeight(float height);
    float GetHeight() const { return m_Height; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetSlopeLimit(float degrees) { m_SlopeLimit = degrees; }
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetStepOffset(float offset) { m_StepOffset = offset; }
    float GetStepOffset() const { return m_StepOffset; }
    void SetSkinWidth(float width) { m_SkinWidth = width; }
    float GetSkinWidth() const { return m_SkinWidth; }
    void SetMinMoveDistance(float distance) { m_MinMoveDistance = distance; }
    void SetIsTrigger(bool trigger);

    float GetWorldRadius() const;
    // The cylinder part handed to the kit (the caps excluded).
    float GetWorldHeight() const;
    // The kit's value for the slope limit: the cosine of the steepest walkable slope.
    float GetKitSlopeLimit() const;
    float GetVerticalSpeed() const { return m_VerticalSpeed; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    int GetCollisionFlags() const { return m_CollisionFlags; }
    platform::physics::Controller* GetController() const { return m_Controller; }

    void GetBounds(Vector3f& center, Vector3f& extents) const override;
    void Cleanup() override;
    void TransformChanged(int mask) override;

protected:
    void CreateShape(Rigidbody* ignore) override;
    void ScaleChanged() override;

private:
    void OnAnimatorMove(MessageData& data);
    void PushSize();
    Vector3f WorldCenter() const;

    platform::physics::Controller* m_Controller = nullptr;
    float m_MinMoveDistance = 0.0f;
    float m_SkinWidth = 0.08f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_Height = 2.0f;
    float m_Radius = 0.3f;
    Vector3f m_Center;
    bool m_DetectCollisions = true;
    float m_VerticalSpeed = 0.0f;
    Vector3f m_Velocity;
    std::int32_t m_CollisionFlags = 0;
};

// The process's one controller manager, made at physics start and released at its end.
void CreateControllerManager();
void ReleaseControllerManager();
platform::physics::ControllerManager* GetControllerManager();

} // namespace Orvex
