// The modules that act on live particles, each against values worked out by
// hand from its rules.
#include "engine/base/JobScheduler.h"
#include "engine/base/math/WindZones.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/tests/AnalyticRaycast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace Orvex
{
namespace
{
// The keys lie one unit of time apart, so the difference of the values is also the slope. Using it
// for both tangents of both keys makes the curve a straight line: from 2 to 0 the slope is -2 and
// the value at 0.5 is 1.
void SetLinearKeys(AnimationCurveFloat& curve, float from, float to)
{
    const float slope = to - from;
    std::vector<AnimationCurveFloat::KeyframeT> k;
    k.emplace_back(0.0f, from, slope, slope);
    k.emplace_back(1.0f, to, slope, slope);
    curve.Assign(k.data(), k.data() + k.size());
}

// A ramp over life from `from` to `to` (times the scalar 1).
void MakeRamp(MinMaxCurve& curve, float from, float to)
{
    SetLinearKeys(curve.maxCurve, from, to);
    curve.minMaxState = kMMCCurve;
    curve.scalar = 1.0f;
    // Comes after the keys are assigned, because the polynomials are built from them; the result
    // says whether the curve may use the optimized form.
    curve.isOptimized = curve.BuildPolynomials();
}

// n particles of life 1 at normalized age `age`, at rest, seeds 1..n.
ParticleBuffer MakeParticles(uint32_t n, float age = 0.0f)
{
    ParticleBuffer b;
    b.Resize(n);
    for (uint32_t i = 0; i < n; ++i)
    {
        b.position[i] = b.velocity[i] = b.animatedVelocity[i] = Vector3f(0, 0, 0);
        b.rotation[i] = 0.0f;
        b.size[i] = 1.0f;
        b.color[i] = ColorRGBA32(255, 255, 255, 255);
        // Distinct seeds that start at 1, so each particle has its own and none has seed 0.
        b.randomSeed[i] = i + 1;
        b.startLifetime[i] = 1.0f;
        // Lifetime is what remains and counts down from startLifetime, so an age of 0.25 is stored
        // as 0.75.
        b.lifetime[i] = 1.0f - age;
    }
    return b;
}

// The limit applies to the sum of velocity and animated velocity, but only the velocity part is
// changed. For the third case the sum (3, 4, 0) has speed 5 and is scaled by 2 / 5 to (1.2, 1.6,
// 0); taking off the animated (0, 4, 0) leaves (1.2, -2.4, 0).
TEST(ParticleModules, TheVelocityLimitClampsTheTotalSpeed)
{
    const ParticleSystemSettings settings;
    const ParticleSystemRunState state;
    const struct
    {
        const char* name;
        bool separateAxis;
        // The share of the excess speed that is removed. At 0.5, speed 5 over limit 2 loses half
        // of 3 and becomes 3.5, which scales (3, 4, 0) by 0.7 to (2.1, 2.8, 0).
        float dampen;
        Vector3f velocity, animated, expectedVelocity;
    } kCases[] = {
        {"speed 5 limited to 2", false, 1.0f, {3, 4, 0}, {0, 0, 0}, {1.2f, 1.6f, 0}},
        {"half the excess removed", false, 0.5f, {3, 4, 0}, {0, 0, 0}, {2.1f, 2.8f, 0}},
        {"animated part kept", false, 1.0f, {3, 0, 0}, {0, 4, 0}, {1.2f, -2.4f, 0}},
        {"below the limit untouched", false, 1.0f, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}},
        {"at rest: the negated animated velocity", false, 1.0f, {-3e-6f, 0, 0}, {3e-6f, 0, 0}, {-3e-6f, 0, 0}},
        {"per axis, x limited to 1", true, 1.0f, {-4, 0, 0}, {0, 0, 0}, {-1, 0, 0}},
    };
    for (const auto& c : kCases)
    {
        ClampVelocityModule clamp;
        clamp.enabled = true;
        clamp.separateAxis = c.separateAxis;
        clamp.dampen = c.dampen;
        // All limits are set in every case, and separateAxis picks which count. The first case
        // ends with 1.2 along x, above the axis limit of 1, while the last ends at 1, below the
        // overall limit of 2.
        clamp.magnitude.SetConstant(2.0f);
        clamp.x.SetConstant(1.0f);
        clamp.y.SetConstant(10.0f);
        clamp.z.SetConstant(10.0f);
        ParticleBuffer b = MakeParticles(1);
        b.velocity[0] = c.velocity;
        b.animatedVelocity[0] = c.animated;
        clamp.Update(settings, state, b, 0, 1);
        // A NaN fails this comparison too, which matters for the case whose total speed is zero
        // and has no direction to scale.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(b.velocity[0][k], c.expectedVelocity[k], 1e-5f) << c.name << " axis " << k;
    }
}

// With no emission, no shape and no start speed, the one emitted particle moves only through the
// two modules. The velocity curve shows up in animatedVelocity and the force in velocity, so each
// can be checked alone.
TEST(ParticleModules, VelocityAndForceOverLife)
{
    ParticleSimulation ps;
    ps.GetSettings().randomSeed = 3;
    ps.emissionModule.enabled = false;
    ps.shapeModule.enabled = false;
    ps.initialModule.startSpeed.SetScalar(0.0f);
    ps.initialModule.startLifetime.SetScalar(10.0f);
    ps.velocityModule.enabled = true;
    ps.velocityModule.x.SetConstant(2.0f);
    ps.velocityModule.y.SetConstant(0.0f);
    ps.velocityModule.z.SetConstant(0.0f);
    ps.forceModule.enabled = true;
    ps.forceModule.x.SetConstant(0.0f);
    ps.forceModule.y.SetConstant(1.0f);
    ps.forceModule.z.SetConstant(0.0f);
    ps.SetFixedDeltaTime(0.02f);
    ps.Play(false);
    ps.Emit(1);
    const Vector3f start = ps.GetParticles().position[0];
    // The test drives Update directly here, without BeginUpdateAll, so it makes the preparing call
    // itself.
    ps.PrepareUpdate(0.02f);
    ps.Update(0.02f, false);
    // The curve velocity is rebuilt every step; the force accumulates.
    EXPECT_NEAR(ps.GetParticles().animatedVelocity[0].x, 2.0f, 1e-6f);
    // A force of 1 over a step of 0.02 adds 0.02, and the second step brings it to 0.04.
    EXPECT_NEAR(ps.GetParticles().velocity[0].y, 0.02f, 1e-6f);
    ps.Update(0.02f, false);
    EXPECT_NEAR(ps.GetParticles().animatedVelocity[0].x, 2.0f, 1e-6f);
    EXPECT_NEAR(ps.GetParticles().velocity[0].y, 0.04f, 1e-6f);
    // Two steps of 0.02 at speed 2 make 0.08; the start is subtracted because the emitted position
    // is not assumed to be zero.
    EXPECT_NEAR(ps.GetParticles().position[0].x - start.x, 0.08f, 1e-5f);
    ps.SyncJobs();
}

TEST(ParticleModules, ExternalForcesFollowInjectedZones)
{
    const ParticleSystemSettings settings;
    ParticleSystemRunState state;
    // These bounds decide which zones can matter to the system; the far zone below ends at y = 40,
    // well above the top at 1.
    state.boundsMin = Vector3f(-1, -1, -1);
    state.boundsMax = Vector3f(1, 1, 1);
    ExternalForcesModule module;
    module.enabled = true;
    module.multiplier = 2.0f;

    ParticleBuffer empty = MakeParticles(1);
    // Runs before any zone of this test is linked, so the list of prepared zones is expected to
    // have no effect.
    ExternalForcesModule::PrepareForceZones(GetWindZoneList(), 0.0f, state.forceZones);
    module.Update(settings, state, empty, 0, 1, 0.5f);
    EXPECT_EQ(empty.velocity[0], Vector3f(0, 0, 0)) << "no zones, no force";

    WindZone wind, pull, far;
    wind.forward = Vector3f(1, 0, 0);
    wind.windMain = 3.0f;
    pull.mode = kWindZoneSpherical;
    pull.position = Vector3f(0, 4, 0);
    // The particle at the origin is 4 away from the centre, half the radius, and the 0.25 in the
    // sum below is that half squared.
    pull.radius = 8.0f;
    pull.windMain = 1.0f;
    far.mode = kWindZoneSpherical;
    far.position = Vector3f(0, 50, 0);
    far.radius = 10.0f; // does not reach the bounds
    far.windMain = 100.0f;
    for (WindZone* zone : {&wind, &pull, &far})
    {
        // Without a pulse the force follows from windMain, so the time passed to PrepareForceZones
        // does not alter the expected values.
        zone->windPulseMagnitude = 0.0f;
        zone->Link(GetWindZoneList());
    }
    ExternalForcesModule::PrepareForceZones(GetWindZoneList(), 0.0f, state.forceZones);
    // Preparing keeps all three zones, including the one out of reach. That one is left out during
    // Update: with a windMain of 100 it would push y far beyond the expected 0.75.
    ASSERT_EQ(state.forceZones.size(), 3u);
    ParticleBuffer b = MakeParticles(1);
    module.Update(settings, state, b, 0, 1, 0.5f);
    // Directional: 3 * 2 * 0.5 along x. Spherical: towards (0, 4, 0), 1 * 2 * (1 - 0.25) * 0.5.
    EXPECT_NEAR(b.velocity[0].x, 3.0f, 1e-5f);
    EXPECT_NEAR(b.velocity[0].y, 0.75f, 1e-5f);
    EXPECT_NEAR(b.velocity[0].z, 0.0f, 1e-6f);
}

TEST(ParticleModules, ColourSizeAndRotationOverLifeAndBySpeed)
{
    // Both particles are at half their life. The first stays at rest and the second moves at 5, so
    // the modules that go by speed must tell them apart while the others treat them alike.
    ParticleBuffer b = MakeParticles(2, 0.5f);
    b.velocity[1] = Vector3f(0, 5, 0);
    b.color[0] = b.color[1] = ColorRGBA32(200, 100, 50, 255);

    ColorModule color;
    const GradientColorKey colors[2] = {{{1, 1, 1, 1}, 0.0f}, {{0, 0, 0, 1}, 1.0f}};
    const GradientAlphaKey alphas[2] = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    color.gradient.maxGradient.SetKeys(colors, 2, alphas, 2);
    color.gradient.minMaxState = 1;
    // The module multiplies into this copy, which must start out with the particle colours: 200 *
    // 0.5 gives 100 and 255 * 0.5 about 128.
    std::vector<ColorRGBA32> renderColors(b.color.begin(), b.color.end());
    color.Update(b, renderColors.data(), 0, 2);
    // White to transparent black at half the life: each channel about halved.
    EXPECT_NEAR(renderColors[0].r, 100, 2);
    EXPECT_NEAR(renderColors[0].g, 50, 2);
    EXPECT_NEAR(renderColors[0].a, 128, 2);
    EXPECT_EQ(b.color[0], ColorRGBA32(200, 100, 50, 255)) << "the stored colour is unchanged";

    ColorBySpeedModule colorBySpeed;
    colorBySpeed.gradient.maxGradient.SetKeys(colors, 2, alphas, 2);
    colorBySpeed.gradient.minMaxState = 1;
    // Speeds are mapped from this range onto 0 to 1 before the gradient is read, so speed 5 reads
    // it at 0.5.
    colorBySpeed.range = SpeedRange{0.0f, 10.0f};
    std::vector<ColorRGBA32> bySpeed(b.color.begin(), b.color.end());
    colorBySpeed.Update(b, bySpeed.data(), 0, 2);
    EXPECT_EQ(bySpeed[0], b.color[0]) << "at rest: the gradient at 0 (white)";
    EXPECT_NEAR(bySpeed[1].r, 100, 2) << "speed 5 of 10: the gradient at 0.5";

    SizeModule size;
    MakeRamp(size.curve, 2.0f, 0.0f);
    SizeBySpeedModule sizeBySpeed;
    MakeRamp(sizeBySpeed.curve, 1.0f, 3.0f);
    sizeBySpeed.range = SpeedRange{0.0f, 10.0f};
    // Each size module multiplies into this array, so the results build on one another and the
    // order of the calls below matters for the expected values.
    float sizes[2] = {1.0f, 1.0f};
    size.Update(b, sizes, 0, 2);
    EXPECT_NEAR(sizes[0], 1.0f, 1e-5f) << "2 to 0 at half life";
    sizeBySpeed.Update(b, sizes, 0, 2);
    EXPECT_NEAR(sizes[0], 1.0f, 1e-5f) << "at rest: 1";
    EXPECT_NEAR(sizes[1], 2.0f, 1e-5f) << "speed 5: 2, times 1 over life";
    // The sizes are 1 and 2 at this point, so a factor of -1 would make them negative without the
    // lower bound of 0.
    size.curve.SetConstant(-1.0f);
    size.Update(b, sizes, 0, 2);
    EXPECT_EQ(sizes[0], 0.0f) << "negative sizes become 0";

    // Comes before the rotation modules run, as they write rotationalSpeed, which MakeParticles
    // does not fill in.
    b.SetUsesRotationalSpeed();
    RotationModule rotation;
    rotation.curve.SetConstant(2.0f);
    RotationBySpeedModule rotationBySpeed;
    MakeRamp(rotationBySpeed.curve, 0.0f, 4.0f);
    rotationBySpeed.range = SpeedRange{0.0f, 10.0f};
    rotation.Update(b, 0, 2);
    // Adds to what the module before it left: the ramp gives 0 at rest and 2 at speed 5, for
    // totals of 2 and 4.
    rotationBySpeed.Update(b, 0, 2);
    EXPECT_NEAR(b.rotationalSpeed[0], 2.0f, 1e-5f);
    EXPECT_NEAR(b.rotationalSpeed[1], 4.0f, 1e-5f) << "2 over life + 2 at speed 5";
}

TEST(ParticleModules, RotationOverLifeTurnsParticlesEachStep)
{
    ParticleSimulation ps;
    ps.emissionModule.enabled = false;
    ps.initialModule.startRotation.SetScalar(0.5f);
    ps.rotationModule.enabled = true;
    ps.rotationModule.curve.SetConstant(2.0f);
    ps.Play(false);
    ps.PrepareUpdate(0.02f);
    ps.Emit(1);
    // Reading the angle back after the emission makes the check depend only on the turn of one
    // step, 2 * 0.02 = 0.04.
    const float start = ps.GetParticles().rotation[0];
    ps.Update(0.02f, false);
    EXPECT_NEAR(ps.GetParticles().rotation[0], start + 2.0f * 0.02f, 1e-5f);
}

// The result is a position within the whole sheet from 0 up to 1, not a tile number: with 4 by 4
// tiles, 0.5 is the start of tile 8.
TEST(ParticleModules, TextureSheetPositions)
{
    ParticleBuffer b = MakeParticles(1, 0.5f);
    UVModule uv;
    uv.tilesX = uv.tilesY = 4;
    MakeRamp(uv.frameOverTime, 0.0f, 1.0f);
    // Starts outside the valid range, so an Update that wrote nothing would be noticed.
    float position = -1.0f;
    uv.Update(b, &position, 0, 1);
    EXPECT_NEAR(position, 0.5f, 1e-5f) << "tile 8 of 16";
    uv.cycles = 2.0f;
    // The age is now 0.25, and two cycles double it to the same 0.5 as before.
    b.lifetime[0] = 0.75f;
    uv.Update(b, &position, 0, 1);
    EXPECT_NEAR(position, 0.5f, 1e-5f) << "two cycles, a quarter of the life";
    uv.cycles = 1.0f;
    uv.animationType = 1;
    uv.randomRow = false;
    uv.rowIndex = 2;
    uv.Update(b, &position, 0, 1);
    // In this mode the animation stays inside one row. Row 2 of 4 covers 0.5 up to, but not
    // including, 0.75.
    EXPECT_GE(position, 0.5f);
    EXPECT_LT(position, 0.75f);
    // A curve value of 1 is the end of the sheet and wraps round to 0, so the position stays below
    // 1.
    UVModule defaults;
    defaults.Update(b, &position, 0, 1);
    EXPECT_EQ(position, 0.0f) << "one tile, constant 1: the single tile";
}

// CheckConsistency brings stored values back into the range the modules work with. Each case
// stores a value outside it and names the nearest permitted one, or a fixed fallback.
TEST(ParticleModules, LoadTimeRepairs)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float stored, expected;
    } kCycles[] = {{3.9f, 3.0f}, {0.5f, 1.0f}, {2.7f, 2.0f}, {nan, 1.0f}};
    for (const auto& c : kCycles)
    {
        UVModule uv;
        uv.cycles = c.stored;
        uv.CheckConsistency();
        EXPECT_EQ(uv.cycles, c.expected) << c.stored;
    }
    UVModule uv;
    uv.tilesX = 0;
    uv.tilesY = 4;
    // Row 7 is too high for four rows and becomes the last one, 3. The tile count of 0 is raised
    // to 1 in the same call.
    uv.rowIndex = 7;
    uv.frameOverTime.SetScalar(2.0f);
    uv.animationType = 5;
    uv.CheckConsistency();
    EXPECT_EQ(uv.tilesX, 1);
    EXPECT_EQ(uv.rowIndex, 3);
    EXPECT_EQ(uv.frameOverTime.scalar, 1.0f);
    EXPECT_EQ(uv.animationType, 1);

    const struct
    {
        float stored, expected;
    } kDampen[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}};
    // The value 0.3 is already in range and must come through unchanged, while the negative speed
    // limit is raised to 0 each time.
    for (const auto& c : kDampen)
    {
        ClampVelocityModule clamp;
        clamp.dampen = c.stored;
        clamp.magnitude.SetScalar(-3.0f);
        clamp.CheckConsistency();
        EXPECT_EQ(clamp.dampen, c.expected);
        EXPECT_EQ(clamp.magnitude.scalar, 0.0f);
    }

    CollisionModule collision;
    collision.bounce = 3.0f;
    collision.dampen = -1.0f;
    collision.particleRadius = 0.0f;
    collision.energyLossOnCollision = 1.5f;
    collision.CheckConsistency();
    EXPECT_EQ(collision.bounce, 2.0f);
    EXPECT_EQ(collision.dampen, 0.0f);
    EXPECT_EQ(collision.particleRadius, 0.01f);
    EXPECT_EQ(collision.energyLossOnCollision, 1.0f);

    RotationBySpeedModule rotation;
    // A range of no width cannot map a speed onto 0 to 1, as that divides by the width. This
    // module moves the upper end up by 0.001, whereas the colour module below moves the lower end
    // down.
    rotation.range = SpeedRange{3.0f, 3.0f};
    rotation.CheckConsistency();
    EXPECT_FLOAT_EQ(rotation.range.y, 3.001f);
    ColorBySpeedModule color;
    color.range = SpeedRange{3.0f, 3.0f};
    color.CheckConsistency();
    EXPECT_FLOAT_EQ(color.range.x, 2.999f);
}

