#pragma once

#include "engine/base/math/Matrix4x4.h"
#include "engine/particles/ParticleBuffer.h"
#include "engine/particles/ParticleCollision.h"
#include "engine/particles/ParticleLifetimeModules.h"
#include "engine/particles/ParticleModules.h"
#include "engine/particles/ParticleSubEmitters.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class JobScheduler;

struct ParticleSystemSettings
{
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true;

    void Validate();
};

// The serialized part of a system: the settings at the top level, then each
// module as a field named after its type. Modules are checked right after
// their fields are read.
template <class System, class TransferFunction>
void TransferParticleSystemFields(System& ps, TransferFunction& transfer)
{
    ParticleSystemSettings& s = ps.GetSettings();
    transfer.Transfer(s.lengthInSec, "lengthInSec");
    transfer.Transfer(s.startDelay, "startDelay");
    transfer.Transfer(s.speed, "speed");
    transfer.Transfer(s.randomSeed, "randomSeed");
    transfer.Transfer(s.looping, "looping");
    transfer.Transfer(s.prewarm, "prewarm");
    transfer.Transfer(s.playOnAwake, "playOnAwake");
    transfer.Transfer(s.moveWithTransform, "moveWithTransform");
    s.Validate();
    transfer.Transfer(ps.initialModule, "InitialModule");
    ps.initialModule.CheckConsistency();
    transfer.Transfer(ps.shapeModule, "ShapeModule");
    ps.shapeModule.CheckConsistency();
    transfer.Transfer(ps.emissionModule, "EmissionModule");
    ps.emissionModule.CheckConsistency();
    transfer.Transfer(ps.sizeModule, "SizeModule");
    transfer.Transfer(ps.rotationModule, "RotationModule");
    transfer.Transfer(ps.colorModule, "ColorModule");
    transfer.Transfer(ps.uvModule, "UVModule");
    ps.uvModule.CheckConsistency();
    transfer.Transfer(ps.velocityModule, "VelocityModule");
    transfer.Transfer(ps.forceModule, "ForceModule");
    transfer.Transfer(ps.externalForcesModule, "ExternalForcesModule");
    transfer.Transfer(ps.clampVelocityModule, "ClampVelocityModule");
    ps.clampVelocityModule.CheckConsistency();
    transfer.Transfer(ps.sizeBySpeedModule, "SizeBySpeedModule");
    ps.sizeBySpeedModule.CheckConsistency();
    transfer.Transfer(ps.rotationBySpeedModule, "RotationBySpeedModule");
    ps.rotationBySpeedModule.CheckConsistency();
    transfer.Transfer(ps.colorBySpeedModule, "ColorBySpeedModule");
    ps.colorBySpeedModule.CheckConsistency();
    transfer.Transfer(ps.collisionModule, "CollisionModule");
    ps.collisionModule.CheckConsistency();
    transfer.Transfer(ps.subModule, "SubModule");
}

// What the simulation needs of the renderer that draws it; the owner copies it
// on the main thread, so the update job never reads the renderer.
struct ParticleRendererFacts
{
    bool present = false;
    bool inScene = false; // registered in the scene (has a scene handle)
    int32_t renderMode = 0;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
};

struct ParticleSystemRunState
{
    ParticleSystemRunState()
    {
        localToWorld.SetIdentity();
        worldToLocal.SetIdentity();
    }
    float accumulatedTime = 0.0f;
    float delayRemaining = 0.0f;
    bool playing = false;
    bool stopped = true;
    bool stopEmitting = false;
    int32_t loopCount = 0;
    Matrix4x4f localToWorld;
    Matrix4x4f worldToLocal;
    Vector3f emitterVelocity;
    Vector3f worldScale{1, 1, 1};
    Vector3f boundsMin;
    Vector3f boundsMax;
    float time = 0.0f;
    ParticleEmitState emitState;
    // Off-screen systems whose particles follow from time alone are dropped
    // and rebuilt when seen again.
    bool suspended = false;
    double suspendTime = 0.0;
    // Set after a load, by script edits of emission and on sub-emitters: the
    // system then never suspends.
    bool proceduralInvalid = false;
    ParticleRendererFacts renderer;

