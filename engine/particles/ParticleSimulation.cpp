/*
 * Steps particle systems through a frame. BeginUpdateAll prepares the listed systems on the
 * calling thread and steps them on workers or inline; SyncJobs waits for the workers; EndUpdateAll
 * performs the deferred sub-emitter requests and drops finished systems. Inside a system, Update
 * cuts the frame into steps, and each step ages and moves the old particles before new ones are
 * emitted. The systems share one update list, which also holds the clocks, the ray budget and the
 * pending job group. Between the two frame calls, a system's state may be touched only after
 * SyncJobs. Simulate runs the same steps synchronously, for prewarming and seeking.
 */
#include "engine/particles/ParticleSimulation.h"

#include "engine/base/JobScheduler.h"
#include "engine/base/Log.h"
#include "engine/base/math/Matrix3x3.h"
#include "engine/base/math/Orientation.h"
#include "engine/base/math/WindZones.h"
#include "engine/particles/ParticleGeometry.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace Orvex
{
namespace
{
// BeginUpdateAll skips shorter frames, and PrepareUpdate does not divide a movement by them.
constexpr float kFrameThreshold = 1e-4f;
constexpr float kStepThreshold = 1e-5f;
// Longest step of a variable-rate update; GetStepDeltaTime splits longer frames.
constexpr float kMaxStep = 0.03f;
// The step given to modules that run on a newborn particle: they fill in its velocities while
// hardly any time passes.
constexpr float kTinyStep = 1.1920930376e-07f;
// Requests one system may queue per frame; TriggerSubEmitter drops those beyond it.
constexpr uint32_t kMaxSubEmitterRequests = 1024;
// Death and collision sub-emitters emit over this window at the start of their cycle.
constexpr float kTriggerWindow = 1e-4f;

// Main-thread bookkeeping of the systems that need updating this frame.
struct UpdateList
{
    // Not owned. A system's m_UpdateListIndex is its place in this vector, so the two must change
    // together.
    std::vector<ParticleSimulation*> systems;
    JobScheduler* jobs = nullptr;
    // The group SyncJobs still has to wait for, or -1 for none.
    int group = -1;
    bool jobsPending = false;
    float frameDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    int raycastBudget = 4;
    float levelTime = 0.0f;
    double engineTime = 0.0;
    // What one system's update took lately, when the frame ran on the calling thread.
    uint64_t inlineNsPerSystem = 0;
    // Whether the last frame went to workers, and below it the scheduler it was given. Only if
    // both match is that scheduler's own cost estimate used for the next frame.
    bool handedOver = false;
    JobScheduler* lastJobs = nullptr;
};

UpdateList& List()
{
    static UpdateList list;
    return list;
}
} // namespace

void ParticleSystemSettings::Validate()
{
    // NaN is tested first because std::clamp and std::max would hand it through. The lower limit
    // of 0.1 matters elsewhere: the length is used as a divisor and as the modulus of fmod.
    lengthInSec = std::isnan(lengthInSec) ? 0.1f : std::clamp(lengthInSec, 0.1f, 100000.0f);
    startDelay = std::isnan(startDelay) ? 0.0f : std::max(startDelay, 0.0f);
    speed = std::isnan(speed) ? 0.0f : std::max(speed, 0.0f);
}

ParticleSimulation::ParticleSimulation()
{
    m_Transform.SetIdentity();
}

ParticleSimulation::~ParticleSimulation()
{
    // A listed system may still have a job in flight; never leave a dangling entry.
    if (m_UpdateListIndex >= 0)
    {
        SyncJobs();
        RemoveFromUpdateList();
    }
}

void ParticleSimulation::CheckConsistency()
{
    m_Settings.Validate();
    initialModule.CheckConsistency();
    shapeModule.CheckConsistency();
    emissionModule.CheckConsistency();
    uvModule.CheckConsistency();
    clampVelocityModule.CheckConsistency();
    sizeBySpeedModule.CheckConsistency();
    rotationBySpeedModule.CheckConsistency();
    colorBySpeedModule.CheckConsistency();
    collisionModule.CheckConsistency();
}

void ParticleSimulation::AwakeFromLoad()
{
    CheckConsistency();
    initialModule.ResetSeed(m_Settings);
    shapeModule.ResetSeed(m_Settings);
    if (!m_Active)
        return;
    RefreshEmitterTransform();
    // Set before the first update, because PrepareUpdate measures the emitter's velocity from the
    // position stored here.
    m_State.localToWorld = m_Transform;
    Matrix4x4f::InvertAffine(m_Transform, m_State.worldToLocal);
    m_State.proceduralInvalid = false;
    if (m_Settings.playOnAwake)
        Play(true);
    if (m_Particles.GetParticleCount() > 0 || m_State.playing)
        AddToUpdateList();
}

void ParticleSimulation::SetTransform(const Matrix4x4f& localToWorld, const Vector3f& worldScale)
{
    m_Transform = localToWorld;
    m_TransformScale = worldScale;
}

void ParticleSimulation::SetActive(bool active)
{
    if (m_Active && !active)
    {
        SyncJobs();
        // Both flags go up before Clear, which resets playing only when stopEmitting is set.
        m_State.stopped = true;
        m_State.stopEmitting = true;
        Clear();
        RemoveFromUpdateList();
    }
    m_Active = active;
}

void ParticleSimulation::AddToUpdateList()
{
    if (m_UpdateListIndex >= 0)
        return;
    UpdateList& list = List();
    m_UpdateListIndex = static_cast<int>(list.systems.size());
    list.systems.push_back(this);
}

// Constant-time removal: the last entry fills the gap, so the order of the list is not kept, and a
// loop that removes must look at the same index again.
void ParticleSimulation::RemoveFromUpdateList()
{
    if (m_UpdateListIndex < 0)
        return;
    UpdateList& list = List();
    ParticleSimulation* last = list.systems.back();
    list.systems[m_UpdateListIndex] = last;
    last->m_UpdateListIndex = m_UpdateListIndex;
    list.systems.pop_back();
    // Written last: if this system is itself the last entry, the line that renumbers the moved one
    // has just stored the old index here.
    m_UpdateListIndex = -1;
}

int ParticleSimulation::GetUpdateListCount()
{
    return static_cast<int>(List().systems.size());
}

void ParticleSimulation::SetFixedDeltaTime(float dt)
{
    List().fixedDeltaTime = dt;
}

void ParticleSimulation::SetParticleRaycastBudget(int budget)
{
    List().raycastBudget = budget;
}

void ParticleSimulation::SetLevelTime(float t)
{
    List().levelTime = t;
}

void ParticleSimulation::SetEngineTime(double t)
{
    List().engineTime = t;
}

double ParticleSimulation::GetEngineTime()
{
    return List().engineTime;
}

// Hands out this frame's ray casts. Quality 0 gets one ray per particle outside the budget; higher
// values share the budget, and quality 2 does so only on the frames its countdown lets through. A
// system without world collision ends with 0.
void ParticleSimulation::DistributeRaycastBudget(int budget)
{
    std::vector<ParticleSimulation*> shared;
    for (ParticleSimulation* ps : List().systems)
    {
        ParticleSystemRunState& s = ps->m_State;
        const CollisionModule& c = ps->collisionModule;
        if (c.quality != s.lastCollisionQuality)
        {
            s.raycastSkipCountdown = c.quality == 2 ? 4 : 0;
            s.lastCollisionQuality = c.quality;
        }
        s.raycastBudget = 0;
        const bool needsRays = ps->IsOwnerActive() && c.enabled && c.type == 1;
        if (!needsRays)
            continue;
        if (s.raycastSkipCountdown > 0)
        {
            // Low quality: rays on every fifth frame only, the cache answers the others.
            --s.raycastSkipCountdown;
            continue;
        }
        if (c.quality == 2)
            s.raycastSkipCountdown = 4;
        if (c.quality >= 1)
            shared.push_back(ps);
        else
            s.raycastBudget = static_cast<int32_t>(ps->GetParticleCount());
    }
    if (shared.empty())
        return;
    int remaining = std::max(budget, 0);
    // First an even share, then the leftovers in list order. With a budget of 100 and systems of
    // 10 and 200 particles, the share is 50: they take 10 and 50, and the second pass gives the
    // remaining 40 to the larger, which ends at 90.
    const int share = remaining / static_cast<int>(shared.size());
    for (ParticleSimulation* ps : shared)
    {
        const int amount = std::min(share, static_cast<int>(ps->GetParticleCount()));
        ps->m_State.raycastBudget = amount;
        remaining = std::max(0, remaining - amount);
    }
    for (ParticleSimulation* ps : shared)
    {
        const int extra = std::min(static_cast<int>(ps->GetParticleCount()) - ps->m_State.raycastBudget, remaining);
        ps->m_State.raycastBudget += extra;
        remaining -= extra;
    }
}

void ParticleSimulation::Restart()
{
    m_State.time = 0.0f;
    m_State.loopCount = 0;
    m_State.accumulatedTime = 0.0f;
    m_State.emitState = ParticleEmitState();
    m_State.proceduralInvalid = false;
    // With prewarm set, delayRemaining keeps the value it had.
    if (!m_Settings.prewarm)
        m_State.delayRemaining = m_Settings.startDelay;
}

void ParticleSimulation::Play(bool allowPrewarm)
{
    SyncJobs();
    if (!m_Active)
        return;
    // A paused system has stopped cleared, so it goes on from where it was instead of restarting.
    if (m_State.stopped)
    {
        Restart();
        // Simulate calls Play(false) in its turn; the false keeps the two from calling each other
        // without end. It returns with playing off, which is why playing is set only after this.
        if (m_Settings.prewarm && allowPrewarm && m_Settings.looping)
            Simulate(0.0f, true);
    }
    m_State.playing = true;
    m_State.stopEmitting = false;
    // A sleeping system stays asleep and starts its sleep anew, instead of joining the update
    // list.
    if (m_State.suspended && MaySuspend())
        Suspend();
    else
        AddToUpdateList();
}

// Ends emission only. Living particles go on being updated, and EndUpdateAll takes the system off
// the list once the last has died.
void ParticleSimulation::Stop()
{
    SyncJobs();
    m_State.stopped = true;
    m_State.stopEmitting = true;
}

void ParticleSimulation::Pause()
{
    SyncJobs();
    m_State.playing = false;
    // Not stopped, merely not playing: this is what lets the next Play continue without a Restart.
    m_State.stopped = false;
    RemoveFromUpdateList();
    FinishUpdate();
}

void ParticleSimulation::Clear(bool finishNow)
{
    SyncJobs();
    m_Particles.Resize(0);
    m_EmissionEvents.clear();
    // With no particles and no emission to come there is nothing left to update. A system that
    // still emits stays on the list and fills up again.
    if (m_State.stopEmitting)
    {
        m_State.playing = false;
        RemoveFromUpdateList();
    }
    if (!finishNow)
        return;
    RefreshRendererFacts();
    UpdateBounds();
    FinishUpdate();
}

bool ParticleSimulation::IsAlive() const
{
    SyncJobs();
    return m_State.playing || !m_State.stopped || m_Particles.GetParticleCount() > 0;
}

// Keeps a system updating for the particles it is given from outside: its own timed emission is
// off, and EndUpdateAll retires it when they are gone.
void ParticleSimulation::EnsurePlaying()
{
    if (!m_Active)
        return;
    m_State.playing = true;
    m_State.stopEmitting = true;
    AddToUpdateList();
}

void ParticleSimulation::Emit(int count)
{
    SyncJobs();
    if (count <= 0)
        return;
    EnsurePlaying();
    RefreshEmitterTransform();
    // The state is moved to the current transform for this call and put back afterwards. Otherwise
    // the next PrepareUpdate would measure the emitter's movement from here and not from the last
    // frame, and get too small a velocity.
    const Matrix4x4f savedL2W = m_State.localToWorld, savedW2L = m_State.worldToLocal;
    const Vector3f savedScale = m_State.worldScale;
    m_State.localToWorld = m_Transform;
    Matrix4x4f::InvertAffine(m_Transform, m_State.worldToLocal);
    m_State.worldScale = m_TransformScale;
    // A step of 0 starts all the particles at this very moment: the spreading over a step in
    // StartParticlesWith comes to nothing.
    EmitParticles(m_State.time, 0.0f, count, count, 0);
    m_State.localToWorld = savedL2W;
    m_State.worldToLocal = savedW2L;
    m_State.worldScale = savedScale;
    RefreshRendererFacts();
    UpdateBounds();
    FinishUpdate();
}

// Finds where to begin so that only the last span of time needs stepping; anything born earlier
// would be dead by t. Sets the cycle time and the emission remainder as they would stand there,
// and returns in simulateTime how long to run. False means there is nothing to simulate, or that
// the numbers are too large to step.
bool ParticleSimulation::ComputePrewarmStart(float t, float& simulateTime)
{
    const float h = List().fixedDeltaTime;
    const float L = initialModule.startLifetime.GetUpperBound();
    const float length = m_Settings.lengthInSec;
    // A one-shot system is over once its last particle has died: with a length of 5 and a lifetime
    // of 2, nothing is left at t = 8.
    if (!m_Settings.looping && L + length < t)
        return false;
    float span = L;
    if (subModule.enabled)
        span = std::max(span, MaxSubEmitterLifetime(L));
    // The part of t that is no whole step is added to the simulated time and taken from start, so
    // the two still sum to t.
    const float m = std::fmod(t, h);
    float simulate = span + m;
    float start = t - span - m;
    float a;
    float sign;
    if (m_Settings.prewarm)
    {
        sign = start < 0.0f ? -1.0f : 1.0f;
        a = start < 0.0f ? -start : start;
        // Wraps a start before zero into the cycle. For t = 0, a span of 5 and a length of 2,
        // start goes from -5 to 1, and 5 s of stepping end at 6, a whole number of cycles, which
        // is phase 0.
        while (start < 0.0f)
            start += length;
    }
    else
    {
        simulate = std::min(simulate, t);
        start = a = std::max(0.0f, start);
        sign = 1.0f;
    }
    m_State.time = std::fmod(start, length);
    const float end = a + start;
    // If adding a step no longer changes the float, the loop below would never end.
    if (start + h <= start || end + h <= end)
    {
        ErrorStringObject("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely "
                          "a too large value.",
                          GetContextInstanceID());
        return false;
    }
    ParticleEmitState pair;
    // Runs the emission counts alone, without particles, just to learn the fraction left over at
    // the starting point.
    for (float c = start; c + 1e-4f < end; c += h)
        emissionModule.ComputeEmitCount(pair, Vector3f(0, 0, 0), std::fmod(c, length), std::fmod(c + h, length), h,
                                        length);
    // For a start before zero the loop covered the time leading back from zero, so the remainder
    // is taken from the other side.
    m_State.emitState.emitFraction = (sign > 0.0f ? pair.emitFraction : 1.0f - pair.emitFraction) + 1e-4f;
    simulateTime = simulate;
    return true;
}

// One complete update outside the frame cycle. With record set, emission is noted as events and
// the particles are built from them at the end.
void ParticleSimulation::RunSynchronously(float t, bool record)
{
    PrepareUpdate(t);
    // Must follow PrepareUpdate, which turns deferral on: no EndUpdateAll comes after this run to
    // perform queued requests.
    m_State.deferSubEmitters = false; // emit straight into the sub-emitters
    // The frame's budget was not handed out for this run, so there is a ray for as many particles
    // as the system may hold.
    if (collisionModule.enabled && collisionModule.type == 1)
        m_State.raycastBudget = static_cast<int32_t>(std::max(initialModule.maxNumParticles, 0));
    Update(t, true, record);
    FreeFrameData();
}

// With restart, rebuilds the system as it would be t seconds after its start; without it, runs t
// seconds on from the present state. Either way it ends paused and off the update list, and a
// caller that wants it to run calls Play.
void ParticleSimulation::Simulate(float t, bool restart)
{
    SyncJobs();
    if (restart)
    {
        // Reseeding first makes a system with a fixed seed give the same particles for the same t.
        initialModule.ResetSeed(m_Settings);
        shapeModule.ResetSeed(m_Settings);
        m_State.stopped = true;
        m_State.stopEmitting = true;
        Clear();
        Play(false);
        // The start delay uses up simulated time first: t = 3 with a delay of 1 leaves 2 s to
        // simulate, while t = 0.4 leaves 0 s and a delay of 0.6.
        if (m_State.delayRemaining > 0.0f)
        {
            if (m_State.delayRemaining > t)
            {
                m_State.delayRemaining -= t;
                t = 0.0f;
            }
            else
            {
                t -= m_State.delayRemaining;
                m_State.delayRemaining = 0.0f;
            }
        }
        float simulateTime = 0.0f;
        if (!ComputePrewarmStart(t, simulateTime))
        {
            m_State.stopped = true;
            m_State.stopEmitting = true;
            Clear();
            return;
        }
        RunSynchronously(simulateTime, MaySuspend());
    }
    else
    {
        m_State.playing = true;
        RunSynchronously(t, false);
    }
    m_State.playing = false;
    m_State.stopped = false;
    RemoveFromUpdateList();
    FinishUpdate();
}

float ParticleSimulation::MaxSubEmitterLifetime(float a)
{
    std::vector<const ParticleSimulation*> chain{this};
    return MaxSubEmitterLifetimeWithin(a, chain);
}

// Longest time from a parent's birth to the death of a last descendant, with a as the time already
// used up. A parent of 5 s with a child of 2 s and a grandchild of 1 s gives 8. Returns 0 if there
// are no sub-emitters.
float ParticleSimulation::MaxSubEmitterLifetimeWithin(float a, std::vector<const ParticleSimulation*>& chain)
{
    ResolveSubEmitters();
    float result = 0.0f;
    for (const auto& kind : m_SubEmitters)
        for (ParticleSimulation* sub : kind)
        {
            // A system that emits into one of its own emitters would never end.
            if (sub == nullptr || std::find(chain.begin(), chain.end(), sub) != chain.end())
                continue;
            const float b = a + sub->initialModule.startLifetime.GetUpperBound();
            chain.push_back(sub);
            result = std::max({result, b, sub->MaxSubEmitterLifetimeWithin(b, chain)});
            // Only the current path is barred, so a system reached again through another branch is
            // still counted.
            chain.pop_back();
        }
    return result;
}

float ParticleSimulation::GetStepDeltaTime(bool fixedStep, float dt)
{
    if (fixedStep)
        return List().fixedDeltaTime;
    if (dt <= kMaxStep)
        return dt;
    // Splits evenly, so that no short step is left at the end: 0.1 / 0.03 rounds up to 4 steps of
    // 0.025.
    return dt / std::ceil(dt / kMaxStep);
}

// Gathers on the calling thread what the update reads from outside the system: transform, renderer
// facts, sub-emitters, collision planes and wind zones. Update may then run on a worker.
void ParticleSimulation::PrepareUpdate(float dt)
{
    // Read before localToWorld is overwritten below; the difference gives the emitter's velocity.
    const Vector3f previous(m_State.localToWorld.Get(0, 3), m_State.localToWorld.Get(1, 3),
                            m_State.localToWorld.Get(2, 3));
    RefreshEmitterTransform();
    m_State.localToWorld = m_Transform;
    Matrix4x4f::InvertAffine(m_Transform, m_State.worldToLocal);
    m_State.worldScale = m_TransformScale;
    RefreshRendererFacts();
    if (rotationModule.enabled || rotationBySpeedModule.enabled)
        if (!m_Particles.UsesRotationalSpeed())
            m_Particles.SetUsesRotationalSpeed();
    ResolveSubEmitters();
    TakeSubEmitterSnapshots();
    // One accumulator per birth sub-emitter, so the snapshots have to be taken first.
    m_Particles.SetEmitAccumulatorCount(static_cast<uint32_t>(m_State.subEmitterSnapshots[kSubEmitterBirth].size()));
    m_State.requests.clear();
    m_State.requestCapacity = kMaxSubEmitterRequests;
    // Reserved anew each time, because PerformRequests moves the vector away together with its
    // storage. The job then appends without allocating.
    m_State.requests.reserve(kMaxSubEmitterRequests);
    m_State.deferSubEmitters = true;
    if (collisionModule.enabled)
        collisionModule.PreparePlanes(m_Settings, m_State);
    if (externalForcesModule.enabled)
        ExternalForcesModule::PrepareForceZones(GetWindZoneList(), List().levelTime, m_State.forceZones);
    if (m_State.playing && dt > kFrameThreshold)
    {
        if (m_Settings.moveWithTransform)
            m_State.emitterVelocity = Vector3f(0, 0, 0);
        else
            m_State.emitterVelocity =
                (Vector3f(m_Transform.Get(0, 3), m_Transform.Get(1, 3), m_Transform.Get(2, 3)) - previous) / dt;
    }
}

void ParticleSimulation::Update(float dt, bool fixedStep, bool record)
{
    const float scaled = std::max(0.0f, m_Settings.speed) * dt;
    const float step = GetStepDeltaTime(fixedStep, scaled);
    // A playback speed of 0 ends here in a variable-rate update, with particles and bounds left as
    // they are.
    if (step < kStepThreshold)
        return;
    if (m_State.playing)
    {
        m_State.accumulatedTime += scaled;
        // Emission by distance depends on the movement over the whole frame, so it is counted once
        // here, and UpdateLoop leaves it out.
        if (emissionModule.m_Type == 1 && emissionModule.enabled)
        {
            float t = m_State.time + m_State.accumulatedTime;
            t = m_Settings.looping ? std::fmod(t, m_Settings.lengthInSec) : std::min(t, m_Settings.lengthInSec);
            const EmitCount n = emissionModule.ComputeEmitCount(m_State.emitState, m_State.emitterVelocity,
                                                                m_State.time, t, scaled, m_Settings.lengthInSec);
            EmitParticles(t, scaled, n.rate, n.total, 0);
        }
        UpdateLoop(step, record);
        if (record)
            ReplayEmissionEvents();
    }
    UpdateBounds();
}

// Spends accumulatedTime in steps of equal length. What is shorter than a step stays for the next
// call. When recording, only the emission events are aged, and no particle is touched.
void ParticleSimulation::UpdateLoop(float step, bool record)
{
    ParticleSystemRunState& s = m_State;
    if (s.delayRemaining > 0.0f)
    {
        // The delay is paid from the accumulated time and the surplus goes on: a delay of 0.01
        // against 0.03 leaves 0.02 to simulate.
        const float d = s.delayRemaining - s.accumulatedTime;
        s.delayRemaining = std::max(0.0f, d);
        s.accumulatedTime = d > 0.0f ? 0.0f : -d;
    }
    if (s.accumulatedTime < step)
        return;
    // Steps that come after the first one. Emission needs the number still to come, because the
    // emitter's matrix already belongs to the end of the frame.
    const int following = static_cast<int>(s.accumulatedTime / step) - 1;
    for (int k = 0; s.accumulatedTime >= step; ++k)
    {
        const float prev = s.time;
        AdvanceTime(step);
        const float cur = s.time;
        const int remaining = std::max(0, following - k);
        if (k > 0 && externalForcesModule.enabled && !record)
            UpdateBounds(); // the force zones meet fresh bounds
        // Checked before emission, so the step that reaches the end of a one-shot system emits
        // nothing by time.
        if (!m_Settings.looping && cur >= m_Settings.lengthInSec)
        {
            s.stopped = true;
            s.stopEmitting = true;
        }
        // Old particles or events are aged before new ones are added; the new ones account for
        // their share of this step themselves.
        if (record)
            for (EmissionEvent& event : m_EmissionEvents)
                event.age += step;
        else
            UpdateParticles(0, step);
        if (emissionModule.m_Type != 1 && !s.stopEmitting && emissionModule.enabled)
        {
            const EmitCount n = emissionModule.ComputeEmitCount(s.emitState, s.emitterVelocity, prev, cur, step,
                                                                m_Settings.lengthInSec);
            if (record)
                RecordEmission(cur, step, n.rate, n.total);
            else
                EmitParticles(cur, step, n.rate, n.total, remaining);
        }
        s.accumulatedTime -= step;
    }
}

// Looping keeps the overshoot: 4.99 + 0.02 with a length of 5 becomes 0.01 and counts one loop.
// Emission then sees a window whose end lies before its start and takes it as wrapped. Without
// looping, time stops exactly at the length, which is what UpdateLoop tests for.
void ParticleSimulation::AdvanceTime(float step)
{
    m_State.time += step;
    if (m_Settings.looping)
    {
        if (m_State.time > m_Settings.lengthInSec)
        {
            m_State.time -= m_Settings.lengthInSec;
            m_State.loopCount += 1;
        }
    }
    else
        m_State.time = std::min(m_State.time, m_Settings.lengthInSec);
}

// Runs the modules that write into the particle buffer, for [from, to). The order counts: the
// clamp gets the velocities as the velocity and force modules left them, and rotation by speed
// comes after the clamp.
void ParticleSimulation::UpdateModulesIncremental(uint32_t from, uint32_t to, float step)
{
    initialModule.Update(m_Settings, m_State, m_Particles, from, to, step);
    if (rotationModule.enabled)
        rotationModule.Update(m_Particles, from, to);
    if (velocityModule.enabled)
        velocityModule.Update(m_Settings, m_State, m_Particles, from, to);
    if (forceModule.enabled)
        forceModule.Update(m_Settings, m_State, m_Particles, from, to, step);
    if (externalForcesModule.enabled)
        externalForcesModule.Update(m_Settings, m_State, m_Particles, from, to, step);
    if (clampVelocityModule.enabled)
        clampVelocityModule.Update(m_Settings, m_State, m_Particles, from, to);
    if (rotationBySpeedModule.enabled)
        rotationBySpeedModule.Update(m_Particles, from, to);
}

// Needs the integrated positions. Birth sub-emitters go first, while particles that the collision
// may kill are still there.
void ParticleSimulation::UpdateModulesPostSimulation(uint32_t from, float step)
{
    if (subModule.enabled)
        UpdateBirthSubEmitters(from, m_Particles.GetParticleCount(), step);
    if (collisionModule.enabled)
    {
        auto collided = [this](uint32_t i)
        {
            const std::vector<SubEmitterSnapshot>& list = m_State.subEmitterSnapshots[kSubEmitterCollision];
            for (size_t k = 0; k < list.size(); ++k)
            {
                // A fresh state for each hit, so nothing carries over between collisions. The
                // window [0, 0.0001) takes in bursts set at time 0.
                ParticleEmitState pair;
                TriggerSubEmitter(pair, list[k], kSubEmitterCollision, static_cast<int>(k), i, 0.0f, kTriggerWindow,
                                  1.0f);
            }
        };
        collisionModule.Update(
            m_Settings, m_State, m_Particles, from, step, [this](uint32_t i) { KillParticle(i); }, collided);
    }
}

void ParticleSimulation::UpdateParticles(uint32_t from, float step)
{
    UpdateModulesIncremental(from, m_Particles.GetParticleCount(), step);
    Integrate(from, step);
    UpdateModulesPostSimulation(from, step);
}

// Removes particle i by moving the last one into its place. A loop over particles must therefore
// look at i again and read the count anew.
void ParticleSimulation::KillParticle(uint32_t i)
{
    // Triggered before the move, while slot i still holds the dying particle's position and
    // velocity.
    const std::vector<SubEmitterSnapshot>& deaths = m_State.subEmitterSnapshots[kSubEmitterDeath];
    for (size_t k = 0; k < deaths.size(); ++k)
    {
        ParticleEmitState pair;
        TriggerSubEmitter(pair, deaths[k], kSubEmitterDeath, static_cast<int>(k), i, 0.0f, kTriggerWindow, 1.0f);
    }
    const uint32_t last = m_Particles.GetParticleCount() - 1;
    if (i != last)
        m_Particles.MoveParticle(i, last);
    m_Particles.Resize(last);
}

void ParticleSimulation::UpdateBirthSubEmitters(uint32_t from, uint32_t to, float step)
{
    const std::vector<SubEmitterSnapshot>& births = m_State.subEmitterSnapshots[kSubEmitterBirth];
    ParticleBuffer& b = m_Particles;
    for (size_t k = 0; k < births.size() && k < b.GetEmitAccumulatorCount(); ++k)
    {
        const SubEmitterSnapshot& s = births[k];
        for (uint32_t j = from; j < to && j < b.GetParticleCount(); ++j)
        {
            // Age at the beginning of the step, since lifetime has already been reduced: 5 - 4.9 -
            // 0.02 = 0.08. With a start delay of 0.05 the sub-emitter's own clock d stands at
            // 0.03.
            const float age = b.startLifetime[j] - b.lifetime[j] - step;
            const float d = std::max(age, 0.0f) - s.startDelay;
            if (!(d >= 0.0f && d < s.duration))
                continue;
            // Each particle carries its own remainder for each birth sub-emitter, so that low
            // rates add up over many steps.
            ParticleEmitState pair;
            pair.emitFraction = b.emitAccumulator[k][j];
            TriggerSubEmitter(pair, s, kSubEmitterBirth, static_cast<int>(k), j, d, step, s.duration);
            b.emitAccumulator[k][j] = pair.emitFraction;
        }
    }
}

// Counts what a sub-emitter owes for particle i over the window from t0, cut off at duration, and
// either queues the request or emits at once. The updated remainder goes back to the caller
// through pair.
void ParticleSimulation::TriggerSubEmitter(ParticleEmitState& pair, const SubEmitterSnapshot& snapshot, int kind,
                                           int slot, uint32_t i, float t0, float window, float duration)
{
    const ParticleBuffer& b = m_Particles;
    Vector3f position = b.position[i];
    Vector3f velocity = b.velocity[i] + b.animatedVelocity[i];
    // Requests are in world space, as the receiving system may simulate in a different space from
    // this one.
    if (m_Settings.moveWithTransform)
    {
        position = m_State.localToWorld.MultiplyPoint3(position);
        velocity = m_State.localToWorld.MultiplyVector3(velocity);
    }
    const float t1 = std::min(duration, t0 + window);
    const EmitCount n = snapshot.emission.ComputeEmitCount(pair, velocity, t0, t1, window, duration);
    if (n.total <= 0)
        return;
    SubEmitterRequest request;
    request.emit = pair;
    request.position = position;
    request.velocity = velocity;
    request.kind = kind;
    request.slot = slot;
    request.count = n.total;
    request.rateCount = n.rate;
    request.step = window;
    request.time = t0;
    // During a frame's update other systems may be running on other workers, so emission into them
    // waits for EndUpdateAll. A full queue drops the request.
    if (m_State.deferSubEmitters)
    {
        if (m_State.requests.size() < m_State.requestCapacity)
            m_State.requests.push_back(request);
        return;
    }
    if (snapshot.system != nullptr)
        snapshot.system->EmitFromRequest(request);
}

void ParticleSimulation::TakeSubEmitterSnapshots()
{
    for (std::vector<SubEmitterSnapshot>& list : m_State.subEmitterSnapshots)
        list.clear();
    if (!subModule.enabled)
        return;
    for (int kind = 0; kind < kSubEmitterKinds; ++kind)
        for (int slot = 0; slot < 2; ++slot)
        {
            ParticleSimulation* sub = m_SubEmitters[kind][slot];
            if (sub == nullptr || sub == this)
                continue;
            SubEmitterSnapshot s;
            // A copy: the job counts emission from it without reading the other system, which may
            // be updating at the same time.
            s.emission = sub->emissionModule;
            s.startDelay = sub->m_Settings.startDelay;
            // A looping sub-emitter gets a duration that no particle's age reaches.
            s.duration = sub->m_Settings.looping ? 3.4028235e38f : sub->m_Settings.lengthInSec;
            s.system = sub;
            m_State.subEmitterSnapshots[kind].push_back(s);
            // A sub-emitter emits only for its parent.
            sub->m_State.stopEmitting = true;
            sub->m_State.isSubEmitter = true;
            sub->m_State.proceduralInvalid = true;
        }
}

void ParticleSimulation::PerformRequests()
{
    if (m_State.requests.empty())
        return;
    ResolveSubEmitters();
    // Taken out first, so that this system's queue is already empty while other systems emit.
    const std::vector<SubEmitterRequest> requests = std::move(m_State.requests);
    m_State.requests.clear();
    for (const SubEmitterRequest& r : requests)
    {
        if (r.kind < 0 || r.kind >= kSubEmitterKinds || r.slot < 0 || r.slot > 1)
            continue;
        // The packed list of the kind: the request's slot counts resolved systems only.
        int slot = -1;
        for (ParticleSimulation* sub : m_SubEmitters[r.kind])
            if (sub != nullptr && sub != this && ++slot == r.slot)
            {
                sub->EmitFromRequest(r);
                break;
            }
    }
}

// Emits into this system on behalf of a parent's particle, in a frame placed at that particle and
// facing along its velocity. The count is cut to the room left under the maximum.
void ParticleSimulation::EmitFromRequest(const SubEmitterRequest& request)
{
    if (request.count < 1 || !m_Active)
        return;
    const float speed = Magnitude(request.velocity);
    const Vector3f dir = speed > 1e-5f ? request.velocity / speed : Vector3f(0, 0, 0);
    const float d = std::fabs(dir.z);
    Matrix3x3f rotation;
    Matrix4x4f frame;
    frame.SetIdentity();
    // The up vector leans away from the direction: motion along z gets y as up, motion along y
    // gets z, so the two are not parallel. If no rotation can be made, as for a particle at rest,
    // the frame keeps its identity axes.
    if (LookRotationMatrix(dir, Vector3f(0, d, 1.0f - d), rotation))
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                frame.Get(r, c) = rotation.Get(r, c);
    frame.Get(0, 3) = request.position.x;
    frame.Get(1, 3) = request.position.y;
    frame.Get(2, 3) = request.position.z;
    Vector3f velocity = request.velocity;
    // The request came in world space; a local-space system stores its particles relative to its
    // own transform.
    if (m_Settings.moveWithTransform)
    {
        Matrix4x4f local = m_State.worldToLocal;
        local *= frame;
        frame = local;
        velocity = m_State.worldToLocal.MultiplyVector3(velocity);
    }
    float t = request.time;
    if (m_Settings.looping)
        t = std::fmod(t, m_Settings.lengthInSec);
    const uint32_t first = m_Particles.GetParticleCount();
    const uint32_t maxCount = static_cast<uint32_t>(std::max(initialModule.maxNumParticles, 0));
    if (first >= maxCount)
        return;
    m_Particles.Resize(std::min(first + static_cast<uint32_t>(request.count), maxCount));
    StartParticlesWith(first, request.step, t, request.rateCount, 0, request.emit, velocity, frame);
    // A system that was empty may have left the update list.
    if (first == 0)
        EnsurePlaying();
    // Brings the new particles up to the request's age in whole steps: 0.05 with steps of 0.02
    // runs two and drops the rest. The test on h prevents an endless loop.
    const float h = List().fixedDeltaTime;
    if (h > 1e-4f)
        for (float age = request.age; age >= h; age -= h)
            UpdateParticles(first, h);
}

void ParticleSimulation::FreeFrameData()
{
    for (std::vector<SubEmitterSnapshot>& list : m_State.subEmitterSnapshots)
        list.clear();
    m_State.collisionPlanes.clear();
    m_State.forceZones.clear();
}

// Ages first and moves afterwards, so a particle whose time runs out dies at the place of the
// previous step. A lifetime of exactly 0 survives this step.
void ParticleSimulation::Integrate(uint32_t from, float step)
{
    ParticleBuffer& b = m_Particles;
    uint32_t i = from;
    while (i < b.GetParticleCount())
    {
        b.lifetime[i] -= step;
        if (b.lifetime[i] < 0.0f)
            KillParticle(i);
        else
            ++i;
    }
    // Read after the kills; the earlier count would run past the end.
    const uint32_t count = b.GetParticleCount();
    for (uint32_t j = from; j < count; ++j)
        b.position[j] += (b.velocity[j] + b.animatedVelocity[j]) * step;
    if (b.UsesRotationalSpeed())
        for (uint32_t j = from; j < count; ++j)
            b.rotation[j] += step * b.rotationalSpeed[j];
}

void ParticleSimulation::EmitParticles(float t, float step, int rateCount, int count, int remaining)
{
    if (count <= 0)
        return;
    const uint32_t first = m_Particles.GetParticleCount();
    const uint32_t maxCount = static_cast<uint32_t>(std::max(initialModule.maxNumParticles, 0));
    // The system is full. Should the maximum have been lowered below the present count, the
    // surplus at the end of the buffer is cut off.
    if (first >= maxCount)
    {
        if (first > maxCount)
            m_Particles.Resize(maxCount);
        return;
    }
    // With 995 alive, a maximum of 1000 and 10 asked for, 5 are started.
    m_Particles.Resize(std::min(first + static_cast<uint32_t>(count), maxCount));
    StartParticles(first, step, t, rateCount, remaining);
}

void ParticleSimulation::StartParticles(uint32_t first, float step, float t, int rateCount, int remaining)
{
    Matrix4x4f frame;
    if (m_Settings.moveWithTransform)
        frame.SetIdentity();
    else
        frame = m_State.localToWorld;
    StartParticlesWith(first, step, t, rateCount, remaining, m_State.emitState, m_State.emitterVelocity, frame);
}

// Fills the particles from first to the end of the buffer, which the caller has already resized.
// Each one is then moved on to where it would stand at the end of the step, had it been born at
// its own moment within it.
void ParticleSimulation::StartParticlesWith(uint32_t first, float step, float t, int rateCount, int remaining,
                                            const ParticleEmitState& emit, const Vector3f& emitterVelocity,
                                            const Matrix4x4f& frame)
{
    ParticleBuffer& b = m_Particles;
    // New particles must not begin with a sub-emission remainder left in their slots.
    for (uint32_t k = 0; k < b.GetEmitAccumulatorCount(); ++k)
        std::fill(b.emitAccumulator[k].begin() + first, b.emitAccumulator[k].end(), 0.0f);
    initialModule.Start(m_Settings, b, frame, first, t);
    if (shapeModule.enabled)
        shapeModule.Start(m_State, b, frame, first);

    // The shape's velocity is scaled by the start speed before any module adds to it. The random
    // factor must be drawn as in ReplayEmissionEvents, or a rebuilt particle would fly at another
    // speed.
    const float tn = t / m_Settings.lengthInSec;
    const Vector3f inherited = emitterVelocity * initialModule.inheritVelocity;
    for (uint32_t i = first; i < b.GetParticleCount(); ++i)
    {
        const float r = ParticleRandomFactor(b.randomSeed[i], kParticleStartSpeedSeed);
        b.velocity[i] = b.velocity[i] * initialModule.startSpeed.Evaluate(tn, r) + inherited;
    }

    uint32_t i = first;
    int j = 0;
    while (i < b.GetParticleCount())
    {
        // The part of the step that has passed since birth. With an interval of 0.25 and a
        // fraction of 0.5, particles 0, 1 and 2 get 0.125, 0.375 and 0.625. Burst particles, which
        // come after the rate's, keep 0.
        float frac = 0.0f;
        if (j < rateCount)
            frac = std::clamp((static_cast<float>(j) + emit.emitFraction) * emit.emitInterval, 0.0f, 1.0f);
        // One particle at a time, because a kill below puts another into slot i that has not been
        // through the modules yet.
        UpdateModulesIncremental(i, i + 1, kTinyStep);
        // Puts the birth back to where the emitter was then. At velocity 10, with 3 steps of 0.025
        // to come and frac 0.5, that is 10 * 3.5 * 0.025 = 0.875 behind.
        b.position[i] -= emitterVelocity * ((frac + static_cast<float>(remaining)) * step);
        b.lifetime[i] -= frac * step;
        // A lifetime shorter than the time since birth ends at once, though its death sub-emitters
        // are still triggered.
        if (b.lifetime[i] < 0.0f)
        {
            KillParticle(i);
            continue;
        }
        b.position[i] += (b.velocity[i] + b.animatedVelocity[i]) * (frac * step);
        if (b.UsesRotationalSpeed())
            b.rotation[i] += b.rotationalSpeed[i] * frac * step;
        if (subModule.enabled)
            UpdateBirthSubEmitters(i, i + 1, kTinyStep);
        ++i;
        ++j;
    }
}

// Box around the particle centres, widened by the largest size a particle can reach. An empty
// system gets a zero box at the origin.
void ParticleSimulation::UpdateBounds()
{
    const ParticleBuffer& b = m_Particles;
    const uint32_t count = b.GetParticleCount();
    if (count == 0)
    {
        m_State.boundsMin = m_State.boundsMax = Vector3f(0, 0, 0);
        return;
    }
    Vector3f lo, hi;
    // A system that may sleep gets a box from its curves, which does not depend on the particles
    // alive at this moment.
    if (MaySuspend())
        ProceduralBounds(lo, hi);
    else
    {
        lo = hi = b.position[0];
        for (uint32_t i = 1; i < count; ++i)
        {
            const Vector3f& p = b.position[i];
            lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        }
        if (m_State.renderer.present && m_State.renderer.renderMode == kParticleStretchedBillboard)
            AddStretchedTails(lo, hi);
    }
    // Upper bounds are multiplied, not measured: a start size of 2 and a size curve reaching 1.5
    // give 0.71 * 2 * 1.5 = 2.13 on every side.
    float m = 0.71f * initialModule.startSize.GetUpperBound();
    if (sizeModule.enabled)
        m *= sizeModule.curve.GetUpperBound();
    if (sizeBySpeedModule.enabled)
        m *= sizeBySpeedModule.curve.GetUpperBound();
    m = std::max(m, 0.0f);
    m_State.boundsMin = lo - Vector3f(m, m, m);
    m_State.boundsMax = hi + Vector3f(m, m, m);
}

void ParticleSimulation::AddStretchedTails(Vector3f& lo, Vector3f& hi) const
{
    // A streak is drawn from the particle back along its velocity.
    const ParticleBuffer& b = m_Particles;
    const float v = m_State.renderer.velocityScale, l = m_State.renderer.lengthScale;
    for (uint32_t i = 0; i < b.GetParticleCount(); ++i)
    {
        const float speed2 = SqrMagnitude(b.velocity[i] + b.animatedVelocity[i]);
        if (!(speed2 > 1e-5f))
            continue;
        // The velocity part grows with speed, while the length part is divided by it and so stays
        // constant. For speed 4, v = 0.5, l = 2 and size 1, the tail is 4 * (0.5 + 0.5) = 4 long.
        const Vector3f tail = b.position[i] - b.velocity[i] * (v + l * b.size[i] / std::sqrt(speed2));
        lo = Vector3f(std::min(lo.x, tail.x), std::min(lo.y, tail.y), std::min(lo.z, tail.z));
        hi = Vector3f(std::max(hi.x, tail.x), std::max(hi.y, tail.y), std::max(hi.z, tail.z));
    }
}

// Works out colour, size and sheet frame for drawing, for [from, to). The modules change copies in
// renderData and leave the buffer's start values alone, so calling it again does not apply them
// twice.
void ParticleSimulation::UpdateModulesNonIncremental(const ParticleBuffer& buffer, ParticleRenderData& renderData,
                                                     uint32_t from, uint32_t to) const
{
    for (uint32_t i = from; i < to; ++i)
    {
        renderData.color[i] = buffer.color[i];
        renderData.size[i] = buffer.size[i];
    }
    if (colorModule.enabled)
        colorModule.Update(buffer, renderData.color.data(), from, to);
    if (colorBySpeedModule.enabled)
        colorBySpeedModule.Update(buffer, renderData.color.data(), from, to);
    if (sizeModule.enabled)
        sizeModule.Update(buffer, renderData.size.data(), from, to);
    if (sizeBySpeedModule.enabled)
        sizeBySpeedModule.Update(buffer, renderData.size.data(), from, to);
    if (uvModule.enabled)
    {
        // Created at the first system that animates a sheet; earlier entries stay 0.
        if (renderData.sheetFrame.size() < renderData.size.size())
            renderData.sheetFrame.resize(renderData.size.size(), 0.0f);
        uvModule.Update(buffer, renderData.sheetFrame.data(), from, to);
    }
    else if (!renderData.sheetFrame.empty())
        std::fill(renderData.sheetFrame.begin() + from, renderData.sheetFrame.begin() + to, 0.0f);
}

void ParticleSimulation::GetUVTiles(int& tilesX, int& tilesY) const
{
    tilesX = 1;
    tilesY = 1;
    if (uvModule.enabled)
        uvModule.GetNumTiles(tilesX, tilesY);
}

// Job entry point, also called directly when a frame runs inline. The step comes from
// m_JobDeltaTime, which BeginUpdateAll sets before the first job is submitted.
int ParticleSimulation::UpdateJob(void* system)
{
    ParticleSimulation& ps = *static_cast<ParticleSimulation*>(system);
    ps.Update(ps.m_JobDeltaTime, false);
    return 0;
}

// First half of the frame. Afterwards jobs may still be running, so a system's state must not be
// touched without SyncJobs. A very short frame returns before anything has changed.
void ParticleSimulation::BeginUpdateAll(float dt, JobScheduler* jobs)
{
    if (dt < kFrameThreshold)
        return;
    UpdateList& list = List();
    // Must come before the list is changed: jobs of an earlier frame would still be using it.
    SyncJobs();
    list.frameDeltaTime = dt;
    DistributeRaycastBudget(list.raycastBudget);
    for (size_t i = 0; i < list.systems.size();)
    {
        ParticleSimulation* ps = list.systems[i];
        if (ps->m_Active)
        {
            ps->PrepareUpdate(dt);
            ++i;
        }
        else
            ps->RemoveFromUpdateList(); // the last entry moved here is examined next
    }
    list.jobsPending = true;
    list.jobs = jobs;
    list.group = -1;
    const int count = static_cast<int>(list.systems.size());
    for (ParticleSimulation* ps : list.systems)
        ps->m_JobDeltaTime = dt;
    // A frame too small to pay for waking one worker runs here, without the
    // scheduler's bookkeeping.
    const bool learnt = list.handedOver && jobs != nullptr && jobs == list.lastJobs;
    // The scheduler's estimate counts only after a frame it really ran; otherwise the time
    // measured inline is used. At 2000 ns per system, 50 systems are put to it as 100000 ns of
    // work.
    const uint64_t perSystem = learnt ? jobs->EstimatedJobCost(UpdateJob) : list.inlineNsPerSystem;
    list.lastJobs = jobs;
    list.handedOver = jobs != nullptr && count > 0 && jobs->WorkersFor(perSystem * static_cast<uint64_t>(count)) > 0;
    if (list.handedOver)
    {
        // Systems that cast rays into the world finish before the hook returns
        // (group A); the others run beside LateUpdate until SyncJobs (group B).
        int castingRays = 0;
        for (const ParticleSimulation* ps : list.systems)
            castingRays += ps->m_State.raycastBudget >= 1 ? 1 : 0;
        // Group sizes are fixed before submission, so both loops must sort by the same test on
        // raycastBudget.
        const int groupA = jobs->BeginGroup(castingRays);
        list.group = jobs->BeginGroup(count - castingRays);
        if (groupA >= 0 && list.group >= 0)
        {
            for (ParticleSimulation* ps : list.systems)
                if (!jobs->SubmitJob(ps->m_State.raycastBudget >= 1 ? groupA : list.group, UpdateJob, ps))
                    UpdateJob(ps);
            jobs->WaitForGroup(groupA);
            return;
        }
        // Without both groups the frame runs here; a group begun is given back.
        for (int group : {groupA, list.group})
            if (group >= 0)
                jobs->WaitForGroup(group);
        list.group = -1;
    }
    // Tells the next frame to rely on the time measured below and not on the scheduler's estimate.
    list.handedOver = false;
    const auto start = std::chrono::steady_clock::now();
    for (ParticleSimulation* ps : list.systems)
        UpdateJob(ps);
    if (count > 0)
        list.inlineNsPerSystem = static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count() /
            count);
}