// Planes-mode collisions, one step at a time.
struct PlaneCollision
{
    PlaneCollision()
    {
        module.enabled = true;
        // A plane facing up through the origin, so particles with a negative y are behind it.
        state.collisionPlanes.push_back(Plane{Vector3f(0, 1, 0), 0.0f});
    }
    // Runs the module over the buffer from particle 0. The first callback kills a particle by
    // moving the last one into its slot and shrinking the buffer, so particle order is not kept.
    // The second counts collisions.
    void Step(ParticleBuffer& b, float dt = 0.02f)
    {
        module.Update(
            settings, state, b, 0, dt,
            [&b](uint32_t i)
            {
                // For the last particle this is a move onto itself, and the resize alone removes
                // it.
                b.MoveParticle(i, b.GetParticleCount() - 1);
                b.Resize(b.GetParticleCount() - 1);
            },
            [this](uint32_t) { ++collisions; });
    }
    ParticleSystemSettings settings;
    ParticleSystemRunState state;
    CollisionModule module;
    int collisions = 0;
};

TEST(ParticleCollision, APlaneBounceMirrorsPositionAndVelocity)
{
    PlaneCollision c;
    ParticleBuffer b = MakeParticles(1);
    b.position[0] = Vector3f(0, -0.1f, 0);
    b.velocity[0] = Vector3f(0, -1, 0);
    c.Step(b);
    EXPECT_NEAR(b.position[0].y, 0.12f, 1e-6f);
    EXPECT_NEAR(b.velocity[0].y, 1.0f, 1e-6f);
    EXPECT_EQ(c.collisions, 1);

    // bounce 0 keeps only the tangential motion; dampen 1 stops the particle.
    const struct
    {
        // Of the incoming (2, -1, 0), bounce scales the part along the plane normal and dampen
        // then takes its share of the whole. With 1 and 0.5 the velocity turns into (2, 1, 0) and
        // is halved to (1, 0.5, 0).
        float bounce, dampen;
        Vector3f expected;
    } kCases[] = {{0.0f, 0.0f, {2, 0, 0}}, {1.0f, 1.0f, {0, 0, 0}}, {1.0f, 0.5f, {1, 0.5f, 0}}};
    for (const auto& k : kCases)
    {
        PlaneCollision d;
        d.module.bounce = k.bounce;
        d.module.dampen = k.dampen;
        ParticleBuffer p = MakeParticles(1);
        p.position[0] = Vector3f(0, -0.1f, 0);
        p.velocity[0] = Vector3f(2, -1, 0);
        d.Step(p);
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(p.velocity[0][a], k.expected[a], 1e-5f) << k.bounce << " " << k.dampen;
    }
}

