// The navigation components on the object model: the layer table, the mesh
// asset and level settings, the manager and agents walking in the player
// loop's navigation step.

#include "engine/base/Log.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshAsset.h"
#include "engine/navigation/NavMeshLayers.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/navigation/tests/NavigationLevelFixture.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/TimeManager.h"
#include "engine/transfer/TypeTree.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/navigation/NavGridFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iterator>
#include <thread>

namespace Orvex
{
using namespace nav_test;

namespace
{
// Runs the navigation components on real engine objects, from the layer table and its saved form
// to agents that walk in the frame loop. Class registration comes first, through a global test
// environment, as the tests create objects by class. The level tests share a fixture holding a
// mesh asset and the settings that name it: the manager builds a crowd over the asset's mesh,
// agents join it when created, and running frames moves their objects. The remaining tests make a
// single object and need no level.
void RegisterTestClasses()
{
    RegisterClassWithCallbacks<TimeManager>(&TimeManager::InitializeClass, nullptr, &TimeManager::CleanupClass);
    RegisterNavigationClasses();
}

// Initialised before main, so the environment is registered by the time the tests run. Googletest
// takes ownership of it; the pointer exists to make the initialiser run and must not be deleted.
const auto* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment({&RegisterTestClasses}));
} // namespace

TEST(NavMeshLayersTable, ResetGivesTheBuiltInAreasAndKeepsUserNames)
{
    auto* layers = static_cast<NavMeshLayers*>(CreateGameManagerFromCode(kNavMeshLayersClassID));
    EXPECT_EQ(layers->GetLayer(0).name, "Default");
    EXPECT_EQ(layers->GetLayer(1).name, "Not Walkable");
    EXPECT_EQ(layers->GetLayer(2).name, "Jump");
    EXPECT_FLOAT_EQ(layers->GetLayerCost(2), 2.0f);
    layers->GetLayer(5).name = "Mud";
    layers->GetLayer(5).cost = 4.0f;
    layers->GetLayer(5).editType = 0;
    // Reset keeps the user's name but puts the cost back from 4 to 1 and the edit type from 0 to
    // 3.
    layers->Reset();
    EXPECT_EQ(layers->GetLayer(5).name, "Mud");
    EXPECT_FLOAT_EQ(layers->GetLayer(5).cost, 1.0f);
    EXPECT_EQ(layers->GetLayer(5).editType, 3);
    DestroySingleObject(layers);
}

TEST(NavMeshLayersTable, ThirtyTwoNamedAreasWithCostsSaveAndLoad)
{
    auto* layers = static_cast<NavMeshLayers*>(CreateGameManagerFromCode(kNavMeshLayersClassID));
    // Starts at 3 because areas 0 to 2 are built in.
    for (int i = 3; i < NavMeshLayers::kLayerCount; ++i)
    {
        layers->GetLayer(i).name = "Area " + std::to_string(i);
        // Steps of one half are exact in a float, so costs can be compared with EXPECT_EQ after
        // the round trip. The last area, 31, gets 16.5.
        layers->GetLayer(i).cost = 1.0f + float(i) * 0.5f;
        layers->GetLayer(i).editType = i % 4;
    }
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*layers, bytes);
    auto* loaded = ProduceObject<NavMeshLayers>();
    ReadObjectFromVector(*loaded, bytes);
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
    {
        EXPECT_EQ(loaded->GetLayer(i).name, layers->GetLayer(i).name) << i;
        EXPECT_EQ(loaded->GetLayer(i).cost, layers->GetLayer(i).cost) << i;
        EXPECT_EQ(loaded->GetLayer(i).editType, layers->GetLayer(i).editType) << i;
    }

    TypeTree tree;
    GenerateTypeTree(*layers, tree);
    // The table is saved as 32 separate fields, not as one array. User numbering restarts after
    // the three built-in layers, so child 3 is "User Layer 0" and child 31 is "User Layer 28".
    ASSERT_EQ(tree.m_Children.size(), 32u);
    EXPECT_EQ(std::string(std::next(tree.m_Children.begin(), 2)->m_Name.c_str()), "Built-in Layer 2");
    EXPECT_EQ(std::string(std::next(tree.m_Children.begin(), 3)->m_Name.c_str()), "User Layer 0");
    EXPECT_EQ(std::string(std::next(tree.m_Children.begin(), 31)->m_Name.c_str()), "User Layer 28");
    EXPECT_EQ(std::string(std::next(tree.m_Children.begin(), 3)->m_Type.c_str()), "NavMeshLayerData");
    DestroySingleObject(loaded);
    DestroySingleObject(layers);
}

TEST(NavMeshLayersTable, CostBeyondTheTableIsReported)
{
    auto* layers = static_cast<NavMeshLayers*>(CreateGameManagerFromCode(kNavMeshLayersClassID));
    engine_test::ConsoleCapture console;
    // Valid areas are 0 to 31, so 32 is the first one outside. The call returns 0 and logs an
    // error, and the capture has to be in place before it.
    EXPECT_EQ(layers->GetLayerCost(32), 0.0f);
    EXPECT_NE(console.Text().find("Index out of bounds"), std::string::npos);
    DestroySingleObject(layers);
}

TEST_F(NavigationLevel, LoadingTheSettingsMakesACrowdOverTheAsset)
{
    ASSERT_NE(asset->GetRuntimeMesh(), nullptr);
    // Pointer equality: the crowd must run on the asset's own mesh and not on another one.
    EXPECT_EQ(GetNavMeshManager()->GetCrowdNavMesh(), asset->GetRuntimeMesh());
    // The crowd works on this mesh, so it may not outlive it.
    asset->ReleaseRuntimeData();
    EXPECT_EQ(GetNavMeshManager()->GetCrowd(), nullptr) << "releasing the mesh tears the crowd down first";
}

