/*
 * Checks that an unseen particle system can leave the update list and come back as if it had been
 * stepped all along, that bounds hold what is drawn, and that prewarming covers sub-emitters.
 * Systems are built by Fountain or Fireworks, advanced together by Clock, then compared with a
 * twin, a closed formula or their own bounds. The update list and engine time are reached through
 * static calls, so each live, listed system moves with whichever Clock is running. Fixed seeds
 * keep the twins comparable.
 */
#include "engine/particles/ParticleGeometry.h"
#include "engine/particles/ParticleSimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Orvex
{
namespace
{
constexpr float kFrame = 1.0f / 60.0f;

// Frames of the player loop over every listed system, with the engine clock.
struct Clock
{
    // Absolute time, starting again from zero in each test. It grows by the same kFrame that
    // BeginUpdateAll receives, so clock and steps can't drift apart.
    double now = 0.0;
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            now += kFrame;
            // Set before the update, so the step runs with the clock already at this frame's time.
            ParticleSimulation::SetEngineTime(now);
            ParticleSimulation::BeginUpdateAll(kFrame, nullptr);
            ParticleSimulation::EndUpdateAll();
        }
    }
};

// Present and in the scene, as a system must be to suspend. StretchedParticlesBoundsHoldTheirTails
// repeats the two scales as 0.5 and 2.0 in its tail formula, so change them together.
ParticleRendererFacts DrawnAs(int renderMode)
{
    ParticleRendererFacts facts;
    facts.present = true;
    facts.inScene = true;
    facts.renderMode = renderMode;
    facts.velocityScale = 0.5f;
    facts.lengthScale = 2.0f;
    return facts;
}

// Settles at 150 particles: 100 a second, each living 1.5 s. The 2 s cycle is longer than a
// lifetime, so a test can cross a loop with live particles.
void Fountain(ParticleSimulation& ps, uint32_t seed)
{
    ps.GetSettings().randomSeed = seed;
    ps.GetSettings().lengthInSec = 2.0f;
    ps.initialModule.startLifetime.SetConstant(1.5f);
    ps.initialModule.startSpeed.SetTwoConstants(2.0f, 5.0f);
    ps.emissionModule.rate.SetConstant(100.0f);
    ps.SetRendererFacts(DrawnAs(kParticleBillboard));
    // Waking comes last so that it sees the settings above. Anything a test needs in place at load
    // has to be set before Fountain is called.
    ps.AwakeFromLoad();
}

TEST(ParticleSystemSuspension, InvisibleSystemSleepsAndWakesWithItsTwinsParticles)
{
    Clock clock;
    ParticleSimulation seen, away;
    Fountain(seen, 5);
    Fountain(away, 5);
    clock.Frames(60);
    ASSERT_TRUE(away.MaySuspend());

    away.BecameInvisible();
    EXPECT_TRUE(away.IsSuspended());
    EXPECT_EQ(away.GetParticleCount(), 0u);
    EXPECT_TRUE(away.IsPlaying());
    EXPECT_EQ(ParticleSimulation::GetUpdateListCount(), 1); // only the twin still runs
    clock.Frames(150);                                      // past a cycle end, lifetimes over
    EXPECT_EQ(away.GetParticleCount(), 0u);

    // The clock stands at 3.5 s, 2.5 of them slept through. No frame runs between this call and
    // the count below, so the particles have to come from the rebuild itself.
    away.BecameVisible();
    EXPECT_FALSE(away.IsSuspended());
    EXPECT_TRUE(away.IsPlaying());
    EXPECT_EQ(ParticleSimulation::GetUpdateListCount(), 2);
    const int twin = static_cast<int>(seen.GetParticleCount());
    EXPECT_NEAR(static_cast<int>(away.GetParticleCount()), twin, 3) << twin;
    // Just under two frames of 0.0167 s. Both systems have looped once by now, so a wake that
    // forgot the 2 s wrap would miss by far more.
    EXPECT_NEAR(away.GetState().time, seen.GetState().time, 0.03f);
    clock.Frames(30);
    EXPECT_NEAR(static_cast<int>(away.GetParticleCount()), static_cast<int>(seen.GetParticleCount()), 3);

    // Seen again while already running: nothing happens.
    const uint32_t count = away.GetParticleCount();
    away.BecameVisible();
    EXPECT_EQ(away.GetParticleCount(), count);
}