TEST(ParticleCollision, EnergyLossAndSlowParticlesKill)
{
    PlaneCollision c;
    // Each collision costs half of the start lifetime of 1. The first particle goes from 0.9 to
    // 0.4 and dies at its second hit; the other has only 0.4 and dies at once.
    c.module.energyLossOnCollision = 0.5f;
    ParticleBuffer b = MakeParticles(2);
    b.lifetime[0] = 0.9f; // more than half left: survives the first collision
    b.lifetime[1] = 0.4f; // less than half: dies at the first
    for (int collision = 1; collision <= 2; ++collision)
    {
        // A survivor was bounced above the plane, so it is put back below it, moving down, before
        // the next step.
        for (uint32_t i = 0; i < b.GetParticleCount(); ++i)
        {
            b.position[i] = Vector3f(0, -0.1f, 0);
            b.velocity[i] = Vector3f(0, -1, 0);
        }
        c.Step(b);
        EXPECT_EQ(b.GetParticleCount(), collision == 1 ? 1u : 0u) << "after collision " << collision;
    }

    // A particle killed for its speed hands its slot to the last one, which is still tested.
    PlaneCollision slow;
    slow.module.minKillSpeed = 2.0f;
    ParticleBuffer p = MakeParticles(2);
    p.position[0] = p.position[1] = Vector3f(0, -0.1f, 0);
    // Speed 1.5 is below the kill speed of 2, while the second particle's 3 is above it.
    p.velocity[0] = Vector3f(0, -1.5f, 0);
    p.velocity[1] = Vector3f(0, -3, 0);
    slow.Step(p);
    ASSERT_EQ(p.GetParticleCount(), 1u);
    EXPECT_NEAR(p.velocity[0].y, 3.0f, 1e-5f) << "the moved particle bounced too";
    // The collision that kills is counted as well, so both particles contribute one.
    EXPECT_EQ(slow.collisions, 2);
}

