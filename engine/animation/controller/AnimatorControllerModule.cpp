#include "engine/animation/controller/AnimatorControllerModule.h"

#include "engine/animation/controller/AnimatorController.h"
#include "engine/core/object/ClassRegistry.h"

namespace Orvex
{
void RegisterAnimatorControllerClasses()
{
    RegisterClassWithCallbacks<RuntimeAnimatorController>();
    RegisterClassWithCallbacks<AnimatorController>();
}

void StartAnimatorControllerModule()
{
    AddModuleClassRegistration(&RegisterAnimatorControllerClasses);
}

void ShutdownAnimatorControllerModule() {}

} // namespace Orvex
