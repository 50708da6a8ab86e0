// Obstacles and off-mesh links on the object model: carving obstacles cut
// holes into the level's mesh and give the baked tiles back when they go,
// crowd obstacles follow their transforms, and off-mesh link components
// keep their run-time links on their end points, also across carving.

#include "engine/navigation/NavMeshCarving.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSeams.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/navigation/internal/NavTileValidation.h"
#include "engine/navigation/tests/NavTestHelpers.h"
#include "engine/navigation/tests/NavigationLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex
{
using namespace nav_test;

namespace
{
// Stand-in for the renderer's bounds: every object is a box of these extents.
Vector3f gStandInExtents(1, 0.5f, 1);

// Reads the extents at each call, so a test can change the size of its objects half way through by
// assigning gStandInExtents.
bool StandInBounds(GameObject&, Vector3f* centre, Vector3f* extents)
{
    *centre = Vector3f(0, 0, 0);
    *extents = gStandInExtents;
    return true;
}

// Adds a known object size to the level, plus helpers that probe the run-time mesh and measure
// paths over it. The tests find a hole by asking for a polygon where the floor used to be.
class CarvingLevel : public NavigationLevel
{
protected:
    void SetUp() override
    {
        NavigationLevel::SetUp();
        // The seams outlive a single test, so the hook set here is cleared again in TearDown.
        GetNavigationSeams().getObjectLocalBounds = &StandInBounds;
        // One test sets the extents to zero, so each test starts by putting them back.
        gStandInExtents = Vector3f(1, 0.5f, 1);
    }

    void TearDown() override
    {
        GetNavigationSeams().getObjectLocalBounds = nullptr;
        NavigationLevel::TearDown();
    }

    dtNavMesh& Mesh() { return *asset->GetRuntimeMesh(); }

    // The fields are set before AwakeAfterLoad, so the obstacle wakes with its mode and threshold
    // already chosen. A carving obstacle is cut into the mesh by the next RunFrames, not by this
    // call.
    NavMeshObstacle& NewObstacle(GameObject& object, bool carve, float threshold = 0.0f)
    {
        auto& obstacle = engine_test::AddNew<NavMeshObstacle>(object);
        obstacle.m_Carve = carve;
        obstacle.m_MoveThreshold = threshold;
        obstacle.AwakeAfterLoad(kAwakeCreatedOrCloned);
        return obstacle;
    }

    GameObject& NewObjectAt(const char* name, Vector3f position)
    {
        GameObject& object = engine_test::NewGameObject(name);
        object.QueryTransform()->SetPosition(position);
        return object;
    }

    // Returns 0 when the search box holds no polygon, since ref starts at 0. The box reaches just
    // 0.2 sideways by default, so a probe inside a hole does not pick up the floor beyond its
    // edge. Callers compare with 0 to tell hole from floor.
    NavPolygonRef PolygonNear(NavVec3 point, float across = 0.2f)
    {
        const dtQueryFilter filter = passAllFilter();
        NavPolygonRef ref = 0;
        asset->GetRuntimeQuery()->findNearestPoly(point, {across, 1.0f, across}, filter, &ref, nullptr);
        return ref;
    }

    // Runs a sliced search in one go with 1000 iterations, then reduces the polygon path to its
    // corner points. The filter is passed by address, so it has to live until the search has
    // ended. At most 128 polygons and 64 corners fit, and the list is trimmed to the corners
    // found.
    std::vector<NavVec3> StraightPath(NavVec3 from, NavVec3 to)
    {
        dtNavMeshQuery& query = *asset->GetRuntimeQuery();
        const dtQueryFilter filter = passAllFilter();
        query.beginPathSearch(polygonAt(query, from), polygonAt(query, to), from, to, &filter);
        query.continuePathSearch(1000, nullptr);
        std::vector<NavPolygonRef> path(128);
        int count = 0;
        query.endPathSearch(path.data(), &count, 128);
        std::vector<NavVec3> points(64);
        int pointCount = 0;
        query.straightenPath(from, to, path.data(), count, points.data(), nullptr, nullptr, &pointCount, 64);
        points.resize(size_t(pointCount));
        return points;
    }
};

// Gives 0 for an empty list or a single point, as the sum starts with the second point.
float PathLength(const std::vector<NavVec3>& points)
{
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += navDistance(points[i - 1], points[i]);
    return length;
}
} // namespace

TEST_F(CarvingLevel, ACarvingObstacleCutsAValidHoleThatPathsGoAroundAndRemovalRestoresTheBakedTile)
{
    const dtMeshTile* tile = Mesh().tileInSlot(0);
    const int bakedPolygons = tile->header->polygonCount;
    // The header and vertices are copied as bytes because carving changes what the slot holds. The
    // copies are compared with the tile after the obstacle has gone. Vertices take 12 bytes each,
    // three floats.
    std::vector<std::uint8_t> bakedHeader(reinterpret_cast<const std::uint8_t*>(tile->header),
                                          reinterpret_cast<const std::uint8_t*>(tile->header) + 104);
    std::vector<std::uint8_t> bakedVertices(reinterpret_cast<const std::uint8_t*>(tile->vertices),
                                            reinterpret_cast<const std::uint8_t*>(tile->vertices) +
                                                12 * tile->header->vertexCount);
    ASSERT_NE(PolygonNear({5, 0, 5}), 0u);
    // With no hole the way from x = 1 to x = 9 is a straight line of length 8.
    EXPECT_NEAR(PathLength(StraightPath({1, 0, 5}, {9, 0, 5})), 8.0f, 1e-3f);

    GameObject& crate = NewObjectAt("crate", Vector3f(5, 0, 5));
    NavMeshObstacle& obstacle = NewObstacle(crate, true);
    EXPECT_TRUE(obstacle.IsCarving());
    EXPECT_FALSE(obstacle.InCrowd()) << "carving obstacles leave the crowd";
    RunFrames(1);

    // The box (1 + agent radius 0.5 around the centre) is cut out.
    tile = Mesh().tileInSlot(0);
    // The hole reaches from 3.5 to 6.5 on both axes. The probe at 4.0 covers 3.8 to 4.2 and lies
    // inside it, while the one at 3.2 covers 3.0 to 3.4 and still finds floor.
    EXPECT_EQ(PolygonNear({5, 0, 5}), 0u);
    EXPECT_EQ(PolygonNear({4.0f, 0, 5}), 0u);
    EXPECT_NE(PolygonNear({3.2f, 0, 5}), 0u);
    EXPECT_GT(tile->header->polygonCount, bakedPolygons);
    EXPECT_EQ(tile->header->boundsNodeCount, 0);
    // The shift is done in 64 bits, so the polygon limit does not overflow an int when a reference
    // has many polygon bits.
    EXPECT_EQ(validateTileData(tile->data, tile->dataSize, std::int64_t(1) << Mesh().polygonBits()), kNavSuccess);
    // Carved vertices lie on a grid of 0.01 units counted from the tile's centre. An offset of
    // 1.25 becomes 125 and passes, while 1.253 becomes 125.3 and fails. The height is not checked.
    const NavVec3 centre = (tile->header->boundsMin + tile->header->boundsMax) * 0.5f;
    for (int i = 0; i < tile->header->vertexCount; ++i)
    {
        const NavVec3 local = tile->vertices[i] - centre;
        EXPECT_NEAR(local.x * 100.0f, std::round(local.x * 100.0f), 1e-2f) << i;
        EXPECT_NEAR(local.z * 100.0f, std::round(local.z * 100.0f), 1e-2f) << i;
    }
    EXPECT_NE(PolygonNear({5, 0, 10.5f}), 0u) << "the neighbouring tile is untouched";

    // Three points mean at least one bend. The shortest way past a corner of the hole is about
    // 2.92 + 3 + 2.92 = 8.83, so 8.5 separates a detour from the straight 8. Corners may touch the
    // hole's edge at 1.5, hence the limit of 1.49.
    const std::vector<NavVec3> around = StraightPath({1, 0, 5}, {9, 0, 5});
    ASSERT_GE(around.size(), 3u);
    EXPECT_GT(PathLength(around), 8.5f);
    for (const NavVec3& corner : around)
        EXPECT_FALSE(std::fabs(corner.x - 5) < 1.49f && std::fabs(corner.z - 5) < 1.49f);

    // The obstacle leaves the register as soon as its object is destroyed, before a frame has run.
    // The tile is looked at after the next frame and has to match the baked bytes exactly, not
    // just have a similar shape.
    engine_test::DestroyHierarchy(crate);
    EXPECT_EQ(GetNavMeshManager()->ObstacleCount(), 0);
    RunFrames(1);
    tile = Mesh().tileInSlot(0);
    ASSERT_NE(tile->header, nullptr);
    EXPECT_EQ(std::memcmp(tile->header, bakedHeader.data(), bakedHeader.size()), 0);
    EXPECT_EQ(std::memcmp(tile->vertices, bakedVertices.data(), bakedVertices.size()), 0);
    EXPECT_NE(PolygonNear({5, 0, 5}), 0u);
    EXPECT_NEAR(PathLength(StraightPath({1, 0, 5}, {9, 0, 5})), 8.0f, 1e-3f);
}

TEST_F(CarvingLevel, CarvingRunsInAPausedFrameAndAnObstacleAcrossTilesCutsEach)
{
    // With scale 0 game time stands still, so the holes can appear in this one frame only if
    // carving does not wait for time to pass.
    time->SetTimeScale(0.0f);
    // The crate stands on the corner shared by the four tiles. Its hole runs from 8.5 to 11.5 on
    // both axes, and each of the four probes below falls into a different tile.
    GameObject& crate = NewObjectAt("crate", Vector3f(10, 0, 10));
    NewObstacle(crate, true);
    RunFrames(1);
    for (NavVec3 point :
         {NavVec3{9.5f, 0, 9.5f}, NavVec3{10.5f, 0, 9.5f}, NavVec3{9.5f, 0, 10.5f}, NavVec3{10.5f, 0, 10.5f}})
        EXPECT_EQ(PolygonNear(point), 0u) << point.x << " " << point.z;
    for (int slot = 0; slot < 4; ++slot)
    {
        const dtMeshTile* tile = Mesh().tileInSlot(slot);
        ASSERT_NE(tile->header, nullptr);
        EXPECT_EQ(validateTileData(tile->data, tile->dataSize, std::int64_t(1) << Mesh().polygonBits()), kNavSuccess);
    }
    // The straight way would be 4 long. Around the hole it is about 1.58 + 3 + 1.58 = 6.16, and
    // such a path exists only if the carved tiles are joined again at their borders.
    const std::vector<NavVec3> across = StraightPath({8, 0, 10}, {12, 0, 10});
    EXPECT_GT(PathLength(across), 4.5f) << "the carved tiles link to each other around the hole";
    engine_test::DestroyHierarchy(crate);
}

TEST_F(CarvingLevel, AHoveringObstacleCutsOnlyWhenLowerThanTheAgentHeight)
{
    struct Case
    {
        float centreHeight; // the box is 0.5 high each way; agents are 2 high
        bool cuts;
    };
    // The underside of the box decides: 2.2 - 0.5 = 1.7 leaves too little room for an agent 2
    // high, while 2.8 - 0.5 = 2.3 leaves enough.
    for (const Case c : {Case{2.2f, true}, Case{2.8f, false}})
    {
        GameObject& crate = NewObjectAt("crate", Vector3f(5, c.centreHeight, 5));
        NewObstacle(crate, true);
        RunFrames(1);
        EXPECT_EQ(PolygonNear({5, 0, 5}) == 0, c.cuts) << c.centreHeight;
        engine_test::DestroyHierarchy(crate);
        // This frame gives the floor back, so the second case starts from the baked tile and not
        // from the first case's hole.
        RunFrames(1);
        EXPECT_NE(PolygonNear({5, 0, 5}), 0u);
    }
}

TEST_F(CarvingLevel, AnObstacleScaledFlatCutsNothing)
{
    const int bakedPolygons = Mesh().tileInSlot(0)->header->polygonCount;
    GameObject& crate = NewObjectAt("crate", Vector3f(5, 0, 5));
    // Scale 0 on x leaves the box no width, which is the degenerate input that carving has to
    // ignore.
    crate.QueryTransform()->SetLocalScale(Vector3f(0, 1, 1));
    NewObstacle(crate, true);
    RunFrames(1);
    EXPECT_NE(PolygonNear({5, 0, 5}), 0u);
    EXPECT_NE(PolygonNear({1, 0, 1}), 0u) << "the tile is not swallowed whole";
    // An unchanged count shows that no polygon was split either, which the two probes alone would
    // not reveal.
    EXPECT_EQ(Mesh().tileInSlot(0)->header->polygonCount, bakedPolygons);
    engine_test::DestroyHierarchy(crate);
}

TEST_F(CarvingLevel, MovesAddUpUntilTheyCrossTheThreshold)
{
    GameObject& crate = NewObjectAt("crate", Vector3f(5, 0, 5));
    NavMeshObstacle& obstacle = NewObstacle(crate, true, 0.5f);
    RunFrames(1);
    EXPECT_FALSE(obstacle.NeedsRecarve());
    // 0.3 from the carved position is below the threshold of 0.5, so the hole stays where it is.
    crate.QueryTransform()->SetPosition(Vector3f(5.3f, 0, 5));
    EXPECT_FALSE(obstacle.NeedsRecarve());
    RunFrames(1);
    // This step is again just 0.3, but the distance counts from the last carve at x = 5, which
    // makes 0.6 and crosses the threshold. Measured from frame to frame, a slow obstacle would
    // leave its hole behind.
    crate.QueryTransform()->SetPosition(Vector3f(5.6f, 0, 5));
    EXPECT_TRUE(obstacle.NeedsRecarve()) << "the flags stay until a carve clears them";
    RunFrames(1);
    EXPECT_FALSE(obstacle.NeedsRecarve());
    // The record keeps the plain box, 5.6 - 1 = 4.6. With the agent radius added it would start at
    // 4.1.
    EXPECT_NEAR(GetNavMeshManager()->GetCarving()->GetRecord(0).boundsMin.x, 4.6f, 1e-4f);

    // A box without extents never re-carves by turning.
    gStandInExtents = Vector3f(0, 0, 0);
    obstacle.m_MoveThreshold = 0.0f;
    // The threshold and the extents were changed behind the obstacle's back, so the registration
    // is refreshed by hand and a frame run before the next checks.
    obstacle.UpdateCarvingRegistration();
    RunFrames(1);
    // A quarter turn about the vertical axis. With zero extents the turn moves no corner of the
    // box, so it does not count as a move.
    crate.QueryTransform()->SetRotation(Quaternionf(0, 0.7071068f, 0, 0.7071068f));
    EXPECT_FALSE(obstacle.NeedsRecarve());
    crate.QueryTransform()->SetPosition(Vector3f(5.61f, 0, 5));
    EXPECT_TRUE(obstacle.NeedsRecarve()) << "with threshold 0 any move re-carves";
    engine_test::DestroyHierarchy(crate);
}

TEST_F(CarvingLevel, CrowdObstaclesFollowTheirTransformAndTheRegisterStaysDense)
{
    GameObject& a = NewObjectAt("a", Vector3f(2, 0, 2));
    GameObject& b = NewObjectAt("b", Vector3f(4, 0, 4));
    GameObject& c = NewObjectAt("c", Vector3f(6, 0, 6));
    NavMeshObstacle& first = NewObstacle(a, false);
    NewObstacle(b, false);
    NavMeshObstacle& last = NewObstacle(c, false);
    ASSERT_TRUE(first.InCrowd());
    EXPECT_EQ(GetNavMeshManager()->ObstacleCount(), 3);
    NavCrowd& crowd = *GetNavMeshManager()->GetCrowd();
    c.QueryTransform()->SetPosition(Vector3f(7, 0, 3));
    // No frame runs between the change and the check: transform changes reach the crowd at once,
    // through the same handle.
    EXPECT_EQ(crowd.GetObstacle(last.GetCrowdHandle()).position.x, 7.0f);
    c.QueryTransform()->SetLocalScale(Vector3f(3, 2, 1));
    EXPECT_FLOAT_EQ(crowd.GetObstacle(last.GetCrowdHandle()).radius, 1.5f);
    EXPECT_FLOAT_EQ(crowd.GetObstacle(last.GetCrowdHandle()).height, 4.0f);

    engine_test::DestroyHierarchy(a);
    EXPECT_EQ(GetNavMeshManager()->ObstacleCount(), 2);
    // Removal moves the last entry into the gap instead of shifting the rest: c goes from index 2
    // to 0 and b stays at 1. An index kept from before a removal may therefore be out of date.
    EXPECT_EQ(last.GetRegisterIndex(), 0) << "the last entry fills the freed slot";
    engine_test::DestroyHierarchy(c);
    // Destroying c first and then b empties the register in an order that differs from the one in
    // which it was filled.
    engine_test::DestroyHierarchy(b);
    EXPECT_EQ(GetNavMeshManager()->ObstacleCount(), 0);
}

class LinkLevel : public CarvingLevel
{
protected:
    // The link sits on its own holder and points at the transforms of two other objects, so the
    // ends can move while the holder stays. Both ends are set before the wake-up.
    OffMeshLink& NewLink(GameObject& holder, GameObject& start, GameObject& end)
    {
        auto& link = engine_test::AddNew<OffMeshLink>(holder);
        link.m_Start = start.QueryTransform();
        link.m_End = end.QueryTransform();
        link.AwakeAfterLoad(kAwakeCreatedOrCloned);
        return link;
    }
};

TEST_F(LinkLevel, ARuntimeLinkFollowsEndsThatMoveByTheCaptureRadius)
{
    GameObject& start = NewObjectAt("start", Vector3f(2, 0, 2));
    // The end lies in the tile diagonally across from the start, so the link spans two tiles that
    // share no edge.
    GameObject& end = NewObjectAt("end", Vector3f(17, 0, 17));
    GameObject& holder = NewObjectAt("link", Vector3f(0, 0, 0));
    OffMeshLink& link = NewLink(holder, start, end);
    link.m_AutoUpdatePositions = true;
    RunFrames(1);
    ASSERT_NE(link.GetRuntimeLink(), 0u);
    EXPECT_EQ(GetNavMeshManager()->LinkCount(), 1);
    const RuntimeOffMeshLinkRecord* record = Mesh().runtimeOffMeshLinkFor(link.GetRuntimeLink());
    ASSERT_NE(record, nullptr);
    // The record carries the component's instance ID, which ties a link in the mesh to the
    // component that made it.
    EXPECT_EQ(record->userValue, std::uint32_t(link.GetInstanceID()));
    // Copied out, because the record pointer should not be used once the link has been rebuilt.
    const float radius = record->radius;

    // The move is measured from the start stored in the link, x = 2. At 0.9 of the radius the link
    // is kept with its old start, and at the full radius it is made anew, so the limit itself
    // counts as moved.
    start.QueryTransform()->SetPosition(Vector3f(2 + radius * 0.9f, 0, 2));
    RunFrames(1);
    EXPECT_EQ(Mesh().runtimeOffMeshLinkFor(link.GetRuntimeLink())->start.x, 2.0f) << "kept";
    start.QueryTransform()->SetPosition(Vector3f(2 + radius, 0, 2));
    RunFrames(1);
    ASSERT_NE(link.GetRuntimeLink(), 0u);
    EXPECT_EQ(Mesh().runtimeOffMeshLinkFor(link.GetRuntimeLink())->start.x, 2 + radius) << "rebuilt";

    engine_test::DestroyHierarchy(holder);
    EXPECT_EQ(GetNavMeshManager()->LinkCount(), 0);
    engine_test::DestroyHierarchy(start);
    engine_test::DestroyHierarchy(end);
}

TEST_F(LinkLevel, AnInactiveLinkStaysDirtyAndALinkOnTheNotWalkableAreaNeverConnects)
{
    GameObject& start = NewObjectAt("start", Vector3f(2, 0, 2));
    GameObject& end = NewObjectAt("end", Vector3f(7, 0, 2));
    GameObject& holder = NewObjectAt("link", Vector3f(0, 0, 0));
    OffMeshLink& link = NewLink(holder, start, end);
    // Layer 1 is the not walkable area. The refused link still ends up clean: it counts as handled
    // and is not tried again each frame.
    link.m_NavMeshLayer = 1;
    RunFrames(1);
    EXPECT_EQ(link.GetRuntimeLink(), 0u);
    EXPECT_FALSE(link.IsDirty());

    link.m_NavMeshLayer = 0;
    link.MarkForRebuild();
    holder.SetActive(false);
    RunFrames(2);
    EXPECT_TRUE(link.IsDirty()) << "retried every frame while inactive";
    EXPECT_EQ(link.GetRuntimeLink(), 0u);
    // A direct call while the holder is inactive must not clear the mark either, or the link would
    // stay unconnected after the holder is switched on again.
    link.UpdateRuntimeConnection();
    EXPECT_TRUE(link.IsDirty());
    engine_test::DestroyHierarchy(holder);
    engine_test::DestroyHierarchy(start);
    engine_test::DestroyHierarchy(end);
}

TEST_F(LinkLevel, AnAgentCrossingARuntimeLinkKeepsCrossingItAfterCarving)
{
    GameObject& start = NewObjectAt("start", Vector3f(12, 0, 12));
    GameObject& end = NewObjectAt("end", Vector3f(17, 0, 12));
    GameObject& holder = NewObjectAt("link", Vector3f(0, 0, 0));
    OffMeshLink& link = NewLink(holder, start, end);
    GameObject& walker = NewObjectAt("walker", Vector3f(12, 0, 12));
    NavMeshAgent& agent = NewAgent(walker);
    RunFrames(1);
    ASSERT_NE(link.GetRuntimeLink(), 0u);
    ASSERT_TRUE(agent.InCrowd());
    // The crossing is set by hand, so the test does not depend on the agent walking onto the link.
    agent.SetCurrentOffMeshConnection(link.GetRuntimeLink());

    time->SetTimeScale(0.0f);
    // The hole runs from 13 to 16 on both axes. It lies in the link's tile but leaves the floor
    // under both ends, (12, 12) and (17, 12), so the link can be made again.
    GameObject& crate = NewObjectAt("crate", Vector3f(14.5f, 0, 14.5f));
    NewObstacle(crate, true);
    RunFrames(1);
    EXPECT_EQ(PolygonNear({14.5f, 0, 14.5f}), 0u) << "the link's tile was carved";
    ASSERT_NE(link.GetRuntimeLink(), 0u) << "the link was made again on the carved tile";
    EXPECT_NE(Mesh().runtimeOffMeshLinkFor(link.GetRuntimeLink()), nullptr);
    // The new link may have another reference than before, so the agent is compared with what the
    // component holds now and not with the value it was given.
    EXPECT_EQ(agent.GetCurrentOffMeshConnection(), link.GetRuntimeLink());

    engine_test::DestroyHierarchy(crate);
    engine_test::DestroyHierarchy(walker);
    engine_test::DestroyHierarchy(holder);
    engine_test::DestroyHierarchy(start);
    engine_test::DestroyHierarchy(end);
}

TEST_F(LinkLevel, ALinkWithoutAComponentIsNotTradedForAGroundPolygonAfterCarving)
{
    GameObject& walker = NewObjectAt("walker", Vector3f(12, 0, 12));
    NavMeshAgent& agent = NewAgent(walker);
    ASSERT_TRUE(agent.InCrowd());
    // Made directly on the mesh, so no OffMeshLink component exists that could make it again after
    // the carve.
    const NavPolygonRef foreign = Mesh().addRuntimeOffMeshLink({12, 0, 12}, {17, 0, 12}, 0x7FFFFFF0u, true, 0);
    ASSERT_NE(foreign, 0u);
    agent.SetCurrentOffMeshConnection(foreign);

    time->SetTimeScale(0.0f);
    GameObject& crate = NewObjectAt("crate", Vector3f(14.5f, 0, 14.5f));
    NewObstacle(crate, true);
    RunFrames(1);
    const NavPolygonRef after = agent.GetCurrentOffMeshConnection();
    const dtMeshTile* tile = nullptr;
    const NavMeshPolygon* polygon = nullptr;
    // A zero reference, one that no longer resolves and one to a polygon that is not ground all
    // pass. The polygon is read only after resolveRef has succeeded.
    const bool resolves = after != 0 && !navFailed(Mesh().resolveRef(after, &tile, &polygon));
    EXPECT_FALSE(resolves && polygon->type() == kNavPolygonGround) << "the crossing is not moved onto the floor";
    engine_test::DestroyHierarchy(crate);
    engine_test::DestroyHierarchy(walker);
}

} // namespace Orvex
