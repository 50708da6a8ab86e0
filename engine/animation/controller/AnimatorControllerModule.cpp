/*
 * Registers the controller, override controller and avatar classes with the object model, either
 * through the module start or by a direct call.
 */
#include "engine/animation/controller/AnimatorControllerModule.h"

#include "engine/animation/controller/AnimatorController.h"
#include "engine/animation/controller/AnimatorOverrideController.h"
#include "engine/animation/controller/Avatar.h"
#include "engine/core/object/ClassRegistry.h"

namespace Orvex
{
void RegisterAnimatorControllerClasses()
{
    RegisterClassWithCallbacks<RuntimeAnimatorController>();
    // The two classes that handle messages pass their InitializeClass, which registers the
    // handlers.
    RegisterClassWithCallbacks<AnimatorController>(&AnimatorController::InitializeClass);
    RegisterClassWithCallbacks<AnimatorOverrideController>(&AnimatorOverrideController::InitializeClass);
    RegisterClassWithCallbacks<Avatar>();
}

void StartAnimatorControllerModule()
{
    AddModuleClassRegistration(&RegisterAnimatorControllerClasses);
}

// Nothing to undo: the start function keeps no state here.
void ShutdownAnimatorControllerModule() {}

} // namespace Orvex
