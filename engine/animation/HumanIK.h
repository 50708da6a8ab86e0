#pragma once

// Humanoid inverse kinematics and look-at, run on the local pose of a human
// skeleton after the muscles were applied: spine, neck, head and eyes turn
// towards the look-at position, hands and feet reach for their goals with a
// limited stretch of the limb, and take their goals' rotations with the roll
// passed on to the forearm or lower leg. The global pose must be current on
// entry and is kept current along the way; scratch receives rotations.

#include "engine/animation/AvatarConstant.h"
#include "engine/animation/HumanPose.h"

namespace Orvex
{
void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& scratch);

// Lengthens mid and end (by at most 1 + stretch) once the target lies beyond (1 - stretch) of the limb.
void StretchLimb(std::int32_t top, std::int32_t mid, std::int32_t end, const float4& target, float stretch,
                 SkeletonPose& local, const SkeletonPose& global);
// Two-bone solver: bends mid and aims top so end reaches the goal (weight 0-1).
void SolveLimb(const Skeleton& skeleton, std::int32_t top, std::int32_t mid, std::int32_t end, const float4& goal,
               float weight, SkeletonPose& local, SkeletonPose& global);
// The turn about pivot that brings the point the frame looks at (along -axis) onto target, weighted.
float4 LookAtRotation(const float4& pivot, const float4& eyePoint, const float4& q, const float4& axis,
                      const float4& target, float weight);
void SetEndRotation(const Human& human, const float4& rotation, int goal, SkeletonPose& local,
                    const SkeletonPose& global, SkeletonPose& scratch);
void TransferEndTwistToMid(const Human& human, SkeletonPose& local, SkeletonPose& scratch, std::int32_t mid,
                           std::int32_t end);

} // namespace Orvex
