#pragma once

// The records the physics step buffers while the kit reports and delivers
// afterwards as engine messages. A CollisionRecord is also the data of the
// collision messages; its flipped byte tells the receiver its side.

#include "engine/base/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Collider;
class Rigidbody;

struct TriggerRecord
{
    std::uint32_t status = 0; // 1 enter, 2 leave, other values stay
    Collider* trigger = nullptr;
    Collider* other = nullptr;
};

struct ContactPointRecord
{
    Collider* thisCollider = nullptr; // null when the shape went away during the step
    Collider* otherCollider = nullptr;
    Vector3f point;
    Vector3f normal;
};

struct CollisionRecord
{
    std::uint32_t events = 0; // 2 start of touch, 4 end of touch, 8 touching
    std::uint8_t flipped = 0; // 0 while delivered to side 0, 1 for side 1
    Rigidbody* rigidbodies[2] = {nullptr, nullptr};
    Collider* colliders[2] = {nullptr, nullptr};
    Vector3f sumNormalForce;
    Vector3f sumFrictionForce;
    Vector3f relativeVelocity; // actor 0 minus actor 1; a static actor counts as still
    std::vector<ContactPointRecord> points;
};

struct JointBreakRecord
{
    float breakingForce = 0.0f;
    int jointInstanceID = 0; // 0 when the broken kit joint had no joint component
};

} // namespace Orvex
