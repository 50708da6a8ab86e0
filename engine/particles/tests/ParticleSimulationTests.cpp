/*
 * Steps particle systems directly, without game objects, and checks time steps, seeding, load
 * limits, spawn shapes, playback and quad corners. Settings are made first, AwakeFromLoad then
 * takes them up, and Update, Emit or the static update pair produces the particles that are
 * inspected. Playing systems share one update list, so a system left playing would also be stepped
 * by BeginUpdateAll in other code. The gravity test shares the installed physics interface and
 * clears it at its end.
 */
#include "engine/base/JobScheduler.h"
#include "engine/particles/ParticleGeometry.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/player/InstalledInterfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace Orvex
{
namespace
{
// Configures the system and then awakens it, which seeds it and starts it playing. Ranges instead
// of constants make the particles depend on the random values. A seed of 0 draws a new seed on
// each call.
void SeededFountain(ParticleSimulation& ps, uint32_t seed)
{
    ps.GetSettings().randomSeed = seed;
    ps.initialModule.startLifetime.SetTwoConstants(1.0f, 2.0f);
    ps.initialModule.startSpeed.SetTwoConstants(2.0f, 5.0f);
    ps.initialModule.startSize.SetTwoConstants(0.1f, 0.4f);
    ps.emissionModule.rate.SetConstant(200.0f);
    ps.AwakeFromLoad();
}

template <class Array>
bool SameArray(const Array& a, const Array& b)
{
    // Compares bits, which is stricter than comparing floats: 0 and -0 count as different. Empty
    // arrays skip memcmp, since their data pointer may be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
}

// Particles must match slot by slot, so equal particles in another order count as different.
bool SameParticles(const ParticleBuffer& a, const ParticleBuffer& b)
{
    return SameArray(a.position, b.position) && SameArray(a.velocity, b.velocity) && SameArray(a.size, b.size) &&
           SameArray(a.color, b.color) && SameArray(a.randomSeed, b.randomSeed) && SameArray(a.lifetime, b.lifetime) &&
           SameArray(a.startLifetime, b.startLifetime) && SameArray(a.rotation, b.rotation);
}

TEST(ParticleSystemUpdate, FramesAreSplitIntoEqualStepsOfAtMost30ms)
{
    // The step is dt divided by the smallest number of equal parts not above 0.03 s. 0.1 / 0.03 is
    // 3.3, so 4 parts of 0.025; 0.4 / 0.03 is 13.3, so 14 parts; 0.03 itself stays whole.
    struct Case
    {
        float dt, step;
    } cases[] = {{0.1f, 0.025f}, {0.03f, 0.03f}, {0.016f, 0.016f}, {0.4f, 0.4f / 14.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ParticleSimulation::GetStepDeltaTime(false, c.dt), c.step) << c.dt;

    ParticleSimulation ps;
    SeededFountain(ps, 7);
    ps.emissionModule.rate.SetConstant(40.0f); // one particle per 0.025 s step
    ps.Update(0.1f, false);
    EXPECT_FLOAT_EQ(ps.GetState().time, 0.1f);
    // What is left over must be shorter than one step, otherwise another step should have run.
    EXPECT_LT(ps.GetState().accumulatedTime, 0.025f);
    ASSERT_EQ(ps.GetParticleCount(), 4u);
    // Each step ages the earlier particles by one step: four distinct ages.
    std::vector<float> ages;
    // Lifetime counts down, so the difference is the age. The lifetimes lie between 1 and 2 s, so
    // none of the four dies within 0.1 s.
    for (uint32_t i = 0; i < 4; ++i)
        ages.push_back(ps.GetParticles().startLifetime[i] - ps.GetParticles().lifetime[i]);
    // Sorted because the slots need not be in order of birth. Neighbouring ages then differ by one
    // step.
    std::sort(ages.begin(), ages.end());
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(ages[i] - ages[i - 1], 0.025f, 1e-4f);

    // dt 0 (paused game time) and speed 0 change nothing.
    const float time = ps.GetState().time;
    // A zero frame time and a zero speed are tried one after the other, and the time must be
    // unchanged after both.
    ps.Update(0.0f, false);
    ps.GetSettings().speed = 0.0f;
    ps.Update(0.1f, false);
    EXPECT_EQ(ps.GetState().time, time);
}

TEST(ParticleSystemUpdate, NonLoopingSystemStopsAndDiesAfterItsLastParticle)
{
    ParticleSimulation ps;
    ps.GetSettings().looping = false;
    ps.GetSettings().lengthInSec = 2.0f;
    ps.initialModule.startLifetime.SetConstant(0.5f);
    ps.emissionModule.rate.SetConstant(10.0f);
    ps.GetSettings().randomSeed = 3;
    ps.AwakeFromLoad();
    ASSERT_TRUE(ps.IsPlaying());
    float t = 0.0f;
    // Runs 20 times: t is about 1.9 after 19 rounds and still below the limit. The limit of 1.95
    // lies between two values of t, so rounding in the sum cannot change the count.
    while (t < 1.95f)
    {
        ParticleSimulation::BeginUpdateAll(0.1f, nullptr);
        ParticleSimulation::EndUpdateAll();
        t += 0.1f;
    }
    EXPECT_FALSE(ps.GetState().stopEmitting);
    // Three more frames take the system past its length of 2 s, at which point it stops emitting.
    for (int frame = 0; frame < 3; ++frame)
    {
        ParticleSimulation::BeginUpdateAll(0.1f, nullptr);
        ParticleSimulation::EndUpdateAll();
    }
    EXPECT_TRUE(ps.GetState().stopped);
    EXPECT_TRUE(ps.GetState().stopEmitting);
    // The time is held at the length and does not run on to 2.3.
    EXPECT_FLOAT_EQ(ps.GetState().time, 2.0f);
    EXPECT_TRUE(ps.IsAlive()); // particles still live
    // One more second is longer than the lifetime of 0.5 s, so the particles born last die here
    // and the system leaves the update list.
    for (int frame = 0; frame < 10; ++frame)
    {
        ParticleSimulation::BeginUpdateAll(0.1f, nullptr);
        ParticleSimulation::EndUpdateAll();
    }
    EXPECT_EQ(ps.GetParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());
    // The count covers the whole list, so a live system left playing elsewhere would make it
    // nonzero.
    EXPECT_EQ(ParticleSimulation::GetUpdateListCount(), 0);
}

TEST(ParticleSystemUpdate, SameSeedGivesIdenticalParticlesWhateverTheWorkerCount)
{
    auto run = [](JobScheduler* jobs, uint32_t seedBase)
    {
        // Held by pointer, so a growing vector does not move a system that is already playing.
        std::vector<std::unique_ptr<ParticleSimulation>> systems;
        for (int i = 0; i < 12; ++i)
        {
            systems.push_back(std::make_unique<ParticleSimulation>());
            SeededFountain(*systems.back(), seedBase + static_cast<uint32_t>(i));
        }
        for (int frame = 0; frame < 40; ++frame)
        {
            // Mixes frames of 0.05 s, which split into two steps of 0.025, with frames of 0.016
            // that take one step.
            ParticleSimulation::BeginUpdateAll(frame % 3 == 0 ? 0.05f : 0.016f, jobs);
            ParticleSimulation::EndUpdateAll();
        }
        for (auto& ps : systems)
            ps->Pause(); // out of the update list, so the next run steps only its own
        return systems;
    };
    // Covers a scheduler with no workers, one with 31, and no scheduler at all. The result must
    // not depend on how the work is divided.
    JobScheduler none(0);
    JobScheduler many(31);
    auto a = run(&none, 100);
    auto b = run(&many, 100);
    auto c = run(nullptr, 100);
    for (size_t i = 0; i < a.size(); ++i)
    {
        // Two empty systems would compare as equal, so there must be particles first.
        ASSERT_GT(a[i]->GetParticleCount(), 0u);
        EXPECT_TRUE(SameParticles(a[i]->GetParticles(), b[i]->GetParticles())) << "system " << i;
        EXPECT_TRUE(SameParticles(a[i]->GetParticles(), c[i]->GetParticles())) << "system " << i;
    }
    // Seeds 100 and 101 must give different particles, which shows that the comparison can fail
    // and that the seed matters.
    EXPECT_FALSE(SameParticles(a[0]->GetParticles(), a[1]->GetParticles()));
}

TEST(ParticleSystemUpdate, SeedZeroTakesAFreshSeedEachTime)
{
    ParticleSimulation a, b;
    SeededFountain(a, 0);
    SeededFountain(b, 0);
    a.Update(0.1f, false);
    b.Update(0.1f, false);
    // Same settings and same steps, so only the drawn seeds can make the two systems differ.
    EXPECT_FALSE(SameParticles(a.GetParticles(), b.GetParticles()));
}

TEST(ParticleSystemLoad, ClampsOutOfRangeSettings)
{
    // The lambdas capture nothing and so convert to plain function pointers. Each case breaks one
    // setting and reads the same one back; the integer limit is cast so that it fits the float
    // getter.
    struct Case
    {
        const char* what;
        void (*set)(ParticleSimulation&);
        float (*get)(ParticleSimulation&);
        float expected;
    } cases[] = {
        {"start lifetime 0", [](ParticleSimulation& p) { p.initialModule.startLifetime.scalar = 0.0f; },
         [](ParticleSimulation& p) { return p.initialModule.startLifetime.scalar; }, 0.05f},
        {"start lifetime 1e6", [](ParticleSimulation& p) { p.initialModule.startLifetime.scalar = 1e6f; },
         [](ParticleSimulation& p) { return p.initialModule.startLifetime.scalar; }, 100000.0f},
        {"length 0", [](ParticleSimulation& p) { p.GetSettings().lengthInSec = 0.0f; },
         [](ParticleSimulation& p) { return p.GetSettings().lengthInSec; }, 0.1f},
        {"sphere radius 0", [](ParticleSimulation& p) { p.shapeModule.radius = 0.0f; },
         [](ParticleSimulation& p) { return p.shapeModule.radius; }, 0.01f},
        {"negative delay", [](ParticleSimulation& p) { p.GetSettings().startDelay = -1.0f; },
         [](ParticleSimulation& p) { return p.GetSettings().startDelay; }, 0.0f},
        {"negative speed", [](ParticleSimulation& p) { p.GetSettings().speed = -2.0f; },
         [](ParticleSimulation& p) { return p.GetSettings().speed; }, 0.0f},
        {"max particles -5", [](ParticleSimulation& p) { p.initialModule.maxNumParticles = -5; },
         [](ParticleSimulation& p) { return static_cast<float>(p.initialModule.maxNumParticles); }, 0.0f},
    };
    for (const Case& c : cases)
    {
        // A new system per case, so one broken setting cannot affect the next check.
        ParticleSimulation ps;
        c.set(ps);
        ps.CheckConsistency();
        EXPECT_FLOAT_EQ(c.get(ps), c.expected) << c.what;
    }
}

// A system that gets particles from Emit only: it does not play on awake and its rate is 0. The
// fixed seed makes a failure repeatable.
struct ShapeFixture
{
    ParticleSimulation ps;
    ShapeFixture()
    {
        ps.GetSettings().randomSeed = 11;
        ps.GetSettings().playOnAwake = false;
        ps.initialModule.startSpeed.SetConstant(2.0f);
        ps.emissionModule.rate.SetConstant(0.0f);
    }
    // Shape settings must be made before this call, as it awakens the system and then emits. The
    // returned reference points into `ps` and is valid only while the fixture lives.
    const ParticleBuffer& Emit(int n)
    {
        ps.AwakeFromLoad();
        ps.Emit(n);
        return ps.GetParticles();
    }
};

TEST(ShapeModule, PlacesParticlesOnConeBoxSphereAndMeshVertices)
{
    {
        ShapeFixture f; // default: 25 degree cone of radius 1
        const ParticleBuffer& b = f.Emit(200);
        const float cos25 = std::cos(25.0f * 3.14159265f / 180.0f);
        for (uint32_t i = 0; i < b.GetParticleCount(); ++i)
        {
            EXPECT_NEAR(b.position[i].z, 0.0f, 1e-6f);
            EXPECT_LE(std::hypot(b.position[i].x, b.position[i].y), 1.0f + 1e-5f);
            EXPECT_NEAR(Magnitude(b.velocity[i]), 2.0f, 1e-4f);
            // The speed is 2, so z / 2 is the cosine of the angle to the cone's axis. At least cos
            // 25 means at most 25 degrees.
            EXPECT_GE(b.velocity[i].z / 2.0f, cos25 - 1e-5f);
            // The direction leans outwards with the disc point.
            EXPECT_GE(Dot(Vector3f(b.position[i].x, b.position[i].y, 0), b.velocity[i]), -1e-5f);
        }
    }
    {
        ShapeFixture f;
        f.ps.shapeModule.type = kShapeBox;
        f.ps.shapeModule.boxX = 2.0f;
        f.ps.shapeModule.boxY = 4.0f;
        f.ps.shapeModule.boxZ = 6.0f;
        const ParticleBuffer& b = f.Emit(200);
        for (uint32_t i = 0; i < b.GetParticleCount(); ++i)
        {
            // The limits are half the box sizes 2, 4 and 6, as the box is centred on the emitter.
            // Particles leave it along +z.
            EXPECT_LE(std::fabs(b.position[i].x), 1.0f);
            EXPECT_LE(std::fabs(b.position[i].y), 2.0f);
            EXPECT_LE(std::fabs(b.position[i].z), 3.0f);
            EXPECT_NEAR(b.velocity[i].z, 2.0f, 1e-5f);
        }
    }
    {
        ShapeFixture f;
        f.ps.shapeModule.type = kShapeSphere;
        f.ps.shapeModule.radius = 3.0f;
        const ParticleBuffer& b = f.Emit(200);
        for (uint32_t i = 0; i < b.GetParticleCount(); ++i)
        {
            const float r = Magnitude(b.position[i]);
            EXPECT_LE(r, 3.0f + 1e-4f);
            // Close to the centre the direction is lost in rounding and dividing by r is
            // meaningless, so such particles are skipped. Elsewhere a dot product of 1 means the
            // particle moves straight outwards.
            if (r > 1e-3f)
            {
                EXPECT_NEAR(Dot(b.position[i] / r, b.velocity[i] / 2.0f), 1.0f, 1e-3f);
            }
        }
    }
    {
        ShapeFixture f;
        f.ps.shapeModule.type = kShapeMesh;
        // Each vertex has its own position and unit normal, so a particle's position tells which
        // normal and colour it must have.
        const MeshEmitVertex verts[3] = {{Vector3f(0, 0, 0), Vector3f(0, 1, 0), ColorRGBA32(255, 255, 255, 255)},
                                         {Vector3f(1, 0, 0), Vector3f(1, 0, 0), ColorRGBA32(255, 128, 0, 255)},
                                         {Vector3f(0, 0, 1), Vector3f(0, 0, 1), ColorRGBA32(255, 255, 255, 255)}};
        const uint16_t tri[3] = {0, 1, 2};
        f.ps.shapeModule.SetMeshData(verts, 3, tri, 3);
        const ParticleBuffer& b = f.Emit(60);
        int seen[3] = {0, 0, 0};
        for (uint32_t i = 0; i < b.GetParticleCount(); ++i)
        {
            int match = -1;
            for (int v = 0; v < 3; ++v)
                if (b.position[i] == verts[v].position)
                    match = v;
            ASSERT_GE(match, 0);
            ++seen[match];
            // The velocity is the normal of the matched vertex times the start speed of 2.
            EXPECT_TRUE(b.velocity[i] == verts[match].normal * 2.0f);
            if (match == 1) // colour x (mesh colour + 1) >> 8
            {
                // With a start colour of 255, green is 255 x 129 >> 8 = 128. The + 1 keeps 255 at
                // 255, since 255 x 256 >> 8 = 255, and 0 stays 0.
                EXPECT_EQ(b.color[i], ColorRGBA32(255, 128, 0, 255));
            }
        }
        // The product is above 0 only if each of the three vertices was used at least once.
        EXPECT_GT(seen[0] * seen[1] * seen[2], 0);
    }
}

TEST(ParticleSystemPlayback, EmitStopPauseAndPlay)
{
    ParticleSimulation ps;
    ps.GetSettings().playOnAwake = false;
    ps.GetSettings().startDelay = 0.5f;
    ps.GetSettings().randomSeed = 5;
    ps.AwakeFromLoad();
    EXPECT_FALSE(ps.IsAlive());
    // Emit alone sets the system playing, although playOnAwake is off and Play was not called.
    ps.Emit(5);
    EXPECT_EQ(ps.GetParticleCount(), 5u);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    ps.Update(0.1f, false); // plays without emitting by itself
    EXPECT_EQ(ps.GetParticleCount(), 5u);

    ps.Stop();
    // Play after Stop starts over: the time returns to 0 and the full delay of 0.5 s applies
    // again, but particles that still live are kept.
    ps.Play();
    EXPECT_EQ(ps.GetState().time, 0.0f);
    EXPECT_FLOAT_EQ(ps.GetState().delayRemaining, 0.5f);
    EXPECT_EQ(ps.GetParticleCount(), 5u);

    // 0.7 s uses up the delay of 0.5 s, and the rest advances the system's time.
    ps.Update(0.7f, false);
    const float time = ps.GetState().time;
    EXPECT_GT(time, 0.0f);
    ps.Pause();
    EXPECT_TRUE(ps.IsPaused());
    // Play after Pause goes on from the same time, unlike Play after Stop.
    ps.Play();
    EXPECT_EQ(ps.GetState().time, time);

    // Simulate advances a paused system by the given time and leaves it paused. The result may be
    // off by up to one step of 0.03 s.
    ps.Simulate(1.0f, false);
    EXPECT_TRUE(ps.IsPaused());
    EXPECT_NEAR(ps.GetState().time, time + 1.0f, 0.03f);

    ps.initialModule.maxNumParticles = 3;
    // Cleared so that the living particles do not take up the limit. Of the 10 requested, only the
    // 3 allowed appear.
    ps.Clear();
    ps.Emit(10);
    EXPECT_EQ(ps.GetParticleCount(), 3u);
}

TEST(ParticleGeometry, QuadCornersOfEachBillboardMode)
{
    ParticleBuffer b;
    b.Resize(1);
    b.position[0] = Vector3f(0, 0, -5);
    b.velocity[0] = b.animatedVelocity[0] = Vector3f(0, 0, 0);
    b.rotation[0] = 0.0f;
    ParticleRenderData rd;
    // A size of 2 puts the edges 1 unit from the centre in the expected corners.
    rd.size = {2.0f};
    rd.color = {ColorRGBA32(10, 20, 30, 40)};
    Matrix4x4f identity;
    identity.SetIdentity();

    ParticleDrawParams params;
    // Identity matrices put the camera at the origin looking down -z, so a particle at z = -5 lies
    // in front of it and view axes equal world axes.
    SetupParticleDrawParams(params, identity, identity, kParticleBillboard, 1.0f);
    ParticleQuadVertex v[4];
    GenerateParticleQuads(v, params, b, rd, 0, 1);
    // The corners run clockwise as seen by the camera, starting at the top left. The texture check
    // below relies on this: v is 1 at the top and u is 1 on the right.
    const Vector3f expected[4] = {{-1, 1, -5}, {1, 1, -5}, {1, -1, -5}, {-1, -1, -5}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(v[k].position.x, expected[k].x, 1e-6f);
        EXPECT_NEAR(v[k].position.y, expected[k].y, 1e-6f);
        EXPECT_NEAR(v[k].position.z, expected[k].z, 1e-6f);
        EXPECT_NEAR(v[k].normal.z, 1.0f, 1e-6f); // facing the camera
        EXPECT_EQ(v[k].color, rd.color[0]);
    }
    EXPECT_EQ(v[0].uv[1], 1.0f);
    EXPECT_EQ(v[2].uv[0], 1.0f);

    // Normal direction 0: the normals point through the corners, unit length.
    SetupParticleDrawParams(params, identity, identity, kParticleBillboard, 0.0f);
    GenerateParticleQuads(v, params, b, rd, 0, 1);
    EXPECT_NEAR(Magnitude(v[0].normal), 1.0f, 1e-5f);
    // Corner 0 lies towards (-1, 1), which at unit length is -0.7071 in x.
    EXPECT_NEAR(v[0].normal.x, -0.70710677f, 1e-5f);

    b.position[0] = Vector3f(0, 0, 0);
    SetupParticleDrawParams(params, identity, identity, kParticleHorizontalBillboard, 1.0f);
    GenerateParticleQuads(v, params, b, rd, 0, 1);
    // The quad lies in the xz plane, so y stays 0. The offsets of 0.7071 put this corner 1 unit
    // from the centre, while a corner of the camera-facing quad is about 1.414 away.
    EXPECT_NEAR(v[0].position.x, -0.70710677f, 1e-5f);
    EXPECT_NEAR(v[0].position.y, 0.0f, 1e-5f);
    EXPECT_NEAR(v[0].position.z, 0.70710677f, 1e-5f);

    // A stretched particle at rest relative to the camera collapses.
    SetupParticleDrawParams(params, identity, identity, kParticleStretchedBillboard, 1.0f);
    // The particle and the camera move at the same velocity. With a camera scale of 1 the
    // difference is 0, so there is no direction to stretch along, and corners 0 and 1 as well as 2
    // and 3 coincide.
    b.velocity[0] = Vector3f(1, 0, 0);
    params.cameraVelocityView = Vector3f(1, 0, 0);
    params.cameraVelocityScale = 1.0f;
    GenerateParticleQuads(v, params, b, rd, 0, 1);
    EXPECT_TRUE(v[1].position == v[0].position);
    EXPECT_TRUE(v[2].position == v[3].position);
}

} // namespace
} // namespace Orvex

namespace Orvex
{
namespace
{
// Physics that only answers gravity.
class GravityOnlyPhysics : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody&, const RigidbodyState&) override {}
    void GetRigidbodyState(Rigidbody&, RigidbodyState&) override {}
    Vector3f GetRigidbodyVelocity(Rigidbody&) override { return Vector3f(0, 0, 0); }
    // A round value that makes the result easy to follow: a step of 0.1 s changes y velocity by -1
    // at modifier 1.
    Vector3f GetGravity() override { return Vector3f(0, -10, 0); }
    platform::physics::CollisionMesh* CreateMeshFromStream(bool, platform::physics::Stream&) override
    {
        return nullptr;
    }
    void ReleaseTriangleMesh(platform::physics::CollisionMesh*) override {}
    void ReleaseConvexMesh(platform::physics::CollisionMesh*) override {}
    void SetCapsuleHeight(CapsuleCollider&, float) override {}
    int GetColliderMaterial(Collider&) override { return 0; }
    int GetMeshColliderMesh(MeshCollider&) override { return 0; }
    bool CookMesh(ICollisionMesh&, bool, const Matrix4x4f&, int, platform::physics::Stream&) override { return false; }
    platform::physics::CollisionMesh* CookAndCreateMesh(ICollisionMesh&, bool, const Matrix4x4f&, int) override
    {
        return nullptr;
    }
    platform::physics::Stream* CookMeshToStream(ICollisionMesh&, bool) override { return nullptr; }
    void DeleteStream(platform::physics::Stream*) override {}
};

TEST(InitialModule, GravityComesFromThePhysicsInterfaceScaledByTheModifier)
{
    // The expected velocity is -10 x modifier x 0.1 s, so 1 gives -1 and 0.5 gives -0.5. Without a
    // physics interface there is no gravity, whatever the modifier.
    struct Case
    {
        bool physics;
        float modifier;
        float expectedVelocityY;
    } cases[] = {{false, 1.0f, 0.0f}, {true, 0.0f, 0.0f}, {true, 1.0f, -1.0f}, {true, 0.5f, -0.5f}};
    // Declared outside the loop, so the installed pointer stays valid from one round to the next.
    GravityOnlyPhysics physics;
    for (const Case& c : cases)
    {
        SetIPhysics(c.physics ? &physics : nullptr);
        ParticleSimulation ps;
        ps.GetSettings().playOnAwake = false;
        ps.GetSettings().randomSeed = 1;
        // Without a start speed, y velocity comes from gravity alone.
        ps.initialModule.startSpeed.SetConstant(0.0f);
        ps.initialModule.gravityModifier = c.modifier;
        ps.AwakeFromLoad();
        ps.Emit(1);
        ps.Update(0.1f, false);
        ASSERT_EQ(ps.GetParticleCount(), 1u);
        EXPECT_NEAR(ps.GetParticles().velocity[0].y, c.expectedVelocityY, 1e-5f)
            << "physics " << c.physics << " modifier " << c.modifier;
    }
    // The interface points at the local object, so it is withdrawn before that object goes out of
    // scope.
    SetIPhysics(nullptr);
}

} // namespace
} // namespace Orvex

namespace Orvex
{
namespace
{
TEST(ParticleSimulationPlayback, PrewarmStartsWithAFullLifetimeOfParticles)
{
    ParticleSimulation ps;
    ps.GetSettings().lengthInSec = 1.0f;
    ps.GetSettings().prewarm = true;
    ps.GetSettings().playOnAwake = false;
    ps.GetSettings().randomSeed = 21;
    // The lifetime of 5 s spans five cycles of 1 s, so prewarming a single cycle would give only
    // about 10 particles.
    ps.initialModule.startLifetime.SetConstant(5.0f);
    ps.emissionModule.rate.SetConstant(10.0f);
    ps.AwakeFromLoad();
    // No Update follows. The particles checked below must come from the prewarming done within
    // Play.
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    // At a cycle boundary: the time sits at 0 or, within rounding, at the cycle's end.
    const float time = ps.GetState().time;
    EXPECT_LT(std::min(time, 1.0f - time), 0.03f) << time;
    // Five seconds at ten per second, none old enough to have died.
    EXPECT_NEAR(static_cast<int>(ps.GetParticleCount()), 50, 2);
    ps.Stop();
    ps.Clear();
}

} // namespace
} // namespace Orvex
