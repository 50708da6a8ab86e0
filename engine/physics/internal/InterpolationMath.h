#pragma once

// The pose blends shown between fixed steps.

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"

namespace Orvex
{
// elapsed / fixed step, limited to 0..1.
float InterpolationFactor(float elapsed, float fixedStep);
// The simulated pose carried on by the velocities for the elapsed time.
void ExtrapolatePose(const Vector3f& position, const Quaternionf& rotation, const Vector3f& velocity,
                     const Vector3f& angularVelocity, float elapsed, Vector3f& outPosition, Quaternionf& outRotation);
// From the previous pose towards the simulated one by t.
void InterpolatePose(const Vector3f& previousPosition, const Quaternionf& previousRotation, const Vector3f& position,
                     const Quaternionf& rotation, float t, Vector3f& outPosition, Quaternionf& outRotation);

} // namespace Orvex