// A world-colliding system of 25 particles falling onto a floor.
struct WorldSystem
{
    explicit WorldSystem(int quality)
    {
        ps.GetSettings().randomSeed = 11;
        ps.emissionModule.enabled = false;
        ps.shapeModule.enabled = false;
        ps.initialModule.startLifetime.SetScalar(100.0f);
        // With no start speed, the fall comes from the velocity module alone and is the same for
        // every particle.
        ps.initialModule.startSpeed.SetScalar(0.0f);
        ps.collisionModule.enabled = true;
        ps.collisionModule.type = 1;
        ps.collisionModule.quality = quality;
        ps.velocityModule.enabled = true; // falling at 1 unit per second
        ps.velocityModule.x.SetConstant(0.0f);
        ps.velocityModule.y.SetConstant(-1.0f);
        ps.velocityModule.z.SetConstant(0.0f);
        ps.Play(false);
        ps.Emit(25);
        caster.AddPlane(Vector3f(0, 1, 0), 5.0f); // the floor at y = -5
        // Registers a pointer to a member of this object, so it has to be withdrawn before the
        // object goes.
        SetRaycastInterface(&caster);
    }
    // The body of a destructor runs before the members are destroyed, so the caster is
    // unregistered while it still exists. The ray budget is static and would otherwise carry over
    // into the tests that follow.
    ~WorldSystem()
    {
        SetRaycastInterface(nullptr);
        ParticleSimulation::SetParticleRaycastBudget(4);
    }
    void Frame(float dt)
    {
        ParticleSimulation::BeginUpdateAll(dt, nullptr);
        ParticleSimulation::EndUpdateAll();
    }
    ParticleSimulation ps;
    particles_test::AnalyticRaycast caster;
};

