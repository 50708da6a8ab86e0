#pragma once

// Clip time from a state's normalized time, the root-motion channels of a
// clip, the generic root motion one clip contributes across a frame, and
// the humanoid clip: the human pose relative to the clip's motion frame,
// the frame's motion and its mirror image.

#include "engine/animation/HumanPose.h"
#include "engine/animation/RuntimeMemory.h"
#include "engine/animation/runtime/AnimationSet.h"

namespace Orvex
{
struct ClipMotionParams
{
    float currentTime = 0.0f;  // normalized
    float previousTime = 0.0f; // normalized
    int targetIndex = 0;       // 0 motion, 1 body, 2-5 goals
    float targetTime = 1.0f;
    bool reverse = false;
    bool mirror = false;
    float cycleOffset = 0.0f;
};

// Seconds into the clip at normalized time n; position receives the
// normalized position after looping and reversing.
float ComputeClipTime(float n, float start, float stop, float cycleOffset, bool loop, bool reverse, float& position);
float ComputeClipTime(const ClipConstant& clip, const ClipMotionParams& params, float n, float& position);

xform SampleMotionX(const ClipConstant& clip, ClipSampleCache& cache, float time);
xform SampleRootX(const ClipConstant& clip, ClipSampleCache& cache, float time);
xform SampleGoalX(const ClipConstant& clip, ClipSampleCache& cache, float time, int goal);
bool HasMotionCurves(const ClipConstant& clip);
// a ∘ b⁻¹
xform XformMulInv(const xform& a, const xform& b);

void EvaluateGenericRootMotion(const ClipConstant& clip, const ClipMotionParams& params, MotionRecord& motion,
                               ClipSampleCache& cache);
void SamplePreviousHumanFrame(const ClipConstant& clip, const ClipMotionParams& params, MotionRecord& motion,
                              ClipSampleCache& cache);

void HumanPoseFromClipValues(const ClipConstant& clip, const float* values, HumanPose& pose);
void HumanPoseFromClipStartValues(const ClipConstant& clip, HumanPose& pose);
// values: every curve of the clip sampled at the current clip time.
void EvaluateHumanClip(const ClipConstant& clip, const ClipMotionParams& params, const float* values,
                       MotionRecord& motion, HumanPose& pose, ClipSampleCache& cache);

} // namespace Orvex
