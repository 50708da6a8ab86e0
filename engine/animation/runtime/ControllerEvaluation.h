#pragma once

// One animator frame of a controller: advance the state machines (with
// their triggers), sample the leaves of the current and next states into
// leaf slots, blend them per layer and the layers into the output values,
// root motion and human poses, then move the avatar root. Plain records of
// one animator only; nothing is allocated and no lock is taken, so many
// animators evaluate in parallel.

#include "engine/animation/runtime/RuntimeRecords.h"

namespace Orvex
{
void EvaluateStateMachines(const AvatarConstant& avatar, AnimatorFrameInput& input, AnimatorFrameOutput& output,
                           AnimatorRuntimeState& state, AnimatorScratch& scratch, const ControllerConstant* controller,
                           const AnimationSetCore& set);
void EvaluateLayers(const ControllerEvaluationBindings& bindings, AnimatorFrameInput& input,
                    AnimatorFrameOutput& output, AnimatorRuntimeState& state, AnimatorScratch& scratch,
                    ClipCacheSet& caches);
void AccumulateAvatarX(const AvatarConstant& avatar, const AnimatorFrameInput& input,
                       const AnimatorFrameOutput& output, AnimatorRuntimeState& state, AnimatorScratch& scratch);

// Clip curves sampled into values through one clip's bindings; the sampled
// mask tells which values the clip animates.
void GatherClipValues(const ValueArray& defaults, const float* samples, const AnimationSetClip& clip,
                      ValueArray& target, ValuePresenceMask& sampled);

} // namespace Orvex
