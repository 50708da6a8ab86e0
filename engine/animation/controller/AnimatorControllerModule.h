#pragma once

// Entry of the controller assets: records RuntimeAnimatorController and
// AnimatorController.

namespace Orvex
{
void StartAnimatorControllerModule();
void ShutdownAnimatorControllerModule();
// Records the classes (for programs that start the object model themselves).
void RegisterAnimatorControllerClasses();

} // namespace Orvex
