/*
 * Drives whole particle systems on real game objects, from waking through emission and suspension
 * to deactivation. The update list and the engine time are shared by all systems, so each test
 * deactivates its system and destroys its object at the end; otherwise the list counts seen by
 * another test would be off.
 */
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticlesModule.h"

#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// Runs during static initialisation, so the particle classes are registered before the first test.
// The test framework owns and deletes the environment.
const auto* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment({&RegisterParticlesClasses}));

TEST(ParticleSystemComponent, EmitsFromItsTransformAndStopsWhenDeactivated)
{
    GameObject& go = engine_test::NewGameObject("Fountain");
    ParticleSystem& ps = engine_test::AddNew<ParticleSystem>(go);
    ps.QueryTransform()->SetPosition(Vector3f(3, 0, 0));
    EXPECT_EQ(ps.GetClassID(), 198);
    ps.GetSettings().moveWithTransform = false; // world space: particles start at the emitter
    ps.GetSettings().randomSeed = 9;
    // Waking starts playback, so the space setting and the seed have to be in place before it.
    ps.AwakeAfterLoad(kAwakeFromFile);
    EXPECT_TRUE(ps.IsPlaying());
    ps.Emit(4);
    ASSERT_EQ(ps.GetParticleCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        // The disc has radius 1 and lies across z, so x may range from 2 to 4 while z stays at 0.
        EXPECT_NEAR(ps.GetParticles().position[i].x, 3.0f, 1.0f + 1e-4f); // on the cone's base disc
        EXPECT_NEAR(ps.GetParticles().position[i].z, 0.0f, 1e-5f);
    }
    ps.Deactivate(kDeactivateNormal);
    EXPECT_EQ(ps.GetParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ParticleSimulation::GetUpdateListCount(), 0);
    engine_test::DestroyHierarchy(go);
}

TEST(ParticleSystemComponent, RendererVisibilitySuspendsAndWakesTheSystem)
{
    GameObject& go = engine_test::NewGameObject("Sparks");
    ParticleSystem& ps = engine_test::AddNew<ParticleSystem>(go);
    ParticleSystemRenderer& renderer = engine_test::AddNew<ParticleSystemRenderer>(go);
    ps.GetSettings().randomSeed = 4;
    // A life of 1 s at 60 per second settles at about 60 live particles, the number expected after
    // waking.
    ps.initialModule.startLifetime.SetConstant(1.0f);
    ps.emissionModule.rate.SetConstant(60.0f);
    ps.AwakeAfterLoad(kAwakeFromFile);
    ParticleSimulation::SetEngineTime(10.0);
    // Half a second of steps leaves only about 30 particles, so the 60 found later cannot be the
    // old ones simply restored.
    for (int i = 0; i < 30; ++i)
    {
        ParticleSimulation::BeginUpdateAll(1.0f / 60.0f, nullptr);
        ParticleSimulation::EndUpdateAll();
    }
    ASSERT_GT(ps.GetParticleCount(), 0u);

    // Not yet registered in a scene: it keeps running.
    renderer.RendererBecameInvisible();
    EXPECT_FALSE(ps.IsSuspended());
    renderer.SetSceneHandle(0);
    renderer.RendererBecameInvisible();
    EXPECT_TRUE(ps.IsSuspended());
    EXPECT_EQ(ps.GetParticleCount(), 0u);
    EXPECT_EQ(ParticleSimulation::GetUpdateListCount(), 0);

    // Two seconds later: rebuilt as a system that ran all along (60 per second, living 1 s).
    ParticleSimulation::SetEngineTime(12.0);
    renderer.RendererBecameVisible();
    EXPECT_FALSE(ps.IsSuspended());
    EXPECT_NEAR(static_cast<int>(ps.GetParticleCount()), 60, 2);
    EXPECT_EQ(ParticleSimulation::GetUpdateListCount(), 1);

    // A stretched renderer never lets it sleep.
    renderer.SetRenderMode(kParticleStretchedBillboard);
    renderer.RendererBecameInvisible();
    EXPECT_FALSE(ps.IsSuspended());
    // The handle was set by hand above, so it is put back before the object is destroyed.
    renderer.SetSceneHandle(-1);
    ps.Deactivate(kDeactivateNormal);
    engine_test::DestroyHierarchy(go);
}

// The log hook is a free function and hands its findings over through these globals, so a test has
// to clear them before installing it.
std::vector<int> g_ErrorContexts;
std::vector<std::string> g_Errors;
void CaptureErrors(const std::string& message, std::string&, std::string&, int, std::string&, int&, int mode,
                   int instanceID)
{
    // The mode is a set of flags; keeping only errors stops other log entries from upsetting the
    // count.
    if (mode & kLogModeError)
    {
        g_Errors.push_back(message);
        g_ErrorContexts.push_back(instanceID);
    }
}

TEST(ParticleSystemComponent, PrewarmPrecisionErrorNamesTheSystem)
{
    GameObject& go = engine_test::NewGameObject("Endless");
    ParticleSystem& ps = engine_test::AddNew<ParticleSystem>(go);
    ps.AwakeAfterLoad(kAwakeFromFile);
    g_Errors.clear();
    g_ErrorContexts.clear();
    SetLogEntryPreprocessHook(CaptureErrors);
    // Near 1e6 neighbouring floats are 0.0625 apart, so adding a step below about 0.031 rounds
    // back to the same time.
    ps.Simulate(1e6f, true); // a fixed step no longer moves a time this large
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the hook
    // would stay installed.
    SetLogEntryPreprocessHook(nullptr);
    ASSERT_EQ(g_Errors.size(), 1u);
    EXPECT_EQ(g_Errors[0], "Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
                           "likely a too large value.");
    EXPECT_EQ(g_ErrorContexts[0], ps.GetInstanceID());
    EXPECT_EQ(ps.GetParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());
    ps.Deactivate(kDeactivateNormal);
    engine_test::DestroyHierarchy(go);
}

} // namespace
} // namespace Orvex
