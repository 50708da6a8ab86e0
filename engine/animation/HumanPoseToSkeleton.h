#pragma once

// Retargeting a human pose onto an avatar's human skeleton: bone rotations
// from the muscles, the hips placed so the posed skeleton's centre of mass
// and body orientation land on the pose's root. Also the centre of mass and
// body rotation of a posed skeleton, and the twist distribution that spreads
// the roll of hands and feet over the limb bones.

#include "engine/animation/AvatarConstant.h"
#include "engine/animation/HumanPose.h"

namespace Orvex
{
// Where a body bone's mass is taken in a global pose of the human skeleton.
float4 HumanBoneMassPoint(const Human& human, const SkeletonPose& global, int bone);
float4 HumanCenterOfMass(const Human& human, const SkeletonPose& global);
float4 HumanBodyRotation(const Human& human, const SkeletonPose& global);

// secondPose may be null. work receives the pose in the avatar's space, local the
// human skeleton's local pose; global is left as the placement step saw it.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& pose, const HumanPose* secondPose, const xform& x,
                             HumanPose& work, SkeletonPose& local, SkeletonPose& global);

// Keeps factor times the bone's roll; its child keeps its global rotation.
void DistributeTwist(const Human& human, SkeletonPose& local, SkeletonPose& global, int bone, int child, float factor);
void DistributeLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& global);

} // namespace Orvex
