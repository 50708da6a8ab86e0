#pragma once

// Serialized value types of the joints: springs, motors, limits and drives.

#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/SerializeTraits.h"

#include <cfloat>
#include <cstdint>

namespace Orvex
{
struct JointSpring
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f; // degrees for the hinge

    static const char* GetTypeString() { return "JointSpring"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(spring, "spring");
        transfer.Transfer(damper, "damper");
        transfer.Transfer(targetPosition, "targetPosition");
    }
};

struct JointMotor
{
    float targetVelocity = 0.0f; // degrees per second
    float force = 0.0f;
    std::int32_t freeSpin = 0;

    static const char* GetTypeString() { return "JointMotor"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(targetVelocity, "targetVelocity");
        transfer.Transfer(force, "force");
        transfer.Transfer(freeSpin, "freeSpin");
    }
};

// In memory in the order of the kit's limit pair; the hardness values are not serialized.
struct JointLimits
{
    float min = 0.0f; // degrees
    float minBounce = 0.0f;
    float minHardness = 0.0f;
    float max = 0.0f;
    float maxBounce = 0.0f;
    float maxHardness = 0.0f;

    static const char* GetTypeString() { return "JointLimits"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(min, "min");
        transfer.Transfer(max, "max");
        transfer.Transfer(minBounce, "minBounce");
        transfer.Transfer(maxBounce, "maxBounce");
    }
};

// A limit that may give: a bounce at the limit, or a spring and damper pulling back to it.
struct SoftJointLimit
{
    float limit = 0.0f; // degrees for angular limits, a length for the linear limit
    float bounciness = 0.0f;
    float spring = 0.0f;
    float damper = 0.0f;

    static const char* GetTypeString() { return "SoftJointLimit"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(limit, "limit", kMetaSettingsField);
        transfer.Transfer(bounciness, "bounciness", kMetaSettingsField);
        transfer.Transfer(spring, "spring", kMetaSettingsField);
        transfer.Transfer(damper, "damper", kMetaSettingsField);
    }
};

// A drive toward a target position and/or velocity; the mode holds the kit's drive-type bits.
struct JointDrive
{
    std::int32_t mode = 0;
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = FLT_MAX;

    static const char* GetTypeString() { return "JointDrive"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(mode, "mode", kMetaSettingsField);
        transfer.Transfer(positionSpring, "positionSpring", kMetaSettingsField);
        transfer.Transfer(positionDamper, "positionDamper", kMetaSettingsField);
        transfer.Transfer(maximumForce, "maximumForce", kMetaSettingsField);
    }
};

} // namespace Orvex
