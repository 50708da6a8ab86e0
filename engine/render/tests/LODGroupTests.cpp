/*
 * Checks how LOD groups register with their manager and which levels it shows for a given camera.
 * Each test gets a new manager; NewGroup makes groups that take records in it, and MaskAt asks it
 * for the level masks of all records and picks one. Record 0 is a dummy, so real groups start at
 * index 1. A mask has one bit per level: 1, 2 and 4 are levels 0, 1 and 2, 3 is a cross-fade
 * between the first two, and 0 shows nothing.
 */
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/CullResults.h"
#include "engine/render/LODGroup.h"
#include "engine/render/LODGroupManager.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
class LODGroupTest : public testing::Test
{
protected:
    void SetUp() override { CreateLODGroupManager(); }
    void TearDown() override
    {
        // The groups go first, while the manager holding their records still exists.
        for (GameObject* object : m_Objects)
            engine_test::DestroyHierarchy(*object);
        DestroyLODGroupManager();
    }

    // A registered group at the origin with the levels (0.6, 0.3, 0.1) and size 1.
    LODGroup& NewGroup(float transition = 0.0f, const Vector3f& position = Vector3f(0, 0, 0))
    {
        // Position, levels and transition height are all in place before AwakeAfterLoad is called.
        GameObject& object = engine_test::NewGameObject("lods");
        m_Objects.push_back(&object);
        object.QueryTransform()->SetPosition(position);
        LODGroup& group = engine_test::AddNew<LODGroup>(object);
        group.ResetFromOwner();
        group.SetScreenRelativeTransitionHeight(transition);
        group.AwakeAfterLoad(kAwakeCreatedOrCloned);
        return group;
    }

    // The group is normally at the origin, so moving the camera back along z sets the distance
    // exactly.
    static SceneCullingParameters AtDistance(float distance)
    {
        SceneCullingParameters p;
        p.fieldOfView = 60.0f;
        p.lodPosition = Vector3f(0, 0, -distance);
        return p;
    }

    static uint8_t MaskAt(const SceneCullingParameters& p, int record, float* fade = nullptr)
    {
        std::vector<uint8_t> masks;
        std::vector<float> fades;
        GetLODGroupManager()->ComputeLODMasks(p, masks, fades);
        if (fade != nullptr)
            *fade = fades[record];
        EXPECT_EQ(masks[0], 0) << "the dummy record never shows anything";
        return masks[record];
    }

    std::vector<GameObject*> m_Objects;
};
} // namespace

TEST_F(LODGroupTest, LevelFollowsScreenHeightAtDistance)
{
    LODGroup& group = NewGroup();
    ASSERT_EQ(group.GetLODGroupIndex(), 1);
    const LODGroupRecord& record = GetLODGroupManager()->GetRecord(1);
    // A switch distance is the size divided by the screen height: 1 / 0.6 = 1.667, 1 / 0.3 =
    // 3.333, 1 / 0.1 = 10.
    EXPECT_NEAR(record.distances[0], 1.0f / 0.6f, 1e-5f);
    EXPECT_NEAR(record.distances[1], 1.0f / 0.3f, 1e-5f);
    EXPECT_NEAR(record.distances[2], 10.0f, 1e-5f);
    // factor = 2 tan(30 degrees) = 1.1547
    const struct
    {
        float distance;
        uint8_t mask;
    } cases[] = {{1, 1}, {2, 2}, {4, 4}, {8.6f, 4}, {12, 0}};
    // Distance times factor is compared with these: 2 gives 2.31, past 1.667 but under 3.333, so
    // level 1; 8.6 gives 9.93, just under 10; 12 gives 13.86, past the last level.
    for (const auto& c : cases)
        EXPECT_EQ(MaskAt(AtDistance(c.distance), 1), c.mask) << "distance " << c.distance;
}

TEST_F(LODGroupTest, MaximumLevelAndBiasShiftTheChoice)
{
    NewGroup();
    GetLODGroupManager()->SetLODSettings(1.0f, 1);
    EXPECT_EQ(MaskAt(AtDistance(0.1f), 1), 2) << "level 0 is never drawn above the maximum level";
    GetLODGroupManager()->SetLODSettings(2.0f, 0);
    // 2.31 halved by the bias is 1.155, under 1.667, so level 0 is back.
    EXPECT_EQ(MaskAt(AtDistance(2), 1), 1) << "a bias of 2 draws the detailed level twice as far";
}

