#pragma once

// A small controller made in code for the animator's tests: two generic
// clips moving "Hips" along x over one second (Idle holds 0, Run goes from
// 0 to 2), states "Idle" -> "Run" when the bool "Run" is set, and the
// parameters "Speed" (float), "Run" (bool) and "Jump" (trigger).

#include <cstdint>

namespace Orvex
{
class AnimationClip;
class AnimatorController;
class Avatar;

namespace animation_test
{
AnimationClip& NewMoveClip(const char* name, float from, float to);
// layerCount layers, each running its own copy of the machine (IK pass on, the default).
AnimatorController& NewRiderController(AnimationClip& idle, AnimationClip& run, std::uint32_t layerCount = 1);

struct RiderController
{
    AnimationClip* idle;
    AnimationClip* run;
    AnimatorController* controller;
};
// The clips and the controller together; DestroyRiderController frees all three.
RiderController NewRiderController();
void DestroyRiderController(const RiderController& rider);

// A humanoid run cycle of one second: the body moves speed metres a second
// along x at height 1 and the upper legs swing front and back by swing
// (muscle units) in opposite phase.
AnimationClip& NewRunCycleClip(const char* name, float speed, float swing);
// An avatar asset over the 60-node test humanoid (TestAvatarNodes gives its
// node names and rest pose, to build a matching hierarchy).
Avatar& NewTestAvatarAsset(const char* name = "Rider");

// The same controller over humanoid clips: "Idle" stands, "Run" runs at 2 m/s.
RiderController NewHumanoidRiderController();

} // namespace animation_test
} // namespace Orvex
