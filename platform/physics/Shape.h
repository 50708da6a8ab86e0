#pragma once

// One collision shape of an actor: its kind and size, its pose relative to
// the actor, its flags, collision group and material.

#include "platform/physics/KitTypes.h"

namespace platform::physics
{
class Shape
{
public:
    Actor& GetActor() const;
    ShapeType GetType() const;
    void* userData = nullptr;

    Bounds GetWorldBounds() const;
    void SetFlag(std::uint32_t flag, bool value);
    bool GetFlag(std::uint32_t flag) const;
    std::uint32_t GetFlags() const;
    void SetGroup(std::uint16_t group);
    std::uint16_t GetGroup() const;
    void SetMaterial(std::uint16_t index);
    std::uint16_t GetMaterial() const;
    void SetCCD(bool enabled);
    bool GetCCD() const;

    void SetLocalPose(const Pose& pose);
    Pose GetLocalPose() const;
    void SetGlobalPose(const Pose& pose);
    Pose GetGlobalPose() const;

    void SetDimensions(const Vec3& halfExtents);
    Vec3 GetDimensions() const;
    void SetRadius(float radius);
    float GetRadius() const;
    void SetHeight(float height);
    float GetHeight() const;

    // Wheel shapes. The wheel hangs along the shape's -Y axis and rolls along its Z axis.
    void SetSuspensionTravel(float travel);
    float GetSuspensionTravel() const;
    void SetSuspension(float spring, float damper, float targetValue);
    void SetLongitudinalTireForceFunction(const TireFunctionDesc& function);
    void SetLateralTireForceFunction(const TireFunctionDesc& function);
    void SetInverseWheelMass(float inverseMass);
    void SetMotorTorque(float torque);
    void SetBrakeTorque(float torque);
    void SetSteerAngle(float radians);
    const WheelDesc& GetWheel() const;
    // The suspension's current compression (0..travel) and whether the wheel touches ground.
    float GetSuspensionCompression() const;
    bool HasContact() const;
    std::uint32_t GetCapsuleFlags() const;

    // Convex and triangle-mesh shapes: the mesh and the MeshShapeFlag bits.
    CollisionMesh* GetMesh() const;
    std::uint32_t GetMeshFlags() const;
    // Height-field shapes: the field.
    HeightField* GetHeightField() const;

    // This shape alone; answers whether the ray hits it within maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

protected:
    Shape() = default;
    ~Shape() = default;
};

} // namespace platform::physics
