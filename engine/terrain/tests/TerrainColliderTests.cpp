/*
 * Places a terrain collider in a live physics world and compares what rays hit with the heights
 * stored in the terrain data. A test builds a terrain, hands it to NewCollider() and then casts
 * rays through the scene or at the shape itself. A sample becomes a height as sample / 32766 *
 * vertical scale, plus the object's y. Physics and its managers must be up before a collider
 * exists and go down after it.
 */
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainManager.h"
#include "engine/terrain/tests/TerrainTestSupport.h"

#include "engine/core/GlobalModeFlag.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/player/TimeManager.h"
#include "platform/physics/Actor.h"
#include "platform/physics/HeightField.h"
#include "platform/physics/Shape.h"
#include "tests/support/engine/TestGameObjects.h"

#include <cmath>

namespace Orvex
{
namespace terrain_test
{
class TerrainColliderTests : public TerrainFixture
{
protected:
    void SetUp() override
    {
        InitializePhysics();
        auto* time = static_cast<TimeManager*>(CreateGameManagerFromCode(kTimeManagerClassID));
        SetManagerPtrInContext(kTimeManager, time);
        m_Manager = static_cast<PhysicsManager*>(CreateGameManagerFromCode(kPhysicsManagerClassID));
        SetManagerPtrInContext(kPhysicsManager, m_Manager);
        m_Manager->AwakeAfterLoad(kAwakeDefault);
    }
    void TearDown() override
    {
        // A test that destroys its object early sets m_Object to null, which keeps this from
        // destroying it twice. The collider goes before the terrains and the physics manager, and
        // physics is shut down last.
        if (m_Object != nullptr)
            engine_test::DestroyHierarchy(*m_Object);
        TerrainFixture::TearDown();
        DestroySingleObject(m_Manager);
        DestroySingleObject(GetGameManagerByIndex(kTimeManager));
        CleanupPhysics();
    }

    // Moves the object before assigning the data, because SetTerrainData() builds the shape and
    // the tree capsules. m_Object remembers one object, so a second call in the same test would
    // lose the first.
    TerrainCollider& NewCollider(TerrainData& data, const Vector3f& position)
    {
        m_Object = &engine_test::NewGameObject("terrain");
        m_Object->QueryTransform()->SetPosition(position);
        TerrainCollider& collider = engine_test::AddNew<TerrainCollider>(*m_Object);
        collider.SetTerrainData(&data);
        return collider;
    }

    // Starts at y = 1000 and reaches down to y = -4000, so the surface must lie between them. A
    // miss returns NAN, which fails EXPECT_NEAR too, so a missing shape cannot pass as a height.
    float CastDown(float x, float z)
    {
        RaycastSingleHit hit;
        if (!GetRaycastInterface()->Raycast(Vector3f(x, 1000, z), Vector3f(0, -1, 0), 5000, 0xFFFFFFFFu, hit))
            return NAN;
        return hit.point.y;
    }

