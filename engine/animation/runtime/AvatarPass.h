#pragma once

// The human avatar's passes after the layers are blended: the human pose
// retargeted onto the human skeleton with the feet pinned by IK on feet
// (and stabilized against the previous frame when asked), the IK pass, the
// finishing pass that rebuilds the avatar skeleton's local pose, and the
// conversions between output values and skeleton poses.

#include "engine/animation/runtime/RuntimeRecords.h"

namespace Orvex
{
void EvaluateAvatarPass(const AvatarConstant& avatar, const AnimatorFrameInput& input, AnimatorFrameOutput& output,
                        AnimatorRuntimeState& state, AnimatorScratch& scratch, const ControllerConstant* controller);
// side 1: left foot (goal 0); side 0: right foot (goal 1).
void FeetIK(int side, const AvatarConstant& avatar, const AnimatorFrameInput& input, const AnimatorRuntimeState& state,
            const AnimatorScratch& scratch, AnimatorFrameOutput& output);
void SolveIKPass(const AvatarConstant& avatar, const AnimatorFrameInput& input, AnimatorFrameOutput& output,
                 AnimatorRuntimeState& state, AnimatorScratch& scratch, const ControllerConstant* controller);
void FinishIKPass(const AvatarConstant& avatar, const AnimatorFrameInput& input, AnimatorFrameOutput& output,
                  AnimatorRuntimeState& state, AnimatorScratch& scratch);

// bindings: per node three value slots (position, rotation, scale), -1 unbound.
void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                            const std::int32_t* bindings, SkeletonPose& pose, const std::int32_t* humanReverseIndex,
                            std::uint32_t firstNode);
void ValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const std::int32_t* bindings,
                            ValueArray& values);

} // namespace Orvex
