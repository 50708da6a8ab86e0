/*
 * Drives a terrain manager with hand-made entries and cameras, then checks the Terrain component
 * against the shared manager from GetTerrainManager(). NewEntry() makes an entry but does not
 * register it; once a test has added it, culling gives it a record of renderers per camera. Those
 * records depend on frame numbers, layer masks and the object's position, so the order of the
 * culling calls matters.
 */
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainManager.h"
#include "engine/terrain/tests/TerrainTestSupport.h"

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "tests/support/engine/TestGameObjects.h"

namespace Orvex
{
namespace terrain_test
{
class TerrainManagerTests : public TerrainFixture
{
protected:
    void TearDown() override
    {
        for (GameObject* object : m_Objects)
            engine_test::DestroyHierarchy(*object);
        TerrainFixture::TearDown();
    }

    TerrainEntry& NewEntry(TerrainData& data, const Vector3f& position, int layer = 0)
    {
        GameObject& object = engine_test::NewGameObject("terrain");
        object.QueryTransform()->SetPosition(position);
        object.SetLayer(layer);
        m_Objects.push_back(&object);
        // Entries are held through unique_ptr so that their addresses stay valid while the vector
        // grows; the manager and the neighbour links refer to entries by address.
        m_Entries.push_back(std::make_unique<TerrainEntry>());
        TerrainEntry& entry = *m_Entries.back();
        entry.terrainData = &data;
        entry.gameObject = &object;
        entry.cachedPosition = position;
        return entry;
    }

    // The identity is a bare address that tells cameras apart, so the tests pass the address of a
    // local int.
    TerrainCullingCamera Camera(const void* identity, int frame, std::uint32_t mask = 0xFFFFFFFFu)
    {
        TerrainCullingCamera camera;
        camera.identity = identity;
        camera.cullingMask = mask;
        camera.frameCount = frame;
        camera.view.position = Vector3f(10, 50, 10);
        camera.view.pixelHeight = 480;
        return camera;
    }

