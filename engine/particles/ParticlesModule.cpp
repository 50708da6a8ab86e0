/*
 * Connects the particle code to the engine through registration calls and hook pointers, which the
 * start sets and the shutdown takes back. In a frame the begin step passes time and quality values
 * to ParticleSimulation and starts its update. The end step then runs the legacy emitters, joins
 * the simulation and updates the trails. A level load runs both steps back to back.
 */
#include "engine/particles/ParticlesModule.h"

#include "engine/base/JobScheduler.h"
#include "engine/core/hooks/CallbackArrays.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/gfx/ParticleServices.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/particles/internal/ParticlesInternalCalls.h"
#include "engine/particles/legacy/LegacyParticles.h"
#include "engine/particles/legacy/ParticleRenderer.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/TimeManager.h"
#include "engine/serialize/streaming/StreamingHost.h"

namespace Orvex
{
namespace
{
void BeginUpdateStep()
{
    const TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return;
    // These values are set before BeginUpdateAll, so the update it starts already works with this
    // frame's times and raycast budget.
    ParticleSimulation::SetFixedDeltaTime(time->GetFixedDeltaTime());
    ParticleSimulation::SetLevelTime(static_cast<float>(time->GetTimeSinceLevelLoad()));
    ParticleSimulation::SetEngineTime(time->GetCurTime());
    if (const QualitySettings* quality = GetQualitySettings())
        ParticleSimulation::SetParticleRaycastBudget(quality->GetCurrent().particleRaycastBudget);
    ParticleSimulation::BeginUpdateAll(time->GetDeltaTime(), GetJobScheduler());
}

void EndUpdateStep()
{
    // The emitters run before EndUpdateAll, so jobs from the begin step may still be working
    // during this call.
    if (const TimeManager* time = GetTimeManager())
        ParticleEmitter::UpdateAll(time->GetDeltaTime());
    // Needs no time manager: an update that was begun is joined in any case.
    ParticleSimulation::EndUpdateAll();
    // Trails take the absolute time, not a delta, because they compare it with the time stored for
    // each point.
    if (const TimeManager* time = GetTimeManager())
        TrailRenderer::UpdateAll(static_cast<float>(time->GetCurTime()));
}

// The new scene's systems and emitters take their first step with the load.
void UpdateAfterLevelLoad()
{
    BeginUpdateStep();
    EndUpdateStep();
}

// Static storage, since SetParticleServices is given its address and not a temporary.
const ParticleServices kParticleServices{&ParticleSystemRenderer::RenderMultiple};
} // namespace

void RegisterParticlesClasses()
{
    RegisterClassWithCallbacks<ParticleSystem>(&ParticleSystem::InitializeClass);
    RegisterClassWithCallbacks<ParticleSystemRenderer>(&ParticleSystemRenderer::InitializeClass);
    RegisterClassWithCallbacks<TrailRenderer>(&TrailRenderer::InitializeClass);
    RegisterClassWithCallbacks<EllipsoidParticleEmitter>();
    RegisterClassWithCallbacks<ParticleAnimator>();
    RegisterClassWithCallbacks<ParticleRenderer>();
}

void StartParticlesModule()
{
    // Hands over the function; the classes are not registered at this point.
    AddModuleClassRegistration(&RegisterParticlesClasses);
    AddInternalCallTable(GetParticlesInternalCalls());
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.particleSystemsBeginUpdate = &BeginUpdateStep;
    hooks.particleSystemsEndUpdate = &EndUpdateStep;
    GetStreamingHostHooks().updateParticles = &UpdateAfterLevelLoad;
    SetParticleServices(&kParticleServices);
    // The legacy particles' generators start again with every scene.
    GetGlobalCallbackArrays()[kCallbackAfterLevelLoaded].Register(&ParticleEmitter::ReseedGenerators);
}

void ShutdownParticlesModule()
{
    // Joins running jobs first, before the hooks and tables are taken away.
    ParticleSimulation::SyncJobs();
    RemoveInternalCallTable(GetParticlesInternalCalls());
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.particleSystemsBeginUpdate = nullptr;
    hooks.particleSystemsEndUpdate = nullptr;
    GetStreamingHostHooks().updateParticles = nullptr;
    SetParticleServices(nullptr);
    GetGlobalCallbackArrays()[kCallbackAfterLevelLoaded].Unregister(&ParticleEmitter::ReseedGenerators);
}

} // namespace Orvex
