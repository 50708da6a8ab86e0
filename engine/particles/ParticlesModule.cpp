#include "engine/particles/ParticlesModule.h"

#include "engine/base/JobScheduler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/TimeManager.h"

namespace Orvex
{
namespace
{
void BeginUpdateStep()
{
    const TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return;
    ParticleSystem::SetFixedDeltaTime(time->GetFixedDeltaTime());
    ParticleSystem::BeginUpdateAll(time->GetDeltaTime(), GetJobScheduler());
}

void EndUpdateStep()
{
    ParticleSystem::EndUpdateAll();
}
} // namespace

void StartParticlesModule()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.particleSystemsBeginUpdate = &BeginUpdateStep;
    hooks.particleSystemsEndUpdate = &EndUpdateStep;
}

void ShutdownParticlesModule()
{
    ParticleSystem::SyncJobs();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.particleSystemsBeginUpdate = nullptr;
    hooks.particleSystemsEndUpdate = nullptr;
}

} // namespace Orvex
