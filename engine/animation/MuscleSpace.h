#pragma once

// Muscle space: a human bone's local rotation and its up to three muscle
// values (roll about the axes frame's x, two swings) convert into each other
// through the bone's Axes: pre/post rotations, per-axis signs and limits,
// and one of four angle parametrisations. Also the table of which muscle
// drives which axis of which bone, and the axes-frame helpers of the IK.

#include "engine/animation/AvatarConstant.h"
#include "engine/animation/HumanPose.h"

namespace Orvex
{
// Muscle driving the x (roll), y and z component of each body bone; -1 for none.
extern const std::int8_t kBoneMuscles[kHumanBoneCount][3];

// Muscle value -> angle and back through one axis' limits (not clamped).
float UnprojectLimit(float value, float min, float max);
float ProjectLimit(float angle, float min, float max);
// tan(a / 2) by the runtime's rational approximation, half angle clamped just below 90 degrees.
float HalfAngleTangent(float angle);

// Sets pose.m_X[node].q from a degree-of-freedom vector (x roll, y, z swings).
void SetBoneDoF(const Skeleton& skeleton, SkeletonPose& pose, const float4& dof, std::int32_t node);
// The degree-of-freedom vector of pose.m_X[node].q (w = 0).
float4 GetBoneDoF(const Skeleton& skeleton, const SkeletonPose& pose, std::int32_t node);

void SetHumanBoneFromMuscles(const Human& human, const HumanPose& humanPose, SkeletonPose& pose, int bone);
// Bones 1-23 from the muscles (the hips untouched), then the present hands' fingers.
void SetSkeletonFromMuscles(const Human& human, const HumanPose& humanPose, SkeletonPose& pose);

// normalize(q ⊗ conj(m_PostQ)) and normalize(q ⊗ m_PostQ) with the human skeleton node's axes.
float4 ToAxesFrameRotation(const Human& human, std::int32_t node, const float4& q);
float4 FromAxesFrameRotation(const Human& human, std::int32_t node, const float4& q);
// Turns q so its axes-frame x axis points where the reference rotation points it.
void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& q, std::int32_t node);

// The axes of a node, or null when it has none or is absent (-1, a human
// bone the avatar does not map).
inline const Axes* NodeAxes(const Skeleton& skeleton, std::int32_t node)
{
    if (node < 0)
        return nullptr;
    const std::int32_t axes = skeleton.m_Node[node].m_AxesId;
    return axes < 0 ? nullptr : &skeleton.m_AxesArray[axes];
}

} // namespace Orvex
