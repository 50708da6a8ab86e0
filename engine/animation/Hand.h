#pragma once

// The hand: its bone-index record, its pose record and the conversion of
// finger values into finger bone rotations.

#include "engine/animation/AvatarConstant.h"
#include "engine/animation/HumanPose.h"

namespace Orvex
{
// All 15 bone indices -1.
void ConstructHand(Hand& hand);
// Grab transform identity; finger values and the four floats 0.
void ConstructHandPose(HandPose& pose);
// The 20 finger values only.
void CopyFingerValues(const HandPose& source, HandPose& destination);
// Rotations of the hand's present finger bones from the pose's finger values.
void SetFingersFromMuscles(const Hand& hand, const Skeleton& humanSkeleton, const HandPose& handPose,
                           SkeletonPose& pose);

} // namespace Orvex
