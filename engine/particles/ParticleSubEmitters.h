#pragma once

// Sub-emitters: other systems that emit from this system's particles when
// they are born (while they live), collide and die. The update job reads
// per-frame snapshots of their emission settings and records requests that
// the main thread performs after the jobs have joined.

#include "engine/core/object/PPtr.h"
#include "engine/particles/ParticleModules.h"

#include <cstdint>

namespace Orvex
{
class ParticleSystem;
class ParticleSimulation;

enum SubEmitterKind : int32_t
{
    kSubEmitterBirth = 0,
    kSubEmitterCollision = 1,
    kSubEmitterDeath = 2,
    kSubEmitterKinds = 3,
};

class SubModule : public ParticleSystemModule
{
public:
    SubModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "SubModule"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(subEmitters[0][0], "subEmitterBirth");
        transfer.Transfer(subEmitters[0][1], "subEmitterBirth1");
        transfer.Transfer(subEmitters[1][0], "subEmitterCollision");
        transfer.Transfer(subEmitters[1][1], "subEmitterCollision1");
        transfer.Transfer(subEmitters[2][0], "subEmitterDeath");
        transfer.Transfer(subEmitters[2][1], "subEmitterDeath1");
    }

    // [kind][slot]: birth, collision, death; two of each.
    PPtr<ParticleSystem> subEmitters[kSubEmitterKinds][2];
};

// What the parent's job needs of one sub-emitter for a frame.
struct SubEmitterSnapshot
{
    EmissionModule emission;
    float startDelay = 0.0f;
    float duration = 0.0f; // the largest float for a looping sub-emitter
    ParticleSimulation* system = nullptr;
};

// One emission into a sub-emitter, recorded by the job.
struct SubEmitterRequest
{
    ParticleEmitState emit;
    Vector3f position; // world space
    Vector3f velocity; // world space
    int32_t kind = 0;
    int32_t slot = 0;
    int32_t count = 0;
    int32_t rateCount = 0;
    float step = 0.0f;
    float time = 0.0f;
    float age = 0.0f;
};

} // namespace Orvex