// The end is not included: Range(20, 25) gives 20 to 24. The bounds are unsigned, so from must not
// exceed to.
std::vector<uint32_t> Range(uint32_t from, uint32_t to)
{
    std::vector<uint32_t> r(to - from);
    std::iota(r.begin(), r.end(), from);
    return r;
}

TEST(ParticleCollision, TheWorldRayBudgetRotatesOverTheParticles)
{
    ParticleSimulation::SetParticleRaycastBudget(10);
    WorldSystem world(1);
    // Ten rays a frame go through 25 particles in turn. The third frame casts only the five that
    // are left and does not fill up from the start; the fourth begins again at 0.
    const std::vector<std::vector<uint32_t>> expected = {Range(0, 10), Range(10, 20), Range(20, 25), Range(0, 10)};
    for (size_t frame = 0; frame < expected.size(); ++frame)
    {
        world.Frame(0.02f); // one step per frame
        ASSERT_EQ(world.caster.batches.size(), frame + 1);
        EXPECT_EQ(world.caster.batches.back(), expected[frame]) << "frame " << frame;
    }
    // Two steps in one frame: the second casts nothing, the budget being spent.
    world.Frame(0.05f);
    // One more batch for two steps. It holds ten rays again, as the turn goes on with particles 10
    // to 19.
    EXPECT_EQ(world.caster.batches.size(), expected.size() + 1);
    EXPECT_EQ(world.caster.batches.back().size(), 10u);
}