    // Per-frame data prepared on the main thread for the job.
    std::vector<Plane> collisionPlanes;
    std::vector<ForceZoneSnapshot> forceZones;
    std::vector<SubEmitterSnapshot> subEmitterSnapshots[kSubEmitterKinds];
    std::vector<SubEmitterRequest> requests;
    uint32_t requestCapacity = 0;
    bool deferSubEmitters = false;
    bool isSubEmitter = false;
    // World-collision ray budget of this frame and where the next rays start.
    int32_t raycastBudget = 0;
    uint32_t nextRaycastIndex = 0;
    int32_t lastCollisionQuality = 0;
    int32_t raycastSkipCountdown = 0;
    // Collision events of the frame, sorted by collider, for the scripts' messages.
    std::vector<ParticleCollisionEvent> collisionEvents;
};

// One particle effect: settings, the modules, the live particles and the
// run state. Playback runs on the main thread; the per-frame step of each
// listed system runs as one job that touches only that system.
class ParticleSimulation
{
public:
    ParticleSimulation();
    virtual ~ParticleSimulation();
    ParticleSimulation(const ParticleSimulation&) = delete;
    ParticleSimulation& operator=(const ParticleSimulation&) = delete;

    // Clamps settings and module values after a load or an edit.
    void CheckConsistency();

    static const char* GetTypeString() { return "ParticleSystem"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferParticleSystemFields(*this, transfer);
    }
    void AwakeFromLoad();

    void Play(bool allowPrewarm = true);
    void Stop();
    void Pause();
    // Without finishNow the bounds and the owner keep what they had.
    void Clear(bool finishNow = true);
    void Emit(int count);
    bool IsAlive() const;
    bool IsPaused() const { return !m_State.playing && !m_State.stopped; }
    bool IsPlaying() const { return m_State.playing; }
    // Fast-forwards by t seconds in fixed steps, then pauses.
    void Simulate(float t, bool restart);

    // Visibility of the drawing renderer: an invisible system that may suspend
    // drops its particles and leaves the update list; seen again, it is
    // fast-forwarded by the time it was away.
    void BecameVisible();
    void BecameInvisible();
    bool IsSuspended() const { return m_State.suspended; }
    // Whether the particles follow from time alone (no outside influence).
    bool SupportsProcedural() const;
    bool MaySuspend() const;
    // The longest chain of lifetimes through the sub-emitters, starting from a.
    float MaxSubEmitterLifetime(float a);
    void SetProceduralInvalid() { m_State.proceduralInvalid = true; }

    // The emitter's position and rotation (no scale) and its lossy scale.
    void SetTransform(const Matrix4x4f& localToWorld, const Vector3f& worldScale = Vector3f(1, 1, 1));
    void SetActive(bool active);
    // The renderer's facts of a system that has no owner to ask (tests, tools).
    void SetRendererFacts(const ParticleRendererFacts& facts) { m_State.renderer = facts; }
    bool IsActive() const { return m_Active; }

    // One frame of this system (what the job runs); public for tests and benchmarks.
    void PrepareUpdate(float dt);
    // With record, emission is recorded and the particles rebuilt in closed form
    // at the end (systems that pass MaySuspend only).
    void Update(float dt, bool fixedStep, bool record = false);
    static float GetStepDeltaTime(bool fixedStep, float dt);

    // Player-loop hooks over every listed system. The systems that cast rays
    // this frame are done when BeginUpdateAll returns; the others may still
    // run on the workers until SyncJobs.
    static void BeginUpdateAll(float dt, JobScheduler* jobs);
    static void SyncJobs();
    static void EndUpdateAll();
    static int GetUpdateListCount();
    static void SetFixedDeltaTime(float dt);
    // The quality level's particle ray budget per frame, shared by world-colliding systems.
    static void SetParticleRaycastBudget(int budget);
    // Seconds since the level loaded (the force zones' pulse clock).
    static void SetLevelTime(float t);
    // The engine's time, which times suspensions.
    static void SetEngineTime(double t);
    static double GetEngineTime();
    // Splits the frame's ray budget among the listed systems (main thread).
    static void DistributeRaycastBudget(int budget);

    // The resolved sub-emitter of a kind and slot (null when none); owners with
    // references resolve them in ResolveSubEmitters.
    void SetSubEmitter(int kind, int slot, ParticleSimulation* system) { m_SubEmitters[kind][slot] = system; }
    ParticleSimulation* GetSubEmitter(int kind, int slot) const { return m_SubEmitters[kind][slot]; }
    // Emits what a parent's request asks for (main thread).
    void EmitFromRequest(const SubEmitterRequest& request);

    ParticleSystemSettings& GetSettings() { return m_Settings; }
    const ParticleSystemSettings& GetSettings() const { return m_Settings; }
    ParticleSystemRunState& GetState() { return m_State; }
    const ParticleSystemRunState& GetState() const { return m_State; }
    const ParticleBuffer& GetParticles() const { return m_Particles; }
    ParticleBuffer& GetParticles() { return m_Particles; }
    uint32_t GetParticleCount() const { return m_Particles.GetParticleCount(); }

