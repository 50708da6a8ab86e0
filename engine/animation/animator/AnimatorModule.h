#pragma once

// Entry of the animator: registers the Animator class, whose class start
// creates the animator manager and installs its player-loop steps.

namespace Orvex
{
void StartAnimatorModule();
void ShutdownAnimatorModule();
// Records the class (for programs that start the object model themselves).
void RegisterAnimatorClasses();

} // namespace Orvex
