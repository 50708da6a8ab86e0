/*
 * Plugs the animator into the engine's class registration, internal calls and clip sampling, and
 * unplugs them in reverse order at shutdown.
 */
#include "engine/animation/animator/AnimatorModule.h"

#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/bindings/AnimatorInternalCalls.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/SampleAnimation.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/bindings/SampleAnimationHook.h"

namespace Orvex
{
namespace
{
// A game object with an Animator samples through it (onto its avatar root).
void SampleAnimationThroughAnimator(GameObject& gameObject, Object& clip, float time)
{
    // The class check must precede the cast. When SampleAnimation returns false, as for a humanoid
    // clip without muscle data, the plain sampler takes over.
    Animator* animator = gameObject.QueryComponent<Animator>();
    if (animator && clip.IsDerivedFrom(kAnimationClipClassID) &&
        animator->SampleAnimation(static_cast<AnimationClip&>(clip), time))
        return;
    SampleClipOnGameObject(gameObject, clip, time);
}
} // namespace

void RegisterAnimatorClasses()
{
    RegisterClassWithCallbacks<Animator>(&Animator::InitializeClass, nullptr, &Animator::CleanupClass);
}

void StartAnimatorModule()
{
    AddModuleClassRegistration(&RegisterAnimatorClasses);
    AddInternalCallTable(GetAnimatorInternalCalls());
    SetSampleAnimationHook(&SampleAnimationThroughAnimator);
}

void ShutdownAnimatorModule()
{
    // A hook that someone else has set since stays in place; otherwise the plain sampler returns,
    // so clips can still be sampled without this module.
    if (GetSampleAnimationHook() == &SampleAnimationThroughAnimator)
        SetSampleAnimationHook(&SampleClipOnGameObject);
    RemoveInternalCallTable(GetAnimatorInternalCalls());
    RemoveModuleClassRegistration(&RegisterAnimatorClasses);
}

} // namespace Orvex