// In a loaded level the settings may wake before the asset they name.
TEST_F(NavigationLevel, TheAssetWakingAfterTheSettingsKeepsTheCrowdOnItsMesh)
{
    // The fixture has already woken both objects, so waking the asset once more plays the late
    // arrival. Whatever happens to the runtime mesh, the crowd must end up on the current one.
    asset->AwakeAfterLoad(kAwakeDefault);
    ASSERT_NE(asset->GetRuntimeMesh(), nullptr);
    EXPECT_NE(GetNavMeshManager()->GetCrowd(), nullptr);
    EXPECT_EQ(GetNavMeshManager()->GetCrowdNavMesh(), asset->GetRuntimeMesh());
}

TEST_F(NavigationLevel, AnAgentWalksItsGameObjectToTheDestination)
{
    GameObject& object = engine_test::NewGameObject("walker");
    object.QueryTransform()->SetPosition(Vector3f(2, 1, 2));
    NavMeshAgent& agent = NewAgent(object);
    // The object was placed at y = 1 and the mesh lies at y = 0, so this offset puts the agent's
    // feet on the surface.
    agent.SetBaseOffset(1.0f);
    ASSERT_TRUE(agent.InCrowd());
    EXPECT_EQ(GetNavMeshManager()->AgentCount(), 1);
    ASSERT_TRUE(agent.SetDestination(Vector3f(17, 0, 16)));
    // Runs at most 400 frames. The first five run whatever the remaining distance says, so an
    // early value near zero can't end the walk before it has begun.
    for (int frame = 0; frame < 400 && (frame < 5 || agent.GetRemainingDistance() > 0.01f); ++frame)
        RunFrames(1);
    const Vector3f position = object.QueryTransform()->GetPosition();
    EXPECT_NEAR(position.x, 17.0f, 0.05f);
    EXPECT_NEAR(position.y, 1.0f, 0.05f) << "the feet stand on the mesh, the origin base offset above";
    EXPECT_NEAR(position.z, 16.0f, 0.05f);
    EXPECT_TRUE(std::isfinite(agent.GetHeading()));
    engine_test::DestroyHierarchy(object);
    // Destroying the object must also take its agent out of the manager.
    EXPECT_EQ(GetNavMeshManager()->AgentCount(), 0);
}

TEST_F(NavigationLevel, AnAgentOffTheMeshStaysOutOfTheCrowdWithAWarning)
{
    GameObject& object = engine_test::NewGameObject("lost");
    object.QueryTransform()->SetPosition(Vector3f(300, 0, 300));
    // Created before the agent, because the warning appears while the agent tries to join the
    // crowd.
    engine_test::ConsoleCapture console;
    NavMeshAgent& agent = NewAgent(object);
    EXPECT_FALSE(agent.InCrowd());
    EXPECT_NE(console.Text().find("not close enough to the NavMesh"), std::string::npos);
    // Outside the crowd the call has no member to steer: it returns false and logs why.
    EXPECT_FALSE(agent.SetDestination(Vector3f(1, 0, 1)));
    EXPECT_NE(console.Text().find("\"SetDestination\" can only be called"), std::string::npos);
    engine_test::DestroyHierarchy(object);
}

TEST_F(NavigationLevel, MovingTheTransformMovesTheMember)
{
    GameObject& object = engine_test::NewGameObject("moved");
    object.QueryTransform()->SetPosition(Vector3f(2, 0, 2));
    NavMeshAgent& agent = NewAgent(object);
    // No frame runs between this move and the check, so the transform change has to reach the
    // crowd member at once and not in the next navigation step.
    object.QueryTransform()->SetPosition(Vector3f(12, 0, 7));
    const NavVec3 member = GetNavMeshManager()->GetCrowd()->GetMember(agent.GetCrowdHandle()).position;
    EXPECT_NEAR(member.x, 12.0f, 0.001f);
    EXPECT_NEAR(member.z, 7.0f, 0.001f);
    engine_test::DestroyHierarchy(object);
}

TEST(NavMeshAgentSettings, ConsistencyClampsAndCrowdParameters)
{
    // This agent belongs to no level or crowd: clamping and building the parameters need just its
    // own fields.
    auto* agent = ProduceObject<NavMeshAgent>();
    agent->avoidancePriority = -4;
    agent->m_Radius = 0.0f;
    agent->m_Speed = -1.0f;
    agent->CheckConsistency();
    EXPECT_EQ(agent->avoidancePriority, 0);
    EXPECT_EQ(agent->m_Speed, 0.0f);
    // The radius is raised to a tiny positive value, so it never stays at zero, while a speed of
    // zero is allowed.
    EXPECT_FLOAT_EQ(agent->m_Radius, 0.00001f);
    // Rank runs opposite to priority, as 99 minus the priority: 0 becomes 99. A priority of 150 is
    // first clamped to 99 and so gives rank 0.
    EXPECT_EQ(agent->BuildCrowdParams().rank, 99);
    agent->avoidancePriority = 150;
    agent->CheckConsistency();
    EXPECT_EQ(agent->BuildCrowdParams().rank, 0);
    // No behaviour setting was touched above, so these three flags are what a new agent starts
    // with.
    EXPECT_EQ(agent->BuildCrowdParams().behaviour, kCrowdAvoidObstacles | kCrowdCrossLinks | kCrowdAutoBrake);
    DestroySingleObject(agent);
}

} // namespace Orvex