    // Render-time colour, size and sheet frame of particles [from, to) of
    // buffer (this system's own or a merged copy) into renderData at the same
    // indices.
    void UpdateModulesNonIncremental(const ParticleBuffer& buffer, ParticleRenderData& renderData, uint32_t from,
                                     uint32_t to) const;
    // Texture-sheet tiles across and down (1, 1 without a sheet).
    void GetUVTiles(int& tilesX, int& tilesY) const;

    InitialModule initialModule;
    ShapeModule shapeModule;
    EmissionModule emissionModule;
    SizeModule sizeModule;
    RotationModule rotationModule;
    ColorModule colorModule;
    UVModule uvModule;
    VelocityModule velocityModule;
    ForceModule forceModule;
    ExternalForcesModule externalForcesModule;
    ClampVelocityModule clampVelocityModule;
    SizeBySpeedModule sizeBySpeedModule;
    RotationBySpeedModule rotationBySpeedModule;
    ColorBySpeedModule colorBySpeedModule;
    CollisionModule collisionModule;
    SubModule subModule;

protected:
    // Called on the main thread before the emitter's matrices are read; an
    // owner with a transform refreshes them through SetTransform here.
    virtual void RefreshEmitterTransform() {}
    // Called on the main thread after the particles changed (frame update,
    // emission, clearing): an owner hands the new bounds on here.
    virtual void FinishUpdate() {}
    // Main thread, before the frame's job: refreshes the sub-emitter pointers.
    virtual void ResolveSubEmitters() {}
    // Main thread, after the jobs: delivers the frame's collision events.
    virtual void SendCollisionMessages() {}
    // Whether the owner's game object is active (systems without one always are).
    virtual bool IsOwnerActive() const { return true; }
    // Main thread: copies what the simulation needs of its renderer into the
    // run state. Systems without an owner keep what SetRendererFacts gave.
    virtual void RefreshRendererFacts() {}
    // The instance ID messages about this system name as their context.
    virtual int GetContextInstanceID() const { return 0; }

private:
    static int UpdateJob(void* system);
    void AddToUpdateList();
    void RemoveFromUpdateList();
    void Restart();
    void UpdateLoop(float step, bool record);
    void RecordEmission(float time, float step, int rateCount, int count);
    void ReplayEmissionEvents();
    void AdvanceTime(float step);
    void UpdateParticles(uint32_t from, float step);
    void Integrate(uint32_t from, float step);
    void EmitParticles(float t, float step, int rateCount, int count, int remaining);
    void StartParticles(uint32_t first, float step, float t, int rateCount, int remaining);
    void UpdateModulesIncremental(uint32_t from, uint32_t to, float step);
    void UpdateModulesPostSimulation(uint32_t from, float step);
    void UpdateBirthSubEmitters(uint32_t from, uint32_t to, float step);
    void TriggerSubEmitter(ParticleEmitState& pair, const SubEmitterSnapshot& snapshot, int kind, int slot, uint32_t i,
                           float t0, float window, float duration);
    void TakeSubEmitterSnapshots();
    void PerformRequests();
    void FreeFrameData();
    void StartParticlesWith(uint32_t first, float step, float t, int rateCount, int remaining,
                            const ParticleEmitState& emit, const Vector3f& emitterVelocity, const Matrix4x4f& frame);
    void KillParticle(uint32_t i);
    void UpdateBounds();
    void AddStretchedTails(Vector3f& lo, Vector3f& hi) const;
    void ProceduralBounds(Vector3f& lo, Vector3f& hi) const;
    void Suspend();
    float MaxSubEmitterLifetimeWithin(float a, std::vector<const ParticleSimulation*>& chain);
    void EnsurePlaying();
    bool ComputePrewarmStart(float t, float& simulateTime);
    void RunSynchronously(float t, bool record);

    Matrix4x4f m_Transform;
    Vector3f m_TransformScale{1, 1, 1};

    ParticleBuffer m_Particles;
    std::vector<EmissionEvent> m_EmissionEvents;
    ParticleSystemSettings m_Settings;
    ParticleSystemRunState m_State;
    float m_JobDeltaTime = 1.0f;
    int m_UpdateListIndex = -1;
    bool m_Active = true;
    ParticleSimulation* m_SubEmitters[kSubEmitterKinds][2] = {
        {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}};
};

} // namespace Orvex