TEST(ParticleSystemSuspension, TheRebuildPlacesParticlesWhereSteppingWould)
{
    Clock clock;
    ParticleSimulation seen, away;
    for (ParticleSimulation* ps : {&seen, &away})
    {
        Fountain(*ps, 6);
        // Shape, speed, rotation and forces are all made constant, so that a particle's state
        // depends on its age alone and can be checked by formula.
        ps->shapeModule.enabled = false; // every particle starts along +z
        ps->initialModule.startSpeed.SetConstant(3.0f);
        ps->initialModule.startRotation.SetConstant(0.0f);
        ps->velocityModule.enabled = true;
        ps->velocityModule.x.SetConstant(1.0f);
        ps->velocityModule.y.SetConstant(0.0f);
        ps->velocityModule.z.SetConstant(0.0f);
        ps->forceModule.enabled = true;
        ps->forceModule.x.SetConstant(0.0f);
        ps->forceModule.y.SetConstant(-2.0f);
        ps->forceModule.z.SetConstant(0.0f);
        ps->rotationModule.enabled = true;
        ps->rotationModule.curve.SetConstant(2.0f);
    }
    clock.Frames(20);
    away.BecameInvisible();
    ASSERT_TRUE(away.IsSuspended());
    clock.Frames(100);
    away.BecameVisible();
    // One ordinary step after the rebuild, so the rebuilt state must also carry on correctly. The
    // total is 121 frames, about 2 s, which is longer than the 1.5 s lifetime.
    clock.Frames(1);
    ASSERT_NEAR(static_cast<int>(away.GetParticleCount()), static_cast<int>(seen.GetParticleCount()), 3);
    // Stepped or rebuilt, a particle of age a is at (a, -a^2, 3 a), falling at 2 a and turned by 2 a.
    for (const ParticleSimulation* ps : {&seen, &away})
    {
        const ParticleBuffer& b = ps->GetParticles();
        float oldest = 0.0f;
        for (uint32_t i = 0; i < b.GetParticleCount(); ++i)
        {
            // The remaining lifetime counts down from startLifetime. With 0.5 s left of 1.5 the
            // age is 1, which puts the particle at (1, -1, 3).
            const float age = b.startLifetime[i] - b.lifetime[i];
            oldest = std::max(oldest, age);
            EXPECT_NEAR(b.position[i].x, age, 0.02f);
            EXPECT_NEAR(b.position[i].y, -age * age, 0.05f);
            EXPECT_NEAR(b.velocity[i].y, -2.0f * age, 0.05f);
            EXPECT_NEAR(b.position[i].z, 3.0f * age, 0.05f);
            EXPECT_NEAR(b.rotation[i], 2.0f * age, 0.05f);
        }
        // Keeps the loop from passing on an empty or freshly started system: particles close to
        // the full 1.5 s must have been among those checked.
        EXPECT_GT(oldest, 1.4f);
    }
}

// Each case takes a fountain that could suspend and changes one thing about it, so a failure,
// printed with the case's name, points at a single condition.
TEST(ParticleSystemSuspension, SystemsThatDependOnMoreThanTimeKeepRunning)
{
    struct Case
    {
        const char* name;
        void (*setUp)(ParticleSimulation&);
    } cases[] = {
        {"stretched", [](ParticleSimulation& ps) { ps.SetRendererFacts(DrawnAs(kParticleStretchedBillboard)); }},
        {"not in the scene",
         [](ParticleSimulation& ps)
         {
             ParticleRendererFacts facts = DrawnAs(kParticleBillboard);
             facts.inScene = false;
             ps.SetRendererFacts(facts);
         }},
        {"no renderer", [](ParticleSimulation& ps) { ps.SetRendererFacts(ParticleRendererFacts()); }},
        {"random lifetime", [](ParticleSimulation& ps) { ps.initialModule.startLifetime.SetTwoConstants(1, 2); }},
        {"world space", [](ParticleSimulation& ps) { ps.GetSettings().moveWithTransform = false; }},
        {"collision", [](ParticleSimulation& ps) { ps.collisionModule.enabled = true; }},
        {"by distance", [](ParticleSimulation& ps) { ps.emissionModule.m_Type = 1; }},
        {"random force per frame",
         [](ParticleSimulation& ps)
         {
             ps.forceModule.enabled = true;
             ps.forceModule.randomizePerFrame = true;
         }},
        {"edited emission", [](ParticleSimulation& ps) { ps.SetProceduralInvalid(); }},
    };
    for (const Case& c : cases)
    {
        Clock clock;
        ParticleSimulation ps;
        Fountain(ps, 8);
        // Runs after Fountain has already woken the system, so the change must be noticed when
        // BecameInvisible is called and not just at load.
        c.setUp(ps);
        clock.Frames(10);
        ps.BecameInvisible();
        EXPECT_FALSE(ps.IsSuspended()) << c.name;
        // The system is created anew for each case, so a count of 1 also needs the previous case's
        // system to have left the list when destroyed.
        EXPECT_EQ(ParticleSimulation::GetUpdateListCount(), 1) << c.name;
    }
}

