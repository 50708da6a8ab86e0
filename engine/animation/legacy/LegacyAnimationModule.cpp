/*
 * Connects legacy animation to the engine: start hands over the class registration callback, the
 * internal call table, the sampling hook and the renderer handlers, and shutdown takes these back
 * in reverse order. The binding caches are emptied elsewhere, by the cleanup callback registered
 * with Animation, so shutdown itself does not touch them.
 */
#include "engine/animation/legacy/LegacyAnimationModule.h"

#include "engine/animation/legacy/Animation.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/GenericValueBinding.h"
#include "engine/animation/legacy/RendererAnimationBindings.h"
#include "engine/animation/legacy/SampleAnimation.h"
#include "engine/animation/legacy/bindings/AnimationScriptObjects.h"
#include "engine/animation/legacy/internal/LegacyAnimationInternalCalls.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/SampleAnimationHook.h"

namespace Orvex
{
namespace
{
// Passed as Animation's cleanup callback, so the binding caches are dropped together with that
// class's own state.
void CleanupLegacyAnimation()
{
    Animation::CleanupClass();
    ClearBindingFieldCache();
    ClearFieldBindingLists();
}
} // namespace

void RegisterLegacyAnimationClasses()
{
    RegisterClassWithCallbacks<Animation>(&Animation::InitializeClass, nullptr, &CleanupLegacyAnimation);
    RegisterClassWithCallbacks<AnimationClip>(&AnimationClip::InitializeClass);
    RegisterClassWithCallbacks<Motion>();
}

void StartLegacyAnimationModule()
{
    AddModuleClassRegistration(&RegisterLegacyAnimationClasses);
    AddInternalCallTable(GetLegacyAnimationInternalCalls());
    InstallStateScriptObjectRelease();
    SetSampleAnimationHook(&SampleClipOnGameObject);
    RegisterRendererAnimationBindings();
}

void ShutdownLegacyAnimationModule()
{
    UnregisterRendererAnimationBindings();
    // Clears the hook only while it still points here, so a sampler installed later by other code
    // stays in place.
    if (GetSampleAnimationHook() == &SampleClipOnGameObject)
        SetSampleAnimationHook(nullptr);
    RemoveInternalCallTable(GetLegacyAnimationInternalCalls());
    RemoveModuleClassRegistration(&RegisterLegacyAnimationClasses);
}

} // namespace Orvex
