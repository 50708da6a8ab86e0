#include "engine/animation/animator/AnimatorModule.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/object/ClassRegistry.h"

namespace Orvex
{
void RegisterAnimatorClasses()
{
    RegisterClassWithCallbacks<Animator>(&Animator::InitializeClass, nullptr, &Animator::CleanupClass);
}

void StartAnimatorModule()
{
    AddModuleClassRegistration(&RegisterAnimatorClasses);
}

void ShutdownAnimatorModule()
{
    RemoveModuleClassRegistration(&RegisterAnimatorClasses);
}

} // namespace Orvex