TEST_F(LODGroupTest, TransitionHeightCrossFadesIntoTheNextLevel)
{
    NewGroup(0.1f);
    const LODGroupRecord& record = GetLODGroupManager()->GetRecord(1);
    // The fade zone is 2 - 1.667 = 0.333 wide and ends at the switch distance.
    EXPECT_NEAR(record.fadeDistance, 1.0f / 0.5f - 1.0f / 0.6f, 1e-5f);
    const float factor = 2.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    // sqrt(q) = factor x distance; 0.1 inside the switch distance of level 0.
    const float distance = (record.distances[0] - 0.1f) / factor;
    float fade = 0.0f;
    EXPECT_EQ(MaskAt(AtDistance(distance), 1, &fade), 3);
    // 0.1 of 0.333 is left before the switch, so level 0 still has a weight of 0.3.
    EXPECT_NEAR(fade, 0.1f / record.fadeDistance, 1e-4f);
    // 0.5 x 1.1547 = 0.577 is well before the fade zone, so one level shows at full weight.
    EXPECT_EQ(MaskAt(AtDistance(0.5f), 1, &fade), 1);
    EXPECT_EQ(fade, 1.0f);
}

TEST_F(LODGroupTest, OrthographicCamerasUseTheirSizeAlone)
{
    NewGroup();
    SceneCullingParameters p;
    p.isOrthographic = true;
    // Far enough to hide every level in a perspective view, which shows that distance plays no
    // part here.
    p.lodPosition = Vector3f(0, 0, -1000);
    for (auto [size, mask] : {std::pair{0.5f, 1}, {1.0f, 2}, {3.0f, 4}, {6.0f, 0}})
    {
        p.orthoSize = size; // factor 2 x size against 1.667, 3.333, 10
        EXPECT_EQ(MaskAt(p, 1), mask) << size;
    }
}

TEST_F(LODGroupTest, RemovingAGroupMovesTheLastRecordIntoItsSlot)
{
    LODGroup& first = NewGroup();
    LODGroup& second = NewGroup(0.0f, Vector3f(50, 0, 0));
    ASSERT_EQ(second.GetLODGroupIndex(), 2);
    // Records stay contiguous, so the group whose record is moved must be told its new index. The
    // count of 2 includes the dummy.
    first.Unregister();
    EXPECT_EQ(first.GetLODGroupIndex(), -1);
    EXPECT_EQ(second.GetLODGroupIndex(), 1);
    EXPECT_EQ(GetLODGroupManager()->GetRecordCount(), 2);
    EXPECT_EQ(GetLODGroupManager()->GetRecord(1).worldReferencePoint, Vector3f(50, 0, 0));
}

TEST_F(LODGroupTest, DisabledGroupUsesTheDummyRecordAndMovesWithItsTransform)
{
    LODGroup& group = NewGroup();
    group.SetEnabled(false);
    // A disabled group gets index 0, unlike the -1 of an unregistered one.
    EXPECT_EQ(group.GetLODGroupIndex(), 0);
    EXPECT_EQ(GetLODGroupManager()->GetRecordCount(), 1);
    group.SetEnabled(true);
    ASSERT_EQ(group.GetLODGroupIndex(), 1);
    group.QueryTransform()->SetPosition(Vector3f(0, 0, 3));
    EXPECT_EQ(GetLODGroupManager()->GetRecord(1).worldReferencePoint, Vector3f(0, 0, 3));
    group.QueryTransform()->SetLocalScale(Vector3f(1, 4, 1));
    // The largest scale, 4, multiplies the size, so the last distance goes from 10 to 40.
    EXPECT_NEAR(GetLODGroupManager()->GetRecord(1).distances[2], 40.0f, 1e-4f) << "size follows the largest scale";
}

TEST_F(LODGroupTest, MoreThanEightLevelsAreCut)
{
    LODGroup& group = NewGroup();
    std::vector<LODGroup::LOD> lods(9);
    for (int i = 0; i < 9; ++i)
        lods[i].screenRelativeHeight = 0.9f - 0.1f * i;
    group.SetLODs(lods);
    EXPECT_EQ(group.GetLODs().size(), 8u);
    // Eight levels fill the 8-bit mask, one bit each.
    EXPECT_EQ(GetLODGroupManager()->GetRecord(group.GetLODGroupIndex()).levelCount, 8);
}

} // namespace Orvex
