#pragma once

// A static or dynamic body of a scene owning its shapes. The global pose is
// the actor's frame; a dynamic actor's centre of mass sits at its mass-local
// pose within that frame.

#include "platform/physics/KitTypes.h"

namespace platform::physics
{
class Scene;

class Actor
{
public:
    Scene& GetScene() const;
    // Given by the description; the scene's lists keep a copy of it.
    void* userData = nullptr;

    bool IsDynamic() const;
    void SetGroup(std::uint16_t group);
    std::uint16_t GetGroup() const;

    void SetGlobalPose(const Pose& pose);
    void SetGlobalPosition(const Vec3& position);
    void SetGlobalOrientation(const Quat& rotation);
    Pose GetGlobalPose() const;
    Vec3 GetGlobalPosition() const;
    Quat GetGlobalOrientation() const;
    // Kinematic actors: the pose to reach by the end of the next step.
    void MoveGlobalPose(const Pose& pose);
    void MoveGlobalPosition(const Vec3& position);
    void MoveGlobalOrientation(const Quat& rotation);

    Shape* CreateShape(const ShapeDesc& desc);
    void ReleaseShape(Shape& shape);
    int GetShapeCount() const;
    Shape* GetShape(int index) const;

    void SetMass(float mass);
    float GetMass() const;
    void SetMassSpaceInertia(const Vec3& inertia);
    Vec3 GetMassSpaceInertia() const;
    void SetCMassOffsetLocalPosition(const Vec3& offset);
    Vec3 GetCMassLocalPosition() const;
    // Centre of mass and inertia from the non-trigger shapes, scaled to totalMass
    // (or density × volume when totalMass is 0).
    bool UpdateMassFromShapes(float density, float totalMass);

    void SetLinearDamping(float damping);
    float GetLinearDamping() const;
    void SetAngularDamping(float damping);
    float GetAngularDamping() const;
    void SetLinearVelocity(const Vec3& velocity);
    Vec3 GetLinearVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    Vec3 GetAngularVelocity() const;
    void SetSolverIterationCount(std::uint32_t count);

    void AddForce(const Vec3& force, int mode, bool wakeUp);
    void AddLocalForce(const Vec3& force, int mode, bool wakeUp);
    void AddTorque(const Vec3& torque, int mode, bool wakeUp);
    void AddLocalTorque(const Vec3& torque, int mode, bool wakeUp);

    bool IsSleeping() const;
    void WakeUp(float wakeCounter);
    void PutToSleep();

    void RaiseBodyFlag(std::uint32_t flags);
    void ClearBodyFlag(std::uint32_t flags);
    bool ReadBodyFlag(std::uint32_t flag) const;
    // The body's current state as a description (velocities, damping, flags...).
    void SaveBodyToDesc(BodyDesc& desc) const;

protected:
    Actor() = default;
    ~Actor() = default;
};

} // namespace platform::physics
