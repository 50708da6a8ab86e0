#pragma once

// Joints between two actors of a scene, or between an actor and the world
// (a null actor): the revolute joint (one free turn about the axis with
// optional limits, motor and spring), the six-degree-of-freedom joint (each
// linear and angular motion locked, limited or free, with drives) and the
// distance joint (a distance range with an optional spring). Every frame is
// given per actor as a local anchor, axis and normal; for the world they are
// world values. Angles and the motor act on actor 0 relative to actor 1.
// A joint whose force or torque goes above its maximum breaks: the scene's
// joint-break report hears of it inside FetchResults.

#include "platform/physics/KitTypes.h"

#include <cfloat>
#include <cstdint>

namespace platform::physics
{
enum class JointType : int
{
    kRevolute = 0,
    kD6 = 1,
    kDistance = 2,
};

enum JointState : int
{
    kJointUnbound = 0, // an actor of it went away
    kJointSimulating = 1,
    kJointBroken = 2,
};

enum JointFlag : std::uint32_t
{
    kJointCollisionEnabled = 1, // the two actors still collide with each other
};

enum RevoluteFlag : std::uint32_t
{
    kRevoluteLimitEnabled = 1,
    kRevoluteMotorEnabled = 2,
    kRevoluteSpringEnabled = 4,
};

enum DistanceFlag : std::uint32_t
{
    kDistanceMaxEnabled = 1,
    kDistanceMinEnabled = 2,
    kDistanceSpringEnabled = 4, // the range is then held by the spring, not rigidly
};

enum D6Motion : int
{
    kMotionLocked = 0,
    kMotionLimited = 1,
    kMotionFree = 2,
};

enum D6DriveType : int
{
    kDrivePosition = 1,
    kDriveVelocity = 2,
};

enum D6Flag : std::uint32_t
{
    kD6SlerpDrive = 1, // the slerp drive turns all three angles; swing and twist drives rest
};

struct JointDesc
{
    Actor* actors[2] = {nullptr, nullptr};
    Vec3 localNormal[2] = {{0, 1, 0}, {0, 1, 0}};
    Vec3 localAxis[2] = {{1, 0, 0}, {1, 0, 0}};
    Vec3 localAnchor[2];
    float maxForce = FLT_MAX;
    float maxTorque = FLT_MAX;
    void* userData = nullptr;
    std::uint32_t jointFlags = 0;
};

struct JointLimitDesc
{
    float value = 0.0f; // radians
    float restitution = 0.0f;
    float hardness = 1.0f;
};

struct MotorDesc
{
    float velTarget = FLT_MAX; // radians per second
    float maxForce = 0.0f;
    bool freeSpin = false;
};

struct SpringDesc
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;
};

struct RevoluteJointDesc : JointDesc
{
    JointLimitDesc limitLow;
    JointLimitDesc limitHigh;
    MotorDesc motor;
    SpringDesc spring;
    float projectionDistance = 1.0f;
    float projectionAngle = 0.0872f;
    int projectionMode = 0;
    std::uint32_t flags = 0;
};

struct SoftLimitDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float spring = 0.0f;
    float damping = 0.0f;
};

struct DriveDesc
{
    int driveType = 0; // D6DriveType bits
    float spring = 0.0f;
    float damping = 0.0f;
    float forceLimit = FLT_MAX;
};

struct D6JointDesc : JointDesc
{
    int xMotion = kMotionFree;
    int yMotion = kMotionFree;
    int zMotion = kMotionFree;
    int swing1Motion = kMotionFree; // about the normal
    int swing2Motion = kMotionFree; // about axis × normal
    int twistMotion = kMotionFree;  // about the axis
    SoftLimitDesc linearLimit;
    SoftLimitDesc swing1Limit;
    SoftLimitDesc swing2Limit;
    SoftLimitDesc twistLimitLow;
    SoftLimitDesc twistLimitHigh;
    DriveDesc xDrive;
    DriveDesc yDrive;
    DriveDesc zDrive;
    DriveDesc swingDrive;
    DriveDesc twistDrive;
    DriveDesc slerpDrive;
    Vec3 drivePosition;
    Quat driveOrientation;
    Vec3 driveLinearVelocity;
    Vec3 driveAngularVelocity;
    int projectionMode = 0;
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872f;
    float gearRatio = 1.0f;
    std::uint32_t flags = 0;
};

struct DistanceJointDesc : JointDesc
{
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    SpringDesc spring;
    std::uint32_t flags = 0;
};

bool IsValid(const RevoluteJointDesc& desc);
bool IsValid(const D6JointDesc& desc);
bool IsValid(const DistanceJointDesc& desc);

class Joint
{
public:
    void* userData = nullptr;

    JointType GetType() const;
    JointState GetState() const;
    Scene& GetScene() const;
    Actor* GetActor(int index) const;

    // Answer false and leave the joint as it was for a description that is
    // invalid or of another joint type.
    bool LoadFromDesc(const RevoluteJointDesc& desc);
    bool LoadFromDesc(const D6JointDesc& desc);
    bool LoadFromDesc(const DistanceJointDesc& desc);
    // False when the joint is of another type.
    bool SaveToDesc(RevoluteJointDesc& desc) const;
    bool SaveToDesc(D6JointDesc& desc) const;
    bool SaveToDesc(DistanceJointDesc& desc) const;

    // Six-degree-of-freedom joints: the orientation the angular drives aim for.
    void SetDriveOrientation(const Quat& orientation);
    // The last step's constraint force and torque (at the anchor of actor 0).
    Vec3 GetForce() const;
    Vec3 GetTorque() const;

protected:
    Joint() = default;
    ~Joint() = default;
};

} // namespace platform::physics