TEST(ParticleCollision, HighQualityCastsEveryParticleAndBouncesOffTheWorld)
{
    // Quality 0 does not go by the budget: none is set here, and all 25 rays go out in a single
    // batch.
    WorldSystem world(0);
    for (uint32_t i = 0; i < 25; ++i)
        world.ps.GetParticles().position[i] = Vector3f(0, -4.99f, 0);
    // Falling 0.02 in this step would take the particles from -4.99 to -5.01, just through the
    // floor.
    world.Frame(0.02f);
    ASSERT_EQ(world.caster.batches.size(), 1u);
    EXPECT_EQ(world.caster.batches[0].size(), 25u);
    for (uint32_t i = 0; i < 25; ++i)
    {
        EXPECT_GE(world.ps.GetParticles().position[i].y, -5.0f);
        // The fall itself is in animatedVelocity, so an upward velocity here can only come from
        // the bounce.
        EXPECT_GT(world.ps.GetParticles().velocity[i].y, 0.0f) << "bounced up";
    }
}

TEST(ParticleCollision, CachedPlanesStayWhereTheyWereFoundWhenTheSystemMoves)
{
    // A local-space system caches the floor (world y = -5), then moves down by
    // 0.5; its particles, answered by the cache alone, must meet the floor
    // where it is, not half a unit lower where it was relative to the system.
    ParticleSimulation::SetParticleRaycastBudget(25);
    WorldSystem world(1);
    world.ps.GetSettings().moveWithTransform = true;
    world.ps.SyncJobs();
    // Also clears the velocity, so that nothing gained in the first frame affects the second.
    auto place = [&world](float y)
    {
        for (uint32_t i = 0; i < 25; ++i)
        {
            world.ps.GetParticles().position[i] = Vector3f(0, y, 0);
            world.ps.GetParticles().velocity[i] = Vector3f(0, 0, 0);
        }
    };
    // Half a unit above the floor, where a step of 0.02 cannot reach it: the frame fills the cache
    // without a bounce.
    place(-4.5f);
    world.Frame(0.02f); // the rays see the floor ahead and fill the cache
    Matrix4x4f moved;
    moved.SetIdentity();
    // Row 1 of column 3 holds the y translation. Moving the system down by 0.5 puts the floor at
    // -5 + 0.5 = -4.5 in its own space.
    moved.Get(1, 3) = -0.5f;
    world.ps.SetTransform(moved);
    ParticleSimulation::SetParticleRaycastBudget(0);
    place(-4.49f); // world -4.99: crossing the floor in the next step
    const size_t batches = world.caster.batches.size();
    world.Frame(0.02f);
    EXPECT_EQ(world.caster.batches.size(), batches) << "no rays: only the cache answers";
    for (uint32_t i = 0; i < 25; ++i)
    {
        // Had the cached plane moved along with the system, it would lie at local -5, and the
        // particles would have passed -4.5 to about -4.51.
        EXPECT_GE(world.ps.GetParticles().position[i].y, -4.5f) << "bounced off the floor at local -4.5";
        EXPECT_GT(world.ps.GetParticles().velocity[i].y, 0.0f) << i;
    }
}

