#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticlesModule.h"

#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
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
    ps.AwakeAfterLoad(kAwakeFromFile);
    EXPECT_TRUE(ps.IsPlaying());
    ps.Emit(4);
    ASSERT_EQ(ps.GetParticleCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(ps.GetParticles().position[i].x, 3.0f, 1.0f + 1e-4f); // on the cone's base disc
        EXPECT_NEAR(ps.GetParticles().position[i].z, 0.0f, 1e-5f);
    }
    ps.Deactivate(kDeactivateNormal);
    EXPECT_EQ(ps.GetParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ParticleSimulation::GetUpdateListCount(), 0);
    engine_test::DestroyHierarchy(go);
}

} // namespace
} // namespace Orvex
