// A level with navigation, written by the data builder and run by the
// player's own start on a headless surface: a navigation mesh (tiles made by
// the test-support tile writer), an agent and a carving obstacle between the
// agent and its destination. The script runtime starts once per process, so
// this runs in an executable of its own.

#include "engine/core/object/ClassIDs.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshAsset.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationClassIDs.h"
#include "engine/player/PlayerLoop.h"
#include "tests/support/engine/ScopedTempFolder.h"
#include "tests/support/navigation/NavGridFixtures.h"
#include "tests/support/playerstart/StartedPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace Orvex
{
namespace
{
namespace fs = std::filesystem;

// The global managers the player loads, then the level: the mesh asset and
// the settings naming it, a walker with an agent and a crate with a carving
// obstacle on the straight line to the walker's destination.
std::string LevelDescription(const std::vector<std::uint8_t>& tiles)
{
    std::ostringstream meshData;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        meshData << (i == 0 ? "" : ", ") << static_cast<int>(tiles[i]);
    return R"(file "mainData"
object 1 PlayerSettings
  targetGlesGraphics = -1
object 2 InputManager
object 3 TagManager
object 4 TimeManager
object 5 MonoManager
  m_AssemblyNames = ["OrvexEngine.dll"]
object 6 GraphicsSettings
object 7 BuildSettings
object 8 QualitySettings
object 9 DelayedCallManager
object 10 ResourceManager
object 11 PhysicsManager
object 12 Physics2DSettings
object 13 AudioManager
object 14 NavMeshLayers
object 15 ScriptMapper
object 16 RenderSettings
object 17 NavMeshSettings
  m_NavMesh = ref 20
object 20 NavMesh
  m_Name = "Level Mesh"
  m_MeshData = [)" +
           meshData.str() +
           R"(]
object 30 GameObject
  m_Name = "Walker"
  m_IsActive = 1
  m_Component[0].first = 4
  m_Component[0].second = ref 31
  m_Component[1].first = 195
  m_Component[1].second = ref 32
object 31 Transform
  m_GameObject = ref 30
  m_LocalPosition.x = 1
  m_LocalPosition.z = 5
object 32 NavMeshAgent
  m_GameObject = ref 30
  m_Enabled = 1
  m_Radius = 0.5
  m_Height = 2
  m_Speed = 3.5
  m_Acceleration = 8
  m_AngularSpeed = 120
  m_StoppingDistance = 0
  m_AutoBraking = 1
  m_AutoRepath = 1
  m_WalkableMask = 4294967295
  m_ObstacleAvoidanceType = 4
object 40 GameObject
  m_Name = "Crate"
  m_IsActive = 1
  m_Component[0].first = 4
  m_Component[0].second = ref 41
  m_Component[1].first = 208
  m_Component[1].second = ref 42
object 41 Transform
  m_GameObject = ref 40
  m_LocalPosition.x = 5
  m_LocalPosition.z = 5
object 42 NavMeshObstacle
  m_GameObject = ref 40
  m_Enabled = 1
  m_Radius = 1
  m_Height = 2
  m_Carve = 1
)";
}

template <class T>
T* FindOnly(int classID)
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(classID, &ids, false);
    return ids.size() == 1 ? static_cast<T*>(InstanceIDToObjectNoLoad(ids.front())) : nullptr;
}

// Builds the level into an application folder of its own, then starts the
// player on it as the application delegate does.
class NavigationPlayer : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Application = std::make_unique<engine_test::ScopedTempFolder>("orvex-navlevel");
        const fs::path data = fs::path(m_Application->Path()) / "Data";
        fs::create_directories(data / "Managed");
        const fs::path built = fs::path(ORVEX_PLAYER_APPLICATION_FOLDER) / "Data";
        fs::copy_file(built / "Managed" / "OrvexEngine.dll", data / "Managed" / "OrvexEngine.dll");
        fs::copy_file(built / "orvex default resources", data / "orvex default resources");

        nav_test::GridMeshOptions options;
        options.tilesX = 2;
        options.tilesY = 2;
        options.maxPolygons = 256;
        const fs::path description = fs::path(m_Application->Path()) / "level.description";
        std::ofstream(description) << LevelDescription(nav_test::gridTileSet(options));
        const std::string build = std::string(ORVEX_TEST_DATABUILDER) + " build " + description.string() + " " +
                                  data.string() + " > " + (fs::path(m_Application->Path()) / "build.log").string() +
                                  " 2>&1";
        ASSERT_EQ(std::system(build.c_str()), 0) << "the data builder failed on " << description;

        std::string error;
        ASSERT_TRUE(m_Player.Start(m_Application->Path(), 64, 64, &error)) << error;
    }

    void TearDown() override
    {
        m_Player.Stop();
        m_Application.reset();
    }

private:
    host_test::StartedPlayer m_Player;
    std::unique_ptr<engine_test::ScopedTempFolder> m_Application;
};

const auto* const kPlayer = ::testing::AddGlobalTestEnvironment(new NavigationPlayer);

TEST(NavigationLevel, TheAgentWalksToItsDestinationAroundTheObstacle)
{
    NavMeshManager* manager = GetNavMeshManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetCrowd(), nullptr) << "the level's settings hand the mesh to the manager";
    auto* agent = FindOnly<NavMeshAgent>(kNavMeshAgentClassID);
    auto* obstacle = FindOnly<NavMeshObstacle>(kNavMeshObstacleClassID);
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(obstacle, nullptr);
    EXPECT_TRUE(agent->InCrowd());
    EXPECT_EQ(manager->AgentCount(), 1);
    EXPECT_EQ(manager->ObstacleCount(), 1);

    Transform& walker = *agent->GetGameObject().QueryTransform();
    ASSERT_TRUE(agent->SetDestination(Vector3f(9, 0, 5)));
    // The player's frames, a thirtieth of a second apart.
    float largestDetour = 0.0f;
    for (int frame = 0; frame < 600 && (frame < 5 || agent->GetRemainingDistance() > 0.01f); ++frame)
    {
        host_test::StartedPlayer::clock += 1.0 / 30.0;
        ASSERT_TRUE(PlayerLoop());
        const Vector3f at = walker.GetPosition();
        if (std::fabs(at.x - 5.0f) < 0.5f)
            largestDetour = std::max(largestDetour, std::fabs(at.z - 5.0f));
    }
    const Vector3f end = walker.GetPosition();
    EXPECT_NEAR(end.x, 9.0f, 0.05f);
    EXPECT_NEAR(end.z, 5.0f, 0.05f);
    // Passing the crate, the walker keeps out of the hole the obstacle cut
    // (its radius and the agent's).
    EXPECT_GT(largestDetour, 1.4f);
}

} // namespace
} // namespace Orvex
