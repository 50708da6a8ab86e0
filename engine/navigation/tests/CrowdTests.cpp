// The crowd: member slots and growth, destinations, remaining distance, job
// slicing, and whole crowds walking across a room.

#include "engine/base/JobScheduler.h"
#include "engine/navigation/CrowdGrid.h"
#include "engine/navigation/internal/CrowdSteps.h"
#include "engine/navigation/tests/CrowdTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace Orvex
{
using namespace nav_test;

namespace
{
// A room of 40 by 40 units: 4 tiles of 10 each way, with cells of 2.5.
GridMeshOptions roomOptions()
{
    GridMeshOptions options;
    options.tilesX = 4;
    options.tilesY = 4;
    options.cells = 4;
    options.tileSize = 10.0f;
    return options;
}

// One tile of 8 x 8 cells of 2 units with three walls across it, each open
// at alternating ends: walking from the bottom row to the top takes turns.
dtNavMesh* serpentineMesh()
{
    GridTileOptions tile = gridTileOptions(0, 0, 16.0f, 8);
    tile.blocked.assign(64, false);
    // Rows 1 and 5 stay open only at the last column and row 3 only at the first, so a route from
    // row 0 to row 7 has to cross the tile's width again and again.
    for (int row : {1, 3, 5})
        for (int i = 0; i < 8; ++i)
            tile.blocked[size_t(row * 8 + i)] = (row == 3) ? i != 0 : i != 7;
    NavMeshParameters params{};
    params.origin = {0, 0, 0};
    params.tileWidth = 16.0f;
    params.tileDepth = 16.0f;
    params.maxTiles = 1;
    params.maxPolygons = 64;
    return meshFromTiles(params, 1, {gridTile(tile)});
}
} // namespace

class Crowd : public ::testing::Test
{
protected:
    GridMeshOptions options = roomOptions();
    // Declared before the crowd, which uses it: members are built in this order and destroyed in
    // reverse, so the mesh outlives the crowd.
    UniqueMesh mesh{makeGridMesh(options)};
    std::unique_ptr<NavCrowd> crowd = attachedCrowd(mesh.get());

    int add(NavVec3 position, CrowdMemberSettings settings = agentSettings())
    {
        int index = -1;
        EXPECT_TRUE(crowd->AddMember(position, settings, &index));
        return index;
    }
};

TEST_F(Crowd, AFifthMemberDoublesTheCapacityAndFreedSlotsAreReused)
{
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->MemberCapacity(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(add({2.0f + i, 0, 2.0f}), i);
    EXPECT_EQ(add({8, 0, 2}), 4);
    EXPECT_EQ(crowd->MemberCapacity(), 8);
    int two = 2;
    crowd->RemoveMember(two);
    EXPECT_EQ(two, -1);
    EXPECT_EQ(add({5, 0, 5}), 2);
    EXPECT_EQ(crowd->GetMember(0).position.x, 2.0f) << "growth keeps the members";
}

TEST_F(Crowd, AddingFarFromTheMeshFailsAndChangesNothing)
{
    // A value other than -1, to show that a failed add overwrites it.
    int index = 7;
    EXPECT_FALSE(crowd->AddMember({500, 0, 500}, agentSettings(), &index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(add({1, 0, 1}), 0) << "the free slot is still the first";
}

TEST_F(Crowd, ObstacleSlotsTakeTheLowestFreeAndGrow)
{
    int slots[5];
    for (int& slot : slots)
        ASSERT_TRUE(crowd->AddObstacle(&slot));
    EXPECT_EQ(slots[4], 4);
    EXPECT_EQ(crowd->ObstacleCapacity(), 8);
    // Slot 1 is now the only gap among the five handed out, so the next add must return it, not 5.
    crowd->RemoveObstacle(slots[1]);
    EXPECT_EQ(slots[1], -1);
    int again = -1;
    ASSERT_TRUE(crowd->AddObstacle(&again));
    EXPECT_EQ(again, 1);
}

TEST_F(Crowd, ChangingOnlyTheMaskOfAStandingMemberKeepsItsRouteFresh)
{
    int member = add({5, 0, 5});
    CrowdMemberSettings settings = agentSettings();
    settings.walkableMask = 1;
    crowd->UpdateMemberSettings(member, settings);
    EXPECT_FALSE(crowd->GetMember(member).route.IsStale());
    EXPECT_EQ(crowd->GetMemberFilter(member).includeMask, 1u);
}

TEST_F(Crowd, AMemberWalksToItsDestinationAndStops)
{
    int member = add({2, 0, 2});
    ASSERT_TRUE(sendTo(*crowd, member, {35, 0, 33}));
    EXPECT_EQ(crowd->GetMember(member).movementState, kCrowdMoving);
    // 20 seconds. The straight way is about 45 units, 13 seconds at 3.5 per second, and the rest
    // is for starting, braking and settling.
    for (int frame = 0; frame < 600; ++frame)
        crowd->Update(1.0f / 30.0f, nullptr);
    const CrowdMember& m = crowd->GetMember(member);
    EXPECT_NEAR(m.position.x, 35.0f, 0.05f);
    EXPECT_NEAR(m.position.z, 33.0f, 0.05f);
    EXPECT_LT(std::sqrt(navDot(m.velocity, m.velocity)), 0.01f);
    EXPECT_NEAR(crowd->RemainingDistance(member), 0.0f, 0.05f);
    EXPECT_EQ(crowd->MoveOrderCount(), 0);
}

TEST_F(Crowd, CancelledMemberStandsStill)
{
    int member = add({2, 0, 2});
    ASSERT_TRUE(sendTo(*crowd, member, {35, 0, 33}));
    for (int frame = 0; frame < 10; ++frame)
        crowd->Update(1.0f / 30.0f, nullptr);
    crowd->CancelMovement(member);
    // A copy, as GetMember gives access to the live member, which moves on in the updates below.
    NavVec3 stopped = crowd->GetMember(member).position;
    for (int frame = 0; frame < 30; ++frame)
        crowd->Update(1.0f / 30.0f, nullptr);
    EXPECT_EQ(crowd->GetMember(member).movementState, kCrowdIdle);
    // Ten frames at 8 units per second squared give at most about 2.7 units per second, and
    // braking as hard takes 2.7 * 2.7 / 16, about 0.45 units.
    EXPECT_LT(navDistance(crowd->GetMember(member).position, stopped), 0.5f) << "only its momentum carries it";
}

TEST(CrowdRemainingDistance, IsInfiniteWhenTheEndIsNotAmongTheFirstFourCorners)
{
    UniqueMesh mesh{serpentineMesh()};
    ASSERT_NE(mesh, nullptr);
    auto crowd = attachedCrowd(mesh.get());
    int member = -1;
    ASSERT_TRUE(crowd->AddMember({1, 0, 1}, agentSettings(), &member));
    ASSERT_TRUE(sendTo(*crowd, member, {1, 0, 15}));
    // Gives the member its route with next to no time passing, so it is still near the start when
    // the corners are looked at.
    crowd->PrepareUpdate(0.01f, nullptr);
    ASSERT_GT(crowd->GetMember(member).route.Count(), 10);
    NavVec3 points[8];
    std::uint8_t flags[8];
    NavPolygonRef refs[8];
    int count = 0;
    // Asks for up to 8 corners, to prove that the end really lies beyond the first four that the
    // remaining distance looks at.
    crowd->GetMember(member).route.FindCorners(points, flags, refs, &count, 8, *crowd->Query());
    ASSERT_GE(count, 5);
    // Discards a distance worked out earlier, so that the call below has to find it anew.
    crowd->GetMember(member).remainingDistance = -1.0f;
    EXPECT_TRUE(std::isinf(crowd->RemainingDistance(member)));

    // Once the member has walked into the last row the end is in sight.
    for (int frame = 0; frame < 30 * 20 && crowd->GetMember(member).position.z < 13.0f; ++frame)
        crowd->Update(1.0f / 30.0f, nullptr);
    crowd->GetMember(member).remainingDistance = -1.0f;
    // Past z = 13 the last wall, which ends at z = 12, lies behind, and what is left is about one
    // run across the 16 wide tile.
    EXPECT_LT(crowd->RemainingDistance(member), 16.0f);
}

TEST(CrowdRouteLength, SumsTheCornersOnlyWhenTheLastIsTheEnd)
{
    CrowdMember member{};
    NavVec3 corners[2] = {{3, 0, 4}, {3, 0, 8}};
    std::uint8_t endFlags[2] = {0, kNavStraightPathEnd};
    std::uint8_t openFlags[2] = {0, 0};
    // The start to (3, 4) is 5 and on to (3, 8) another 4.
    EXPECT_FLOAT_EQ(RouteLength({0, 0, 0}, corners, endFlags, 2, member), 9.0f);
    EXPECT_TRUE(std::isinf(RouteLength({0, 0, 0}, corners, openFlags, 2, member)));
}

TEST(CrowdJobs, JobCountAndSlices)
{
    struct Case
    {
        int members, workers, jobs;
    };
    // Three limits show in the rows: few members (100 with 3 workers give 2 jobs), few workers
    // (5000 with 2 give 12) and a ceiling of 16. Without workers there is one job.
    for (Case c :
         {Case{49, 31, 1}, Case{100, 3, 2}, Case{100, 0, 1}, Case{5000, 31, 16}, Case{5000, 2, 12}, Case{400, 1, 8}})
        EXPECT_EQ(CrowdJobCount(c.members, c.workers), c.jobs) << c.members << " members, " << c.workers;

    std::vector<std::int32_t> active(103);
    CrowdJobSlice slices[kCrowdMaxJobs];
    // 103 over 3 is 34 with 1 left over; the last slice takes it and begins at 2 * 34 = 68. The
    // slices lie end to end in the one array.
    SliceActiveMembers(active.data(), 103, 3, nullptr, nullptr, slices);
    EXPECT_EQ(slices[0].count, 34);
    EXPECT_EQ(slices[1].count, 34);
    EXPECT_EQ(slices[2].count, 35);
    EXPECT_EQ(slices[2].entries, active.data() + 68);
}

namespace
{
struct CrossingResult
{
    std::vector<NavVec3> positions;
    std::vector<NavVec3> targets;
    int framesToArrive = -1;
    // Starts at 0 and only grows, so pairs that stand apart, with a negative overlap, leave it at
    // 0.
    float worstLastingOverlap = 0.0f;
};

// Two groups of 50 swap sides of a 40 x 40 room, passing through each other.
CrossingResult crossRoom(int processors)
{
    // With 0 no scheduler is created. Otherwise it is a shared one that the crowd is not handed,
    // so it has to exist before the updates and outlast the crowd.
    if (processors > 0)
        CreateJobScheduler(processors);
    CrossingResult result;
    UniqueMesh mesh{makeGridMesh(roomOptions())};
    auto crowd = attachedCrowd(mesh.get());
    const float radius = 0.4f;
    std::vector<int> members;
    for (int i = 0; i < 100; ++i)
    {
        const bool left = i < 50;
        const int k = i % 50;
        // Five columns 1.5 apart and ten rows 3.5 apart: x runs from 3 to 9 and z from 3 to 34.5.
        // Adding 28 gives the same block at 31 to 37, so member k of one group heads for the
        // starting place of member k of the other.
        NavVec3 start = {3.0f + float(k % 5) * 1.5f, 0, 3.0f + float(k / 5) * 3.5f};
        NavVec3 target = start;
        if (left)
            target.x += 28.0f;
        else
            start.x += 28.0f;
        int index = -1;
        crowd->AddMember(start, agentSettings(radius), &index);
        members.push_back(index);
        result.targets.push_back(target);
        sendTo(*crowd, index, target);
    }
    const float dt = 1.0f / 30.0f;
    for (int frame = 0; frame < 30 * 40; ++frame)
    {
        crowd->Update(dt, nullptr);
        bool all = true;
        for (int i = 0; i < 100; ++i)
            all = all && navDistance(crowd->GetMember(members[size_t(i)]).position, result.targets[size_t(i)]) < 0.3f;
        // Only the first such frame counts, even if someone is pushed away again later.
        if (all && result.framesToArrive < 0)
            result.framesToArrive = frame;
        // Runs on for about a second after arrival, so that overlaps still being pushed apart do
        // not count as lasting.
        if (result.framesToArrive >= 0 && frame > result.framesToArrive + 30)
            break;
    }
    for (int i = 0; i < 100; ++i)
        result.positions.push_back(crowd->GetMember(members[size_t(i)]).position);
    for (int i = 0; i < 100; ++i)
        for (int j = i + 1; j < 100; ++j)
        {
            float overlap = 2.0f * radius -
                            std::sqrt(navDistanceSquared2D(result.positions[size_t(i)], result.positions[size_t(j)]));
            result.worstLastingOverlap = std::fmax(result.worstLastingOverlap, overlap);
        }
    // Has to go before the scheduler: left to the end of the function, the crowd would be
    // destroyed after it.
    crowd.reset();
    if (processors > 0)
        DestroyJobScheduler();
    return result;
}
} // namespace

TEST(CrowdCrossing, HundredAgentsCrossARoomAndReachTheirTargets)
{
    CrossingResult result = crossRoom(0);
    ASSERT_GE(result.framesToArrive, 0) << "not every agent arrived within 40 seconds";
    EXPECT_LT(result.framesToArrive, 30 * 25) << "28 units at 3.5 per second, with detours";
    EXPECT_LE(result.worstLastingOverlap, 0.0f) << "agents still overlap after arriving";
}

TEST(CrowdCrossing, OneWorkerAndThirtyOneWorkersGiveTheSameResult)
{
    CrossingResult serial = crossRoom(0);
    CrossingResult one = crossRoom(2);
    CrossingResult many = crossRoom(32);
    ASSERT_EQ(serial.positions.size(), many.positions.size());
    for (size_t i = 0; i < serial.positions.size(); ++i)
    {
        // Compared bit by bit, so a sum taken in another order, which may differ in the last
        // digit, shows up.
        EXPECT_EQ(std::memcmp(&serial.positions[i], &one.positions[i], sizeof(NavVec3)), 0) << i;
        EXPECT_EQ(std::memcmp(&serial.positions[i], &many.positions[i], sizeof(NavVec3)), 0) << i;
    }
    EXPECT_EQ(serial.framesToArrive, many.framesToArrive);
}

TEST(CrowdGridQuery, OneCellReturnsItsChainNewestFirst)
{
    CrowdGrid* grid = CrowdGrid::Create();
    ASSERT_TRUE(grid->Init(16));
    // With cells of one unit, ids 3 and 5 fall into cell (0, 0) and id 9 into cell (3, 3).
    grid->Clear(1.0f, 1.0f);
    grid->Insert(3, 0.1f, 0.1f, 0.2f, 0.2f);
    grid->Insert(5, 0.3f, 0.3f, 0.4f, 0.4f);
    grid->Insert(9, 3.1f, 3.1f, 3.2f, 3.2f);
    std::uint16_t ids[8];
    // Touches neither box, yet returns both: the grid answers by cell, and an exact test is left
    // to the caller.
    ASSERT_EQ(grid->Query(0.5f, 0.5f, 0.6f, 0.6f, ids, 8, 0), 2);
    EXPECT_EQ(ids[0], 5);
    EXPECT_EQ(ids[1], 3);
    EXPECT_EQ(grid->Query(-2.0f, -2.0f, 5.0f, 5.0f, ids, 8, 3), 3);
    EXPECT_EQ(ids[0], 9) << "rows and columns from the high end";
    CrowdGrid::Destroy(grid);
}

TEST(CrowdJobs, OnlyACrowdWorthSlicingGetsWorkers)
{
    JobScheduler none(0);
    JobScheduler one(1);
    JobScheduler four(4);
    struct Case
    {
        const JobScheduler* scheduler;
        int members, workers;
    };
    // 699 and 700 mark the threshold, and a single worker is turned down even for 5000 members.
    for (Case c : {Case{nullptr, 5000, 0}, Case{&none, 5000, 0}, Case{&one, 5000, 0}, Case{&four, 100, 0},
                   Case{&four, 699, 0}, Case{&four, 700, 4}, Case{&four, 4000, 4}})
        EXPECT_EQ(CrowdWorkersFor(c.scheduler, c.members), c.workers)
            << c.members << " members, " << (c.scheduler != nullptr ? c.scheduler->WorkerCount() : -1) << " workers";
}

namespace
{
// A crowd of 800 milling about an 80 x 80 room for two seconds, on the given workers; the members' positions.
std::vector<NavVec3> millAbout(JobScheduler* jobs)
{
    GridMeshOptions options;
    options.tilesX = 8;
    options.tilesY = 8;
    options.cells = 4;
    UniqueMesh mesh{makeGridMesh(options)};
    auto crowd = attachedCrowd(mesh.get());
    // The fixed seed gives both runs of a comparison the same starts and targets.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(1.0f, 79.0f);
    std::vector<int> members;
    for (int i = 0; i < 800; ++i)
    {
        int index = -1;
        // Braces evaluate their elements from left to right, so x is drawn before z; plain call
        // arguments would leave the order open.
        if (crowd->AddMember({coordinate(random), 0.0f, coordinate(random)}, agentSettings(), &index))
        {
            members.push_back(index);
            sendTo(*crowd, index, {coordinate(random), 0.0f, coordinate(random)});
        }
    }
    for (int frame = 0; frame < 60; ++frame)
        crowd->Update(1.0f / 30.0f, nullptr, jobs);
    std::vector<NavVec3> positions;
    for (int member : members)
        positions.push_back(crowd->GetMember(member).position);
    return positions;
}
} // namespace

TEST(CrowdJobs, ACrowdSlicedOverWorkersMovesExactlyAsOnTheCallingThread)
{
    JobScheduler workers(4);
    // Makes sure there is something to compare: with a single job both runs would take the same
    // way.
    ASSERT_GT(CrowdJobCount(800, CrowdWorkersFor(&workers, 800)), 1);
    const std::vector<NavVec3> alone = millAbout(nullptr);
    const std::vector<NavVec3> sliced = millAbout(&workers);
    ASSERT_EQ(alone.size(), 800u);
    ASSERT_EQ(sliced.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(std::memcmp(&alone[i], &sliced[i], sizeof(NavVec3)), 0) << i;
}

// On a cost clock that never moves every step looks too cheap to hand over
// once it has run: from the second update each runs whole on the calling
// thread, unsliced, and the crowd moves exactly as it does without workers.
TEST(CrowdJobs, StepsNoWorkerWouldTakeRunWholeAndMoveTheCrowdExactlyAsOnTheCallingThread)
{
    JobScheduler workers(4);
    workers.SetCostClockForTests([]() -> std::uint64_t { return 0; });
    // The crowd is large enough to slice, so only the measured cost can keep the steps whole.
    ASSERT_GT(CrowdJobCount(800, CrowdWorkersFor(&workers, 800)), 1);
    const std::vector<NavVec3> alone = millAbout(nullptr);
    const std::vector<NavVec3> whole = millAbout(&workers);
    ASSERT_EQ(alone.size(), 800u);
    ASSERT_EQ(whole.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(std::memcmp(&alone[i], &whole[i], sizeof(NavVec3)), 0) << i;
}

} // namespace Orvex