TEST(ParticleSystemSuspension, SubEmittersAndStoppedSystemsNeverFastForward)
{
    Clock clock;
    ParticleSimulation parent, child;
    Fountain(parent, 2);
    Fountain(child, 3);
    parent.subModule.enabled = true;
    // Being another system's sub-emitter is the only thing that sets the child apart from a plain
    // fountain, which does suspend.
    parent.SetSubEmitter(kSubEmitterDeath, 0, &child);
    clock.Frames(5);
    child.BecameInvisible();
    EXPECT_FALSE(child.IsSuspended());

    ParticleSimulation stopped;
    Fountain(stopped, 4);
    clock.Frames(5);
    stopped.BecameInvisible();
    ASSERT_TRUE(stopped.IsSuspended());
    // Stopped while asleep: waking must clear the suspended state without rebuilding particles for
    // the time that passed.
    stopped.Stop();
    clock.Frames(5);
    stopped.BecameVisible();
    EXPECT_FALSE(stopped.IsSuspended());
    EXPECT_EQ(stopped.GetParticleCount(), 0u);
}

TEST(ParticleSystemBounds, StretchedParticlesBoundsHoldTheirTails)
{
    // The plain billboard is the control. Its bounds leave some tails outside, which shows that
    // the stretched bounds really grew and that the check isn't met by loose bounds.
    for (const int mode : {kParticleBillboard, kParticleStretchedBillboard})
    {
        Clock clock;
        ParticleSimulation ps;
        Fountain(ps, 11);
        ps.initialModule.startSize.SetConstant(0.1f);
        ps.SetRendererFacts(DrawnAs(mode));
        clock.Frames(20);
        const ParticleBuffer& b = ps.GetParticles();
        ASSERT_GT(b.GetParticleCount(), 0u);
        const Vector3f lo = ps.GetState().boundsMin, hi = ps.GetState().boundsMax;
        int outside = 0;
        for (uint32_t i = 0; i < b.GetParticleCount(); ++i)
        {
            const Vector3f v = b.velocity[i] + b.animatedVelocity[i];
            // Velocity scale plus length scale times size over speed. Without animated velocity
            // the tail is 0.5 * speed + 0.2 long: 1.2 at speed 2 and 2.7 at speed 5.
            const Vector3f tail = b.position[i] - b.velocity[i] * (0.5f + 2.0f * b.size[i] / Magnitude(v));
            const bool inside = tail.x >= lo.x && tail.y >= lo.y && tail.z >= lo.z && tail.x <= hi.x &&
                                tail.y <= hi.y && tail.z <= hi.z;
            outside += inside ? 0 : 1;
        }
        if (mode == kParticleStretchedBillboard)
            EXPECT_EQ(outside, 0);
        else
            EXPECT_GT(outside, 0); // the streaks reach well behind the emitter
    }
}

TEST(ParticleSystemBounds, TimeOnlySystemsBoundTheirParticlesFromTheCurves)
{
    Clock clock;
    ParticleSimulation ps;
    ps.shapeModule.type = kShapeSphere;
    ps.shapeModule.radius = 0.5f;
    ps.velocityModule.enabled = true;
    ps.velocityModule.x.SetConstant(3.0f);
    ps.forceModule.enabled = true;
    ps.forceModule.y.SetConstant(-2.0f);
    // Called after the modules are set, because it ends by waking the system.
    Fountain(ps, 12);
    ASSERT_TRUE(ps.MaySuspend());
    clock.Frames(5);
    const Vector3f lo = ps.GetState().boundsMin, hi = ps.GetState().boundsMax;
    // Lifetime 1.5 s: the velocity carries particles 4.5 along x, the force 2.25 down y.
    EXPECT_GE(hi.x, 4.5f);
    EXPECT_LE(lo.y, -2.25f);
    // Two seconds, a full cycle, so births, deaths and the loop all happen while the bounds must
    // stay exactly as they were after five frames.
    for (int frame = 0; frame < 120; ++frame)
    {
        clock.Frames(1);
        EXPECT_EQ(ps.GetState().boundsMin, lo) << "from the curves, not from the particles";
        EXPECT_EQ(ps.GetState().boundsMax, hi);
        const ParticleBuffer& b = ps.GetParticles();
        for (uint32_t i = 0; i < b.GetParticleCount(); ++i)
            for (int a = 0; a < 3; ++a)
            {
                ASSERT_GE(b.position[i][a], lo[a]) << frame;
                ASSERT_LE(b.position[i][a], hi[a]) << frame;
            }
    }
}

