/*
 * Copies values component by component in both directions, with no change of axes, scale or
 * normalisation, so a quaternion must already be unit length if the kit needs it so.
 */
#pragma once

// Engine math values to and from the physics kit's plain values.

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"
#include "platform/physics/KitTypes.h"

namespace Orvex
{
inline platform::physics::Vec3 ToKit(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}
inline platform::physics::Quat ToKit(const Quaternionf& q)
{
    return {q.x, q.y, q.z, q.w};
}
inline platform::physics::Pose ToKit(const Vector3f& position, const Quaternionf& rotation)
{
    // Pose takes the rotation first, the reverse of the parameters.
    return {ToKit(rotation), ToKit(position)};
}
inline Vector3f FromKit(const platform::physics::Vec3& v)
{
    return {v.x, v.y, v.z};
}
inline Quaternionf FromKit(const platform::physics::Quat& q)
{
    return {q.x, q.y, q.z, q.w};
}

} // namespace Orvex
