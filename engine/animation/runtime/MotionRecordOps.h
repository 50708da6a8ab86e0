#pragma once

// Root-motion records of leaves, layers and the output: reset, copy, blend
// and layer, each on the parts the avatar uses (root-motion bone, human,
// body mask).

#include "engine/animation/HumanPose.h"
#include "engine/animation/RuntimeMemory.h"

namespace Orvex
{
void ResetMotionRecord(MotionRecord& motion);
void CopyMotionRecord(MotionRecord& destination, const MotionRecord& source, int rootMotion, int human,
                      const HumanPoseMask& mask);
void BlendMotionRecords(MotionRecord& out, const MotionRecord* const* motions, const float* weights, int count,
                        int rootMotion, int human, const HumanPoseMask& mask);
void AddMotionRecord(MotionRecord& a, const MotionRecord& b, float weight, int rootMotion, int human,
                     const HumanPoseMask& mask);
void LerpMotionRecord(MotionRecord& a, const MotionRecord& b, float weight, int rootMotion, int human,
                      const HumanPoseMask& mask);

} // namespace Orvex