// Parents that live 1 s and burst ten children of 2 s each when they die.
void Fireworks(ParticleSimulation& parent, ParticleSimulation& child, bool prewarm)
{
    // The child must not start by itself: its particles come only from the parent's deaths.
    child.GetSettings().playOnAwake = false;
    child.GetSettings().randomSeed = 31;
    child.initialModule.startLifetime.SetConstant(2.0f);
    // Far above the 1000 or so alive at once (50 deaths a second, 10 children each, 2 s of life),
    // so the limit never hides a difference.
    child.initialModule.maxNumParticles = 100000;
    child.emissionModule.rate.SetConstant(0.0f);
    child.emissionModule.m_BurstCount = 1;
    child.emissionModule.burstTime[0] = 0.0f;
    child.emissionModule.burstCount[0] = 10;
    // The child wakes before the parent, since a prewarmed parent already sends it bursts while
    // waking.
    child.AwakeFromLoad();
    parent.GetSettings().randomSeed = 30;
    parent.GetSettings().lengthInSec = 1.0f;
    parent.GetSettings().prewarm = prewarm;
    parent.initialModule.startLifetime.SetConstant(1.0f);
    parent.emissionModule.rate.SetConstant(50.0f);
    parent.subModule.enabled = true;
    parent.SetSubEmitter(kSubEmitterDeath, 0, &child);
    parent.AwakeFromLoad();
}

TEST(ParticleSimulationPlayback, PrewarmCoversTheSubEmittersLifetimes)
{
    ParticleSimulation parent, child;
    Fireworks(parent, child, true);
    EXPECT_FLOAT_EQ(parent.MaxSubEmitterLifetime(1.0f), 3.0f);
    // Read before any frame runs, because the clock below steps this pair too.
    const int prewarmed = static_cast<int>(child.GetParticleCount());

    Clock clock;
    ParticleSimulation twin, twinChild;
    Fireworks(twin, twinChild, false);
    clock.Frames(180); // the 3 s span the prewarm ran, from the start
    const int simulated = static_cast<int>(twinChild.GetParticleCount());
    ASSERT_GT(simulated, 500);
    // Within five percent: for 1000 simulated children, 50 either way.
    EXPECT_LE(std::abs(prewarmed - simulated), simulated / 20) << prewarmed << " vs " << simulated;
    EXPECT_NEAR(static_cast<int>(parent.GetParticleCount()), static_cast<int>(twin.GetParticleCount()), 3);
}

TEST(ParticleSimulationPlayback, SubEmitterLifetimeChainsEndAtLoops)
{
    ParticleSimulation a, b, c;
    a.initialModule.startLifetime.SetConstant(1.0f);
    b.initialModule.startLifetime.SetConstant(2.0f);
    c.initialModule.startLifetime.SetConstant(4.0f);
    a.SetSubEmitter(kSubEmitterBirth, 0, &b);
    a.SetSubEmitter(kSubEmitterDeath, 1, &a); // itself: ignored
    b.SetSubEmitter(kSubEmitterCollision, 0, &c);
    c.SetSubEmitter(kSubEmitterDeath, 0, &a); // back to the first: ends the chain
    // The 1 s passed in, then 2 for b and 4 for c. The link from c back to a adds nothing.
    EXPECT_FLOAT_EQ(a.MaxSubEmitterLifetime(1.0f), 7.0f);
    EXPECT_FLOAT_EQ(c.MaxSubEmitterLifetime(0.0f), 3.0f); // c -> a -> b, not back to c
    // Without sub-emitters the result is 0, not the lifetime passed in.
    EXPECT_FLOAT_EQ(ParticleSimulation().MaxSubEmitterLifetime(1.0f), 0.0f);
}

} // namespace
} // namespace Orvex
