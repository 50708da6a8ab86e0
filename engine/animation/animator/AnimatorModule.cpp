#include "engine/animation/animator/AnimatorModule.h"

#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/bindings/AnimatorInternalCalls.h"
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
    AddInternalCallTable(GetAnimatorInternalCalls());
}

void ShutdownAnimatorModule()
{
    RemoveInternalCallTable(GetAnimatorInternalCalls());
    RemoveModuleClassRegistration(&RegisterAnimatorClasses);
}

} // namespace Orvex
