#pragma once

// Entry of legacy animation: registers Motion, AnimationClip and Animation
// (whose class start installs the clip-changed hook and the animation
// manager in the player loop) and the script side's internal calls.

namespace Orvex
{
void StartLegacyAnimationModule();
void ShutdownLegacyAnimationModule();
// Records the classes (for programs that start the object model themselves).
void RegisterLegacyAnimationClasses();

} // namespace Orvex
