// The time-only side of a particle system: which systems may sleep off
// screen, how they sleep and wake, their bounds from the curves, and the
// fast-forward that records emission and rebuilds the particles in closed form.

#include "engine/particles/ParticleSimulation.h"

#include "engine/core/GlobalModeFlag.h"
#include "engine/particles/ParticleGeometry.h"

#include <algorithm>

namespace Orvex
{
// True when a particle's state follows from its age, its seed and the curves alone, so that it can
// be rebuilt without stepping. World-space particles are refused because they also depend on where
// the emitter stood at each birth.
bool ParticleSimulation::SupportsProcedural() const
{
    auto capable = [](const MinMaxCurve& c) { return c.IsPolynomialCapable(); };
    // The scalar and the single-curve modes pass; a lifetime in another mode is refused even if
    // its curves are polynomial.
    const int16_t lifetimeMode = initialModule.startLifetime.minMaxState;
    if (!m_Settings.moveWithTransform || (lifetimeMode != kMMCScalar && lifetimeMode != kMMCCurve))
        return false;
    if (emissionModule.m_Type == 1)
        return false;
    if (externalForcesModule.enabled || clampVelocityModule.enabled || rotationBySpeedModule.enabled ||
        collisionModule.enabled || subModule.enabled)
        return false;
    if (rotationModule.enabled && !capable(rotationModule.curve))
        return false;
    if (velocityModule.enabled &&
        !(capable(velocityModule.x) && capable(velocityModule.y) && capable(velocityModule.z)))
        return false;
    if (forceModule.enabled && (forceModule.randomizePerFrame ||
                                !(capable(forceModule.x) && capable(forceModule.y) && capable(forceModule.z))))
        return false;
    return true;
}

bool ParticleSimulation::MaySuspend() const
{
    // A streak's look depends on its velocity history, which a rebuild would not keep.
    if (m_State.renderer.present && m_State.renderer.renderMode == kParticleStretchedBillboard)
        return false;
    return !m_State.proceduralInvalid && SupportsProcedural();
}

// Precondition: MaySuspend() holds. The particles are thrown away and the moment is noted, which
// is enough for BecameVisible to rebuild them.
void ParticleSimulation::Suspend()
{
    m_State.suspended = true;
    // Clear(false) skips UpdateBounds, which would collapse the box of an empty system to the
    // origin.
    Clear(false);
    m_State.suspendTime = GetEngineTime();
    RemoveFromUpdateList();
}

void ParticleSimulation::BecameInvisible()
{
    if (GetGlobalModeFlag() == 0)
        return;
    SyncJobs();
    RefreshRendererFacts();
    if (m_State.renderer.present && m_State.renderer.inScene && !m_State.suspended && MaySuspend())
        Suspend();
}

void ParticleSimulation::BecameVisible()
{
    if (GetGlobalModeFlag() == 0 || !m_State.suspended)
        return;
    SyncJobs();
    RefreshRendererFacts();
    // Lowered before the Play below, which would otherwise put the system straight back to sleep.
    m_State.suspended = false;
    if (m_State.stopEmitting || !m_State.playing || !MaySuspend())
        return;
    const double away = GetEngineTime() - m_State.suspendTime;
    // The running time to rebuild: with a 5 s cycle, 2 finished loops, 1 s into the third and 3 s
    // away, t = 3 + 10 + 1 = 14.
    const double t = away + (static_cast<double>(m_State.loopCount) * m_Settings.lengthInSec + m_State.time);
    // Simulate ends paused and off the update list, so Play has to follow it.
    Simulate(static_cast<float>(t), true);
    Play(true);
}

void ParticleSimulation::RecordEmission(float time, float step, int rateCount, int count)
{
    int total = 0;
    for (const EmissionEvent& event : m_EmissionEvents)
        total += event.count;
    // The cap counts everything recorded so far: with a maximum of 1000, 990 recorded and 20 asked
    // for, 10 are added.
    const int added = std::min(total + count, std::max(initialModule.maxNumParticles, 0)) - total;
    if (added <= 0)
        return;
    EmissionEvent event;
    event.time = time;
    event.emitFraction = m_State.emitState.emitFraction;
    // emitInterval is a fraction of a step; times the step it becomes seconds, as the replay
    // needs.
    event.secondsBetween = m_State.emitState.emitInterval * step;
    event.count = added;
    event.rateCount = rateCount;
    m_EmissionEvents.push_back(event);
}

// Turns each recorded event into particles at their present age. Shape and speed are applied per
// event, since they need the event's own range and cycle time; the module curves run once over the
// whole buffer at the end.
void ParticleSimulation::ReplayEmissionEvents()
{
    ParticleBuffer& b = m_Particles;
    b.Resize(0);
    Matrix4x4f frame;
    if (m_Settings.moveWithTransform)
        frame.SetIdentity();
    else
        frame = m_State.localToWorld;
    const Vector3f g = initialModule.GetGravity(m_Settings, m_State);
    for (size_t e = 0; e < m_EmissionEvents.size();)
    {
        const EmissionEvent& event = m_EmissionEvents[e];
        const uint32_t first = b.GetParticleCount();
        initialModule.StartFromEmissionEvent(m_Settings, b, frame, event);
        if (b.GetParticleCount() == first)
        {
            // Nothing of it is alive: the last event takes its place and is handled next.
            m_EmissionEvents[e] = m_EmissionEvents.back();
            m_EmissionEvents.pop_back();
            continue;
        }
        if (shapeModule.enabled)
            shapeModule.Start(m_State, b, frame, first);
        const float tn = event.time / m_Settings.lengthInSec;
        for (uint32_t i = first; i < b.GetParticleCount(); ++i)
        {
            const int k = static_cast<int>(i - first);
            const float r = ParticleRandomFactor(b.randomSeed[i], kParticleStartSpeedSeed);
            b.velocity[i] *= initialModule.startSpeed.Evaluate(tn, r);
            // The rate's particles come first and are spread over the step; burst particles take
            // the event's age. With emitFraction 0.5 and 0.1 s between, particle 1 is 0.15 s older
            // than the event.
            const float a =
                event.age +
                (k < event.rateCount ? (static_cast<float>(k) + event.emitFraction) * event.secondsBetween : 0.0f);
            // Constant acceleration solved in one go: v = 3, g = -10 and a = 2 give a shift of 6 -
            // 20 = -14 and a velocity of -17.
            b.position[i] += b.velocity[i] * a + g * (0.5f * a * a);
            b.velocity[i] += g * a;
        }
        ++e;
    }
    if (rotationModule.enabled)
        rotationModule.UpdateProcedural(b);
    if (velocityModule.enabled)
        velocityModule.UpdateProcedural(m_Settings, m_State, b);
    if (forceModule.enabled)
        forceModule.UpdateProcedural(m_Settings, m_State, b);
}

void ParticleSimulation::ProceduralBounds(Vector3f& lo, Vector3f& hi) const
{
    // Where particles that follow from time alone can be, from the curves.
    const float L = initialModule.startLifetime.GetUpperBound();
    const std::pair<float, float> speed = initialModule.startSpeed.FindMinMax();
    // Farthest travel along z: a lifetime of 2 with speeds from -1 to 3 gives p = -2 and q = 6.
    // Zero is kept in the range for particles just born.
    const float p = L * speed.first, q = L * speed.second;
    lo = Vector3f(0, 0, std::min({0.0f, p, q}));
    hi = Vector3f(0, 0, std::max({0.0f, p, q}));
    if (shapeModule.enabled)
        shapeModule.CalculateProceduralBounds(lo, hi, m_State.worldScale, p, q);
    const Vector3f g = initialModule.GetGravity(m_Settings, m_State) * (0.5f * L * L);
    // Gravity stretches the box only on the side it pulls towards: g[a] = -20 lowers lo by 20 and
    // leaves hi alone.
    for (int a = 0; a < 3; ++a)
    {
        hi[a] += std::max(0.0f, g[a]);
        lo[a] += std::min(0.0f, g[a]);
    }
    Vector3f moduleLo, moduleHi;
    if (velocityModule.enabled)
    {
        velocityModule.CalculateProceduralBounds(moduleLo, moduleHi, m_State.localToWorld, L);
        lo += moduleLo;
        hi += moduleHi;
    }
    if (forceModule.enabled)
    {
        forceModule.CalculateProceduralBounds(moduleLo, moduleHi, m_State.localToWorld, L);
        lo += moduleLo;
        hi += moduleHi;
    }
}

} // namespace Orvex