TEST(ParticleSubEmitters, ADeathSubEmitterBurstsFivePerDyingParent)
{
    ParticleSimulation parent, child;
    parent.GetSettings().randomSeed = 5;
    parent.emissionModule.enabled = false;
    // A life of 0.05 ends within three steps of 0.02, well inside the loops of ten frames below.
    parent.initialModule.startLifetime.SetScalar(0.05f);
    parent.subModule.enabled = true;
    parent.SetSubEmitter(kSubEmitterDeath, 0, &child);
    child.GetSettings().randomSeed = 6;
    // No shape, no start speed and a long life: the children stay where they were born and are all
    // there to be counted at the end.
    child.shapeModule.enabled = false;
    child.initialModule.startLifetime.SetScalar(10.0f);
    child.initialModule.startSpeed.SetScalar(0.0f);
    child.emissionModule.rate.SetScalar(0.0f);
    child.emissionModule.m_BurstCount = 1;
    child.emissionModule.burstCount[0] = 5;
    child.emissionModule.burstTime[0] = 0.0f;
    child.Play(false);
    child.Pause(); // its own emission plays no part

    parent.Play(false);
    parent.Emit(3);
    // A reference to the live array, whose contents change with each frame, hence the separate
    // copy in last.
    const auto& positions = parent.GetParticles().position;
    std::vector<Vector3f> last(positions.begin(), positions.end());
    for (int frame = 0; frame < 10 && parent.GetParticleCount() > 0; ++frame)
    {
        // Copied before the frame runs, because dead parents are no longer in the buffer
        // afterwards. The copy is thus up to a frame old, which the distance of 0.2 allows for.
        last.assign(positions.begin(), positions.end());
        ParticleSimulation::BeginUpdateAll(0.02f, nullptr);
        ParticleSimulation::EndUpdateAll();
    }
    ASSERT_EQ(parent.GetParticleCount(), 0u);
    // Three parents times a burst of five.
    EXPECT_EQ(child.GetParticleCount(), 15u);
    for (uint32_t i = 0; i < child.GetParticleCount(); ++i)
    {
        float nearest = 1e9f;
        for (const Vector3f& p : last)
            nearest = std::min(nearest, Magnitude(p - child.GetParticles().position[i]));
        EXPECT_LT(nearest, 0.2f) << "born where a parent died";
    }

    // A death sub-emitter with a rate and no bursts emits nothing.
    child.Clear();
    // Clearing the particles and the burst leaves only the rate, which would yield particles if it
    // counted for deaths.
    child.emissionModule.m_BurstCount = 0;
    child.emissionModule.rate.SetScalar(100.0f);
    parent.Emit(3);
    for (int frame = 0; frame < 10; ++frame)
    {
        ParticleSimulation::BeginUpdateAll(0.02f, nullptr);
        ParticleSimulation::EndUpdateAll();
    }
    EXPECT_EQ(child.GetParticleCount(), 0u);
    // Disabled: nothing reaches the sub-emitter.
    parent.subModule.enabled = false;
    // The burst is put back, so the disabled module is the only thing that can hold the particles
    // back.
    child.emissionModule.m_BurstCount = 1;
    parent.Emit(3);
    for (int frame = 0; frame < 10; ++frame)
    {
        ParticleSimulation::BeginUpdateAll(0.02f, nullptr);
        ParticleSimulation::EndUpdateAll();
    }
    EXPECT_EQ(child.GetParticleCount(), 0u);
}

TEST(ParticleSubEmitters, ABirthSubEmitterFollowsItsParentsAge)
{
    ParticleSimulation parent, child;
    parent.GetSettings().randomSeed = 8;
    parent.emissionModule.enabled = false;
    parent.initialModule.startLifetime.SetScalar(1.0f);
    parent.initialModule.startSpeed.SetScalar(0.0f);
    parent.subModule.enabled = true;
    parent.SetSubEmitter(kSubEmitterBirth, 0, &child);
    child.initialModule.startLifetime.SetScalar(10.0f);
    // High enough that the particle limit plays no part in the count.
    child.initialModule.maxNumParticles = 100000;
    child.emissionModule.rate.SetScalar(10.0f);
    child.Play(false);
    child.Pause();
    parent.Play(false);
    parent.Emit(2);
    // Sixty frames of 0.02 last 1.2 seconds, so both parents have died and the count covers their
    // whole lives.
    for (int frame = 0; frame < 60; ++frame)
    {
        ParticleSimulation::BeginUpdateAll(0.02f, nullptr);
        ParticleSimulation::EndUpdateAll();
    }
    // Rate 10 per second over one second of each parent's life.
    EXPECT_NEAR(static_cast<float>(child.GetParticleCount()), 20.0f, 2.0f);
}

TEST(ParticleCollisionJobs, SystemsCastingRaysAreDoneWhenTheFrameHookReturns)
{
    particles_test::AnalyticRaycast caster;
    caster.AddPlane(Vector3f(0, 1, 0), 1.0f); // floor at y = -1
    // Makes each batch take time, so that a ray job still running when BeginUpdateAll returns has
    // a chance to show up as a late batch.
    caster.batchCost = std::chrono::microseconds(300);
    SetRaycastInterface(&caster);
    ParticleSimulation::SetParticleRaycastBudget(100000);
    std::vector<std::unique_ptr<ParticleSimulation>> systems;
    for (int i = 0; i < 12; ++i)
    {
        auto ps = std::make_unique<ParticleSimulation>();
        ps->GetSettings().randomSeed = 7 + static_cast<uint32_t>(i);
        ps->emissionModule.rate.SetScalar(200.0f);
        ps->initialModule.startLifetime.SetScalar(1.0f);
        ps->velocityModule.enabled = true;
        ps->velocityModule.y.SetTwoConstants(-3.0f, -1.0f);
        // The first four collide with the world, the others only move.
        ps->collisionModule.enabled = i < 4;
        ps->collisionModule.type = 1;
        // Alternates the quality, so two of the four colliding systems use level 0 and two use
        // level 1.
        ps->collisionModule.quality = i % 2;
        ps->Play(false);
        systems.push_back(std::move(ps));
    }
    // Declared after the systems and the caster, so it is destroyed before them and its workers
    // cannot outlive what they work on.
    JobScheduler jobs(4);
    size_t castInFrames = 0;
    for (int frame = 0; frame < 30; ++frame)
    {
        const size_t before = caster.batches.size();
        ParticleSimulation::BeginUpdateAll(0.02f, &jobs);
        // Taken between the two calls: an equal count after EndUpdateAll means that no rays were
        // cast once BeginUpdateAll had returned.
        const size_t atReturn = caster.batches.size();
        ParticleSimulation::EndUpdateAll();
        EXPECT_EQ(atReturn, caster.batches.size()) << "frame " << frame << ": a ray cast after the hook returned";
        castInFrames += atReturn > before ? 1 : 0;
    }
    // Comparing the counts proves nothing in frames without rays, so more than 20 of the 30 must
    // have cast some.
    EXPECT_GT(castInFrames, 20u);
    for (auto& ps : systems)
        ps->Pause();
    SetRaycastInterface(nullptr);
    ParticleSimulation::SetParticleRaycastBudget(4);
}