    PhysicsManager* m_Manager = nullptr;
    GameObject* m_Object = nullptr;
};

TEST_F(TerrainColliderTests, RaysHitTheTerrainAtItsSampledHeight)
{
    TerrainData& data = NewTerrain(33, {2, 100, 2}, [](int x, int y) { return std::int16_t(x * 300 + y * 100); });
    TerrainCollider& collider = NewCollider(data, {10, 5, -20});
    ASSERT_NE(collider.GetShape(), nullptr);
    Heightmap& map = data.GetHeightmap();
    for (const auto& p : {Vector3f(0.25f, 0, 0.5f), Vector3f(0.6f, 0, 0.1f), Vector3f(0.93f, 0, 0.77f)})
    {
        // 33 samples 2 units apart span 32 * 2 = 64 units. For p = (0.25, 0, 0.5) the ray falls at
        // x = 10 + 16 = 26 and z = -20 + 32 = 12.
        const float expected = 5.0f + map.InterpolateHeight(p.x, p.z);
        EXPECT_NEAR(CastDown(10 + 64 * p.x, -20 + 64 * p.z), expected, 1e-2f);
    }
    EXPECT_FLOAT_EQ(collider.GetReciprocalTerrainSize().x, 1.0f / 64.0f);
    // Outside the terrain's rectangle nothing is hit.
    EXPECT_TRUE(std::isnan(CastDown(9, 0)));
}

TEST_F(TerrainColliderTests, TheFieldShapeReportsTheTerrainsDefaultPhysicMaterial)
{
    auto* material = ProduceObject<PhysicMaterial>();
    material->Reset();
    material->AwakeAfterLoad(kAwakeDefault);
    ASSERT_GT(material->GetMaterialIndex(), 0);
    TerrainData& data = NewTerrain(17, {4, 50, 4}, [](int x, int y) { return std::int16_t(x * 500 + y * 200); });
    data.GetHeightmap().SetDefaultPhysicMaterial(material->GetInstanceID());
    TerrainCollider& collider = NewCollider(data, {0, 2, 0});
    platform::physics::Shape* shape = collider.GetShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetType(), platform::physics::ShapeType::kHeightField);
    EXPECT_EQ(shape->GetHeightField()->GetRows(), 17u);
    Heightmap& map = data.GetHeightmap();
    for (const auto& p : {Vector3f(0.3f, 0, 0.6f), Vector3f(0.81f, 0, 0.12f)})
    {
        const float expected = 2.0f + map.InterpolateHeight(p.x, p.z);
        EXPECT_NEAR(CastDown(64 * p.x, 64 * p.z), expected, 1e-2f);
        platform::physics::RaycastHit hit;
        const platform::physics::Ray ray{{64 * p.x, 1000, 64 * p.z}, {0, -1, 0}};
        // Asking the shape directly gives access to the material index of the hit. The impact
        // point is in world space, so it includes the object's y of 2.
        ASSERT_TRUE(shape->Raycast(ray, 5000, hit));
        EXPECT_NEAR(hit.worldImpact.y, expected, 1e-2f);
        EXPECT_EQ(hit.materialIndex, material->GetMaterialIndex());
    }
    // The object goes before the material its shape reports, and the null tells TearDown() that
    // nothing is left to destroy.
    engine_test::DestroyHierarchy(*m_Object);
    m_Object = nullptr;
    DestroySingleObject(material);
}

TEST_F(TerrainColliderTests, RotatingTheObjectLeavesTheFieldAxisAligned)
{
    TerrainData& data = NewFlatTerrain(17, 16383, {1, 20, 1});
    NewCollider(data, {0, 0, 0});
    // 0.38268343 and 0.92387953 are the sine and cosine of 22.5 degrees, so this is a turn of 45
    // degrees about y. The flat height is 16383 / 32766 * 20 = 10.
    m_Object->QueryTransform()->SetRotation(Quaternionf(0, 0.38268343f, 0, 0.92387953f));
    EXPECT_NEAR(CastDown(15.5f, 0.5f), 10.0f, 1e-2f);
}

TEST_F(TerrainColliderTests, DestroyingTheTerrainDataReleasesTheShape)
{
    TerrainData& data = NewFlatTerrain(17);
    TerrainCollider& collider = NewCollider(data, {0, 0, 0});
    data.AddUser(m_Object->GetInstanceID());
    ASSERT_NE(collider.GetShape(), nullptr);
    // Any other change flag leaves the shape alone.
    data.NotifyUsers(kTerrainChangedFlushEverything);
    EXPECT_NE(collider.GetShape(), nullptr);
    // Emptied first so that the list keeps no pointer to the destroyed terrain. The collider
    // outlives the data here and must let go of its shape.
    m_Terrains.clear();
    DestroySingleObject(&data);
    EXPECT_EQ(collider.GetShape(), nullptr);
}

TEST_F(TerrainColliderTests, ReloadingPhysicsRebuildsLinkedColliders)
{
    TerrainData& data = NewFlatTerrain(17, 0, {1, 32766, 1});
    TerrainCollider& collider = NewCollider(data, {0, 0, 0});
    EXPECT_NEAR(CastDown(4, 4), 0.0f, 1e-3f);
    // With a vertical scale of 32766 one sample step is one unit, so 17 * 17 = 289 samples of 7
    // give a surface at y = 7. The test does not touch the collider; the new heights have to reach
    // it through the heightmap.
    data.GetHeightmap().SetHeights(17, std::vector<std::int16_t>(289, 7), {1, 32766, 1});
    data.GetHeightmap().RefreshPhysics();
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_NEAR(CastDown(4, 4), 7.0f, 1e-3f);
}

TEST_F(TerrainColliderTests, TreesWithCapsulePrefabsGetStaticCapsules)
{
    TerrainData& data = NewFlatTerrain(17, 0, {4, 10, 4});
    GameObject& prefab = engine_test::NewGameObject("pine");
    prefab.QueryTransform()->SetPosition(Vector3f(0, -500, 0));
    CapsuleCollider& capsule = engine_test::AddNew<CapsuleCollider>(prefab);
    capsule.SetRadius(0.5f);
    capsule.SetHeight(6.0f);
    capsule.SetCenter(Vector3f(0, 3, 0));
    TreeDatabase& trees = data.GetTreeDatabase();
    TreePrototype prototype;
    prototype.prefab = &prefab;
    // Prototypes and instances must be in place before NewCollider(), because the capsules are
    // made when the data is assigned.
    trees.GetPrototypes() = {prototype};
    TreeInstance wide, plain;
    wide.position = Vector3f(0.25f, 0, 0.5f);
    wide.widthScale = -2; // the absolute value counts
    wide.heightScale = 1;
    plain.position = Vector3f(0.75f, 0, 0.5f);
    plain.widthScale = plain.heightScale = 1;
    trees.GetInstances() = {wide, plain};
    TerrainCollider& collider = NewCollider(data, {0, 0, 0});
    ASSERT_EQ(collider.GetTreeColliderCount(), 2);
    // Each tree is a capsule of a static actor of its own, scaled by its tree.
    const float radii[] = {1.0f, 0.5f};
    // The prefab's radius is multiplied by the absolute width scale: 0.5 * 2 = 1 for the wide tree
    // and 0.5 * 1 = 0.5 for the plain one.
    for (int i = 0; i < 2; ++i)
    {
        platform::physics::Shape* shape = collider.GetTreeShape(i);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetType(), platform::physics::ShapeType::kCapsule) << i;
        EXPECT_FALSE(shape->GetActor().IsDynamic()) << i;
        EXPECT_EQ(shape->GetActor().GetShapeCount(), 1) << i;
        EXPECT_FLOAT_EQ(shape->GetRadius(), radii[i]) << i;
    }
    EXPECT_NE(&collider.GetTreeShape(0)->GetActor(), &collider.GetTreeShape(1)->GetActor());
    // A ray along the row of trees meets the wide trunk first, at its doubled radius.
    RaycastSingleHit hit;
    // Tree positions are fractions of the terrain's 16 * 4 = 64 units, so the wide tree stands at
    // x = 16, z = 32. Its capsule spans y = 0 to 6, and a ray at y = 3 meets it at its full
    // radius.
    ASSERT_TRUE(GetRaycastInterface()->Raycast(Vector3f(0, 3, 32), Vector3f(1, 0, 0), 100, 0xFFFFFFFFu, hit));
    EXPECT_NEAR(hit.point.x, 16.0f - 1.0f, 1e-2f);
    collider.Cleanup();
    EXPECT_EQ(collider.GetTreeColliderCount(), 0);
    // A world that does not play has the terrain's shape but no trees.
    SetGlobalModeFlag(0);
    collider.SetTerrainData(&data);
    SetGlobalModeFlag(1);
    EXPECT_NE(collider.GetShape(), nullptr);
    EXPECT_EQ(collider.GetTreeColliderCount(), 0);
    collider.Cleanup();
    // The switch takes effect while the data is assigned, so it is set before SetTerrainData().
    collider.SetCreateTreeColliders(false);
    collider.SetTerrainData(&data);
    EXPECT_NE(collider.GetShape(), nullptr);
    EXPECT_EQ(collider.GetTreeColliderCount(), 0);
    engine_test::DestroyHierarchy(prefab);
}

} // namespace terrain_test
} // namespace Orvex
