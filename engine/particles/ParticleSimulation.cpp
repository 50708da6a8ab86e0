#include "engine/particles/ParticleSimulation.h"

#include "engine/base/JobScheduler.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvex
{
namespace
{
constexpr float kFrameThreshold = 1e-4f;
constexpr float kStepThreshold = 1e-5f;
constexpr float kMaxStep = 0.03f;
constexpr float kTinyStep = 1.1920930376e-07f;

// Main-thread bookkeeping of the systems that need updating this frame.
struct UpdateList
{
    std::vector<ParticleSimulation*> systems;
    JobScheduler* jobs = nullptr;
    int group = -1;
    bool jobsPending = false;
    float frameDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
};

UpdateList& List()
{
    static UpdateList list;
    return list;
}
} // namespace

void ParticleSystemSettings::Validate()
{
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
}

void ParticleSimulation::AwakeFromLoad()
{
    CheckConsistency();
    initialModule.ResetSeed(m_Settings);
    shapeModule.ResetSeed(m_Settings);
    if (!m_Active)
        return;
    RefreshEmitterTransform();
    m_State.localToWorld = m_Transform;
    Matrix4x4f::InvertAffine(m_Transform, m_State.worldToLocal);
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

void ParticleSimulation::RemoveFromUpdateList()
{
    if (m_UpdateListIndex < 0)
        return;
    UpdateList& list = List();
    ParticleSimulation* last = list.systems.back();
    list.systems[m_UpdateListIndex] = last;
    last->m_UpdateListIndex = m_UpdateListIndex;
    list.systems.pop_back();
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

void ParticleSimulation::Restart()
{
    m_State.time = 0.0f;
    m_State.loopCount = 0;
    m_State.accumulatedTime = 0.0f;
    m_State.emitState = ParticleEmitState();
    if (!m_Settings.prewarm)
        m_State.delayRemaining = m_Settings.startDelay;
}

void ParticleSimulation::Play(bool allowPrewarm)
{
    SyncJobs();
    if (!m_Active)
        return;
    if (m_State.stopped)
    {
        Restart();
        if (m_Settings.prewarm && allowPrewarm && m_Settings.looping)
            Simulate(0.0f, true);
    }
    m_State.playing = true;
    m_State.stopEmitting = false;
    AddToUpdateList();
}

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
    m_State.stopped = false;
    RemoveFromUpdateList();
    FinishUpdate();
}

void ParticleSimulation::Clear()
{
    SyncJobs();
    m_Particles.Resize(0);
    if (m_State.stopEmitting)
    {
        m_State.playing = false;
        RemoveFromUpdateList();
    }
    UpdateBounds();
    FinishUpdate();
}

bool ParticleSimulation::IsAlive() const
{
    SyncJobs();
    return m_State.playing || !m_State.stopped || m_Particles.GetParticleCount() > 0;
}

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
    const Matrix4x4f savedL2W = m_State.localToWorld, savedW2L = m_State.worldToLocal;
    const Vector3f savedScale = m_State.worldScale;
    m_State.localToWorld = m_Transform;
    Matrix4x4f::InvertAffine(m_Transform, m_State.worldToLocal);
    m_State.worldScale = m_TransformScale;
    EmitParticles(m_State.time, 0.0f, count, count, 0);
    m_State.localToWorld = savedL2W;
    m_State.worldToLocal = savedW2L;
    m_State.worldScale = savedScale;
    UpdateBounds();
    FinishUpdate();
}

bool ParticleSimulation::ComputePrewarmStart(float t, float& simulateTime)
{
    const float h = List().fixedDeltaTime;
    const float L = initialModule.startLifetime.GetUpperBound();
    const float length = m_Settings.lengthInSec;
    if (!m_Settings.looping && L + length < t)
        return false;
    const float span = L;
    const float m = std::fmod(t, h);
    float simulate = span + m;
    float start = t - span - m;
    float a;
    float sign;
    if (m_Settings.prewarm)
    {
        sign = start < 0.0f ? -1.0f : 1.0f;
        a = start < 0.0f ? -start : start;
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
    if (start + h <= start || end + h <= end)
    {
        ErrorString("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too "
                    "large value.");
        return false;
    }
    ParticleEmitState pair;
    for (float c = start; c + 1e-4f < end; c += h)
        emissionModule.ComputeEmitCount(pair, Vector3f(0, 0, 0), std::fmod(c, length), std::fmod(c + h, length), h,
                                        length);
    m_State.emitState.emitFraction = (sign > 0.0f ? pair.emitFraction : 1.0f - pair.emitFraction) + 1e-4f;
    simulateTime = simulate;
    return true;
}

void ParticleSimulation::RunSynchronously(float t)
{
    PrepareUpdate(t);
    Update(t, true);
}

void ParticleSimulation::Simulate(float t, bool restart)
{
    SyncJobs();
    if (restart)
    {
        initialModule.ResetSeed(m_Settings);
        shapeModule.ResetSeed(m_Settings);
        m_State.stopped = true;
        m_State.stopEmitting = true;
        Clear();
        Play(false);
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
        RunSynchronously(simulateTime);
    }
    else
    {
        m_State.playing = true;
        RunSynchronously(t);
    }
    m_State.playing = false;
    m_State.stopped = false;
    RemoveFromUpdateList();
    FinishUpdate();
}

float ParticleSimulation::GetStepDeltaTime(bool fixedStep, float dt)
{
    if (fixedStep)
        return List().fixedDeltaTime;
    if (dt <= kMaxStep)
        return dt;
    return dt / std::ceil(dt / kMaxStep);
}

void ParticleSimulation::PrepareUpdate(float dt)
{
    const Vector3f previous(m_State.localToWorld.Get(0, 3), m_State.localToWorld.Get(1, 3),
                            m_State.localToWorld.Get(2, 3));
    RefreshEmitterTransform();
    m_State.localToWorld = m_Transform;
    Matrix4x4f::InvertAffine(m_Transform, m_State.worldToLocal);
    m_State.worldScale = m_TransformScale;
    if (m_State.playing && dt > kFrameThreshold)
    {
        if (m_Settings.moveWithTransform)
            m_State.emitterVelocity = Vector3f(0, 0, 0);
        else
            m_State.emitterVelocity =
                (Vector3f(m_Transform.Get(0, 3), m_Transform.Get(1, 3), m_Transform.Get(2, 3)) - previous) / dt;
    }
}

void ParticleSimulation::Update(float dt, bool fixedStep)
{
    const float scaled = std::max(0.0f, m_Settings.speed) * dt;
    const float step = GetStepDeltaTime(fixedStep, scaled);
    if (step < kStepThreshold)
        return;
    if (m_State.playing)
    {
        m_State.accumulatedTime += scaled;
        if (emissionModule.m_Type == 1 && emissionModule.enabled)
        {
            float t = m_State.time + m_State.accumulatedTime;
            t = m_Settings.looping ? std::fmod(t, m_Settings.lengthInSec) : std::min(t, m_Settings.lengthInSec);
            const EmitCount n = emissionModule.ComputeEmitCount(m_State.emitState, m_State.emitterVelocity,
                                                                m_State.time, t, scaled, m_Settings.lengthInSec);
            EmitParticles(t, scaled, n.rate, n.total, 0);
        }
        UpdateLoop(step);
    }
    UpdateBounds();
}

void ParticleSimulation::UpdateLoop(float step)
{
    ParticleSystemRunState& s = m_State;
    if (s.delayRemaining > 0.0f)
    {
        const float d = s.delayRemaining - s.accumulatedTime;
        s.delayRemaining = std::max(0.0f, d);
        s.accumulatedTime = d > 0.0f ? 0.0f : -d;
    }
    if (s.accumulatedTime < step)
        return;
    const int following = static_cast<int>(s.accumulatedTime / step) - 1;
    for (int k = 0; s.accumulatedTime >= step; ++k)
    {
        const float prev = s.time;
        AdvanceTime(step);
        const float cur = s.time;
        const int remaining = std::max(0, following - k);
        if (!m_Settings.looping && cur >= m_Settings.lengthInSec)
        {
            s.stopped = true;
            s.stopEmitting = true;
        }
        UpdateParticles(0, step);
        if (emissionModule.m_Type != 1 && !s.stopEmitting && emissionModule.enabled)
        {
            const EmitCount n =
                emissionModule.ComputeEmitCount(s.emitState, s.emitterVelocity, prev, cur, step, m_Settings.lengthInSec);
            EmitParticles(cur, step, n.rate, n.total, remaining);
        }
        s.accumulatedTime -= step;
    }
}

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

void ParticleSimulation::UpdateModulesIncremental(uint32_t from, uint32_t to, float step)
{
    initialModule.Update(m_Settings, m_State, m_Particles, from, to, step);
}

void ParticleSimulation::UpdateParticles(uint32_t from, float step)
{
    UpdateModulesIncremental(from, m_Particles.GetParticleCount(), step);
    Integrate(from, step);
}

void ParticleSimulation::KillParticle(uint32_t i)
{
    const uint32_t last = m_Particles.GetParticleCount() - 1;
    if (i != last)
        m_Particles.MoveParticle(i, last);
    m_Particles.Resize(last);
}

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
    if (first >= maxCount)
    {
        if (first > maxCount)
            m_Particles.Resize(maxCount);
        return;
    }
    m_Particles.Resize(std::min(first + static_cast<uint32_t>(count), maxCount));
    StartParticles(first, step, t, rateCount, remaining);
}

void ParticleSimulation::StartParticles(uint32_t first, float step, float t, int rateCount, int remaining)
{
    ParticleBuffer& b = m_Particles;
    Matrix4x4f frame;
    if (m_Settings.moveWithTransform)
        frame.SetIdentity();
    else
        frame = m_State.localToWorld;
    initialModule.Start(m_Settings, b, frame, first, t);
    if (shapeModule.enabled)
        shapeModule.Start(m_State, b, frame, first);

    const float tn = t / m_Settings.lengthInSec;
    const Vector3f inherited = m_State.emitterVelocity * initialModule.inheritVelocity;
    for (uint32_t i = first; i < b.GetParticleCount(); ++i)
    {
        const float r = ParticleRandomFactor(b.randomSeed[i], kParticleStartSpeedSeed);
        b.velocity[i] = b.velocity[i] * initialModule.startSpeed.Evaluate(tn, r) + inherited;
    }

    const ParticleEmitState& emit = m_State.emitState;
    uint32_t i = first;
    int j = 0;
    while (i < b.GetParticleCount())
    {
        float frac = 0.0f;
        if (j < rateCount)
            frac = std::clamp((static_cast<float>(j) + emit.emitFraction) * emit.emitInterval, 0.0f, 1.0f);
        UpdateModulesIncremental(i, i + 1, kTinyStep);
        b.position[i] -= m_State.emitterVelocity * ((frac + static_cast<float>(remaining)) * step);
        b.lifetime[i] -= frac * step;
        if (b.lifetime[i] < 0.0f)
        {
            KillParticle(i);
            continue;
        }
        b.position[i] += (b.velocity[i] + b.animatedVelocity[i]) * (frac * step);
        if (b.UsesRotationalSpeed())
            b.rotation[i] += b.rotationalSpeed[i] * frac * step;
        ++i;
        ++j;
    }
}

void ParticleSimulation::UpdateBounds()
{
    const ParticleBuffer& b = m_Particles;
    const uint32_t count = b.GetParticleCount();
    if (count == 0)
    {
        m_State.boundsMin = m_State.boundsMax = Vector3f(0, 0, 0);
        return;
    }
    Vector3f lo = b.position[0], hi = b.position[0];
    for (uint32_t i = 1; i < count; ++i)
    {
        const Vector3f& p = b.position[i];
        lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    const float m = std::max(0.71f * initialModule.startSize.GetUpperBound(), 0.0f);
    m_State.boundsMin = lo - Vector3f(m, m, m);
    m_State.boundsMax = hi + Vector3f(m, m, m);
}

void ParticleSimulation::UpdateModulesNonIncremental(const ParticleBuffer& buffer, ParticleRenderData& renderData,
                                                     uint32_t from, uint32_t to) const
{
    for (uint32_t i = from; i < to; ++i)
    {
        renderData.color[i] = buffer.color[i];
        renderData.size[i] = buffer.size[i];
    }
}

void ParticleSimulation::GetUVTiles(int& tilesX, int& tilesY) const
{
    tilesX = 1;
    tilesY = 1;
}

int ParticleSimulation::UpdateJob(void* system)
{
    ParticleSimulation& ps = *static_cast<ParticleSimulation*>(system);
    ps.Update(ps.m_JobDeltaTime, false);
    return 0;
}

void ParticleSimulation::BeginUpdateAll(float dt, JobScheduler* jobs)
{
    if (dt < kFrameThreshold)
        return;
    UpdateList& list = List();
    SyncJobs();
    list.frameDeltaTime = dt;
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
    if (jobs != nullptr && count > 0)
        list.group = jobs->BeginGroup(count);
    for (ParticleSimulation* ps : list.systems)
    {
        ps->m_JobDeltaTime = dt;
        if (list.group < 0 || !jobs->SubmitJob(list.group, UpdateJob, ps))
            UpdateJob(ps); // no scheduler or no group: run it here
    }
}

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

void ParticleSimulation::EndUpdateAll()
{
    SyncJobs();
    UpdateList& list = List();
    for (ParticleSimulation* ps : list.systems)
        ps->FinishUpdate();
    for (size_t i = 0; i < list.systems.size();)
    {
        ParticleSimulation* ps = list.systems[i];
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