    TerrainManager m_Manager;
    std::vector<GameObject*> m_Objects;
    std::vector<std::unique_ptr<TerrainEntry>> m_Entries;
};

TEST_F(TerrainManagerTests, RegistrationKeepsOneNodeAndTracksTheActiveTerrain)
{
    TerrainData& data = NewFlatTerrain(17);
    TerrainEntry& a = NewEntry(data, {});
    TerrainEntry& b = NewEntry(data, {});
    m_Manager.AddTerrainAndSetActive(a);
    m_Manager.AddTerrainAndSetActive(b);
    m_Manager.AddTerrainAndSetActive(a);
    EXPECT_EQ(m_Manager.GetActiveTerrains().size(), 2u);
    EXPECT_EQ(m_Manager.GetActiveTerrain(), &a);
    // RemoveTerrain() answers with the terrain that is active afterwards: a when b goes, null when
    // a goes, and null again for an entry that is no longer registered.
    EXPECT_EQ(m_Manager.RemoveTerrain(b), &a);
    EXPECT_EQ(m_Manager.RemoveTerrain(a), nullptr);
    EXPECT_EQ(m_Manager.RemoveTerrain(a), nullptr);
    EXPECT_TRUE(m_Manager.GetActiveTerrains().empty());
}

TEST_F(TerrainManagerTests, WorldHeightIsAnsweredOnlyInsideTheTerrain)
{
    TerrainData& data = NewTerrain(17, {4, 100, 4}, [](int x, int y) { return std::int16_t(x * 1000 + y * 10); });
    const Vector3f origin(100, 20, -50);
    float height = 0;
    // The terrain covers 16 * 4 = 64 units, x from 100 to 164 and z from -50 to 14, so this is the
    // far corner and the border counts as inside. The height is 20 + 16160 / 32766 * 100, about
    // 69.3. Below, x = 99 and z = 15 are one unit out.
    ASSERT_TRUE(m_Manager.SampleWorldHeight(&data, origin, {164, 0, 14}, height));
    EXPECT_FLOAT_EQ(height, 20 + data.GetHeightmap().SampleHeight(16, 16));
    EXPECT_FALSE(m_Manager.SampleWorldHeight(&data, origin, {99, 0, 0}, height));
    EXPECT_FALSE(m_Manager.SampleWorldHeight(&data, origin, {120, 0, 15}, height));
    EXPECT_FALSE(m_Manager.SampleWorldHeight(nullptr, origin, {120, 0, 0}, height));
    GameObject& notTerrain = engine_test::NewGameObject("other");
    m_Objects.push_back(&notTerrain);
    EXPECT_FALSE(m_Manager.SampleWorldHeight(&notTerrain, origin, {120, 0, 0}, height));
}

TEST_F(TerrainManagerTests, CamerasKeepTheirRecordsUntilStaleMovedOrMasked)
{
    TerrainData& data = NewFlatTerrain(33);
    TerrainEntry& entry = NewEntry(data, {}, 4);
    m_Manager.AddTerrainAndSetActive(entry);
    int first = 0, second = 0;
    // A camera that does not see layer 4 gets nothing.
    m_Manager.CullAllTerrains(Camera(&first, 1, ~(1u << 4)), 0xFFFFFFFFu);
    EXPECT_TRUE(entry.renderers.empty());
    // Here the mask argument refuses the layer, not the camera's own mask; either one is enough to
    // hide the terrain.
    m_Manager.CullAllTerrains(Camera(&first, 1), ~(1u << 4));
    EXPECT_TRUE(m_Manager.GetVisibleTerrains().empty());
    m_Manager.CullAllTerrains(Camera(&first, 1), 0xFFFFFFFFu);
    m_Manager.CullAllTerrains(Camera(&second, 1), 0xFFFFFFFFu);
    ASSERT_EQ(entry.renderers.size(), 2u);
    // The second camera's record survives 100 frames without use, not 101.
    m_Manager.CullAllTerrains(Camera(&first, 101), 0xFFFFFFFFu);
    EXPECT_EQ(entry.renderers.size(), 2u);
    m_Manager.CullAllTerrains(Camera(&first, 102), 0xFFFFFFFFu);
    ASSERT_EQ(entry.renderers.size(), 1u);
    EXPECT_EQ(entry.renderers[0].camera, &first);
    // Moving the terrain rebuilds only the culling camera's record, at the new position.
    m_Manager.CullAllTerrains(Camera(&second, 103), 0xFFFFFFFFu);
    entry.gameObject->QueryTransform()->SetPosition(Vector3f(0, 0.5f, 0));
    // The second camera's record is one frame old, so its loss here comes from the move and not
    // from age.
    m_Manager.CullAllTerrains(Camera(&first, 104), 0xFFFFFFFFu);
    ASSERT_EQ(entry.renderers.size(), 1u);
    EXPECT_FLOAT_EQ(entry.renderers[0].patches->GetPosition().y, 0.5f);
}

TEST_F(TerrainManagerTests, NeighbouringTerrainsAreLinkedAndLimitedTogether)
{
    // The pattern repeats every 64 samples, so column 128 of one terrain equals column 0 of the
    // other and the surfaces meet at the seam. A step is 327.66 / 32766 = 0.01 units, which keeps
    // the bumps below 0.64.
    const auto rough = [](int x, int y) { return std::int16_t(((x * 31) ^ (y * 17)) % 64); };
    TerrainData& a = NewTerrain(129, {1, 327.66f, 1}, rough);
    TerrainData& b = NewTerrain(129, {1, 327.66f, 1}, rough);
    TerrainEntry& left = NewEntry(a, {0, 0, 0});
    TerrainEntry& right = NewEntry(b, {128, 0, 0});
    // Slot 1 is the right side and slot 0 the left. Both directions are set because each terrain
    // looks up its own neighbour.
    left.neighbours[1] = &right;
    right.neighbours[0] = &left;
    m_Manager.AddTerrainAndSetActive(left);
    m_Manager.AddTerrainAndSetActive(right);
    int camera = 0;
    TerrainCullingCamera view = Camera(&camera, 1);
    view.view.position = Vector3f(127, 2, 64);
    m_Manager.CullAllTerrains(view, 0xFFFFFFFFu);
    TerrainPatchRenderer& l = *left.renderers[0].patches;
    TerrainPatchRenderer& r = *right.renderers[0].patches;
    EXPECT_EQ(l.UsableNeighbour(kSideRight), &r);
    EXPECT_EQ(r.UsableNeighbour(kSideLeft), &l);
    // Heights across the seam come from the neighbour's shared border column.
    EXPECT_FLOAT_EQ(a.GetHeightmap().SampleHeightAcrossNeighbours(129, 5, &l), b.GetHeightmap().SampleHeight(1, 5));
    // The shared border is column 128 here and column 0 next door, which is why 129 maps to 1
    // above. There is no neighbour on the left, so -1 falls back to column 0.
    EXPECT_FLOAT_EQ(a.GetHeightmap().SampleHeightAcrossNeighbours(-1, 5, &l), a.GetHeightmap().SampleHeight(0, 5));
    int drawnEdges = 0;
    for (int py = 0; py < 8; ++py)
    {
        const QuadTreeNode& edge = l.GetNode(7, py, 0);
        if (edge.state == kNodeDrawn)
        {
            ++drawnEdges;
            // A drawn node at the seam must face a drawn node of its own level or of the next
            // coarser one, where row py / 2 covers it: row 5 at level 0 lies in row 2 at level 1.
            EXPECT_TRUE(r.GetNode(0, py, 0).state == kNodeDrawn || r.GetNode(0, py / 2, 1).state == kNodeDrawn);
        }
    }
    EXPECT_GT(drawnEdges, 0) << "no node of the seam is drawn: the seam is not checked";
}

TEST_F(TerrainManagerTests, TerrainComponentRegistersWhileEnabledAndForwardsChanges)
{
    ITerrainManager* manager = GetTerrainManager();
    ASSERT_NE(manager, nullptr);
    TerrainData& data = NewFlatTerrain(17);
    GameObject& object = engine_test::NewGameObject("terrain");
    m_Objects.push_back(&object);
    object.QueryTransform()->SetPosition(Vector3f(5, 6, 7));
    Terrain& terrain = engine_test::AddNew<Terrain>(object);
    terrain.SetTerrainData(&data);
    terrain.SetEnabled(false);
    terrain.SetEnabled(true);
    ASSERT_EQ(manager->GetActiveTerrain(), &terrain.GetEntry());
    EXPECT_FLOAT_EQ(terrain.GetEntry().cachedPosition.z, 7.0f);
    float height = 0;
    EXPECT_TRUE(manager->SampleWorldHeight(&data, Vector3f(5, 6, 7), Vector3f(10, 0, 10), height));
    // A reload of the data reaches the entry as pending work for its renderers.
    data.AwakeAfterLoad(kAwakeFromFile);
    // The test adds no user itself, so the reload arrives because the component has signed up with
    // the data. Both of the two lowest bits must be set; other flags are ignored.
    EXPECT_EQ(terrain.GetEntry().pendingChangeFlags & 3, 3);
    // Disabling also leaves the shared manager empty for whatever test runs next.
    terrain.SetEnabled(false);
    EXPECT_EQ(manager->GetActiveTerrain(), nullptr);
    EXPECT_TRUE(manager->GetActiveTerrains().empty());
}

} // namespace terrain_test
} // namespace Orvex