// Runs the same setup without workers and with 31, then compares the particles exactly. Seeds,
// frame times and geometry are equal in both runs, so a difference can only come from how the work
// was spread or ordered.
TEST(ParticleSubEmitters, JobWorkersGiveTheSameParticlesWithModulesCollisionsAndSubEmitters)
{
    auto run = [](JobScheduler* jobs)
    {
        particles_test::AnalyticRaycast caster;
        caster.AddPlane(Vector3f(0, 1, 0), 1.0f); // floor at y = -1
        caster.AddSphere(Vector3f(0, 2, 3), 1.0f);
        SetRaycastInterface(&caster);
        ParticleSimulation::SetParticleRaycastBudget(40);
        std::vector<std::unique_ptr<ParticleSimulation>> systems;
        for (int i = 0; i < 8; ++i)
        {
            auto parent = std::make_unique<ParticleSimulation>();
            auto child = std::make_unique<ParticleSimulation>();
            ParticleSimulation& p = *parent;
            p.GetSettings().randomSeed = 40 + static_cast<uint32_t>(i);
            p.emissionModule.rate.SetScalar(60.0f);
            p.initialModule.startLifetime.SetScalar(0.6f);
            p.velocityModule.enabled = true;
            p.velocityModule.y.SetTwoConstants(-3.0f, -1.0f);
            p.forceModule.enabled = true;
            p.forceModule.randomizePerFrame = true;
            p.forceModule.x.SetTwoConstants(-1.0f, 1.0f);
            p.clampVelocityModule.enabled = true;
            p.clampVelocityModule.magnitude.SetConstant(6.0f);
            p.rotationModule.enabled = true;
            p.rotationModule.curve.SetTwoConstants(0.0f, 3.0f);
            p.collisionModule.enabled = true;
            p.collisionModule.type = 1;
            p.collisionModule.quality = i % 3;
            p.collisionModule.energyLossOnCollision = 0.2f;
            p.subModule.enabled = true;
            p.SetSubEmitter(kSubEmitterDeath, 0, child.get());
            // One child serves both events, so it can receive particles from a collision and from
            // a death of the same parent.
            p.SetSubEmitter(kSubEmitterCollision, 0, child.get());
            child->GetSettings().randomSeed = 90 + static_cast<uint32_t>(i);
            child->initialModule.startLifetime.SetScalar(0.3f);
            child->emissionModule.rate.SetScalar(0.0f);
            child->emissionModule.m_BurstCount = 1;
            child->emissionModule.burstCount[0] = 2;
            p.Play(false);
            // Parent and child are stored in pairs, which puts the children at the odd indices;
            // the count at the end relies on that.
            systems.push_back(std::move(parent));
            systems.push_back(std::move(child));
        }
        for (int frame = 0; frame < 45; ++frame)
        {
            // Uneven frame times, so the number of fixed steps varies from frame to frame.
            ParticleSimulation::BeginUpdateAll(frame % 4 == 0 ? 0.05f : 0.016f, jobs);
            ParticleSimulation::EndUpdateAll();
        }
        // The systems are returned, and those of the first run are still alive during the second.
        // They must not step any further, or their particles would no longer be those of frame 45.
        for (auto& ps : systems)
            ps->Pause();
        // The caster is local to this lambda, so its pointer has to be withdrawn before returning.
        SetRaycastInterface(nullptr);
        ParticleSimulation::SetParticleRaycastBudget(4);
        return systems;
    };
    JobScheduler none(0);
    JobScheduler many(31);
    auto a = run(&none);
    auto b = run(&many);
    uint32_t children = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const ParticleBuffer &x = a[i]->GetParticles(), &y = b[i]->GetParticles();
        // Stops the test on a mismatch, since the loop below indexes both buffers up to the count
        // of the first.
        ASSERT_EQ(x.GetParticleCount(), y.GetParticleCount()) << "system " << i;
        for (uint32_t k = 0; k < x.GetParticleCount(); ++k)
        {
            // Compared for equality and not within a tolerance, as even a different order of float
            // operations would be a difference.
            EXPECT_EQ(x.position[k], y.position[k]) << "system " << i << " particle " << k;
            EXPECT_EQ(x.velocity[k], y.velocity[k]) << "system " << i << " particle " << k;
        }
        if (i % 2 == 1)
            children += x.GetParticleCount();
    }
    // Two runs without any children would also match, so this makes sure that the sub-emitters
    // took part.
    EXPECT_GT(children, 0u) << "the sub-emitters received particles";
}

} // namespace
} // namespace Orvex
