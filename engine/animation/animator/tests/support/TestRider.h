#pragma once

// A small controller made in code for the animator's tests: two generic
// clips moving "Hips" along x over one second (Idle holds 0, Run goes from
// 0 to 2), states "Idle" -> "Run" when the bool "Run" is set, and the
// parameters "Speed" (float), "Run" (bool) and "Jump" (trigger).

namespace Orvex
{
class AnimationClip;
class AnimatorController;

namespace animation_test
{
AnimationClip& NewMoveClip(const char* name, float from, float to);
AnimatorController& NewRiderController(AnimationClip& idle, AnimationClip& run);

struct RiderController
{
    AnimationClip* idle;
    AnimationClip* run;
    AnimatorController* controller;
};
// The clips and the controller together; DestroyRiderController frees all three.
RiderController NewRiderController();
void DestroyRiderController(const RiderController& rider);

} // namespace animation_test
} // namespace Orvex