// Waits for the group left running by BeginUpdateAll. Cheap when nothing is pending, so each
// method that touches particles or state can call it first.
void ParticleSimulation::SyncJobs()
{
    UpdateList& list = List();
    if (!list.jobsPending)
        return;
    if (list.group >= 0)
        list.jobs->WaitForGroup(list.group);
    list.group = -1;
    if (list.frameDeltaTime < kFrameThreshold)
        return;
    list.jobsPending = false;
}

// Second half of the frame, with all jobs finished. The three passes stay apart because each needs
// the one before it to be complete for the whole list.
void ParticleSimulation::EndUpdateAll()
{
    SyncJobs();
    UpdateList& list = List();
    // Sub-emitters may join the list while requests are performed: walk by index.
    for (size_t i = 0; i < list.systems.size(); ++i)
    {
        ParticleSimulation* ps = list.systems[i];
        ps->PerformRequests();
        ps->FreeFrameData();
        if (!ps->m_State.collisionEvents.empty())
        {
            if (ps->collisionModule.collisionMessages && ps->IsOwnerActive())
                ps->SendCollisionMessages();
            ps->m_State.collisionEvents.clear();
        }
    }
    // Only after all requests: a system earlier in the list may have received particles from a
    // later one.
    for (size_t i = 0; i < list.systems.size(); ++i)
        list.systems[i]->FinishUpdate();
    for (size_t i = 0; i < list.systems.size();)
    {
        ParticleSimulation* ps = list.systems[i];
        // Empty, and nothing more will come of itself. The system leaves the list, and a later
        // emission through EnsurePlaying puts it back.
        if (ps->m_Particles.GetParticleCount() == 0 && ps->m_State.playing && ps->m_State.stopEmitting)
        {
            ps->m_State.playing = false;
            ps->RemoveFromUpdateList();
        }
        else
            ++i;
    }
}

} // namespace Orvex
