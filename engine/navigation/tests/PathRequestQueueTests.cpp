// The path request queue: eight slots, the iteration budget, results kept
// for two advances, handles and stale marks.

#include "engine/navigation/PathRequestQueue.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
using namespace nav_test;

class PathQueue : public ::testing::Test
{
protected:
    // Members are built in the order they are declared, so the options must come before the mesh,
    // and the mesh before the query made from it. The lambda fills the options in time for that.
    // Destruction runs backwards, so the mesh outlives the queue and the query.
    GridMeshOptions options = []
    {
        GridMeshOptions o;
        o.tilesX = 4;
        o.tilesY = 4;
        o.cells = 8;
        o.maxPolygons = 128;
        return o;
    }();
    UniqueMesh mesh{makeGridMesh(options)};
    PathRequestQueue queue;
    UniqueQuery lookup{createNavMeshQuery(mesh.get(), 0)};

    void SetUp() override { ASSERT_TRUE(queue.Init(256, 4096, mesh.get())); }

    // Goes from the first row of one corner tile to the last row of the opposite one, so a search
    // has to cross the whole grid. With 8 cells per tile both arguments run from 0 to 7.
    std::uint32_t submit(int fromI, int toI)
    {
        NavVec3 from = cellCenter(options, 0, 0, fromI, 0);
        NavVec3 to = cellCenter(options, 3, 3, toI, 7);
        return queue.Submit(polygonAt(*lookup, from), polygonAt(*lookup, to), from, to, passAllFilter());
    }
};

TEST_F(PathQueue, HoldsEightRequestsAndRefusesTheNinth)
{
    std::vector<std::uint32_t> handles;
    for (int i = 0; i < 8; ++i)
        handles.push_back(submit(i, 7 - i));
    // Handles count up from 1, which leaves 0 free to mean that a request was refused.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(handles[size_t(i)], std::uint32_t(i + 1));
    EXPECT_EQ(submit(0, 0), 0u);
}

TEST_F(PathQueue, ServesAllEightWithinItsBudget)
{
    std::vector<std::uint32_t> handles;
    for (int i = 0; i < 8; ++i)
        handles.push_back(submit(i, i));
    // A budget of 100 iterations per advance: every search ends within a
    // bounded number of advances, and never more than 100 are spent per call.
    int advances = 0;
    auto allDone = [&]
    {
        for (std::uint32_t handle : handles)
            if (!navSucceeded(queue.Status(handle)))
                return false;
        return true;
    };
    // The limit of 100 advances ends the loop if a search gets stuck, and the assertion after it
    // then fails.
    while (!allDone() && advances < 100)
    {
        queue.Advance(100);
        ++advances;
    }
    ASSERT_TRUE(allDone());
    // One budget of 100 must not be enough for all eight, or the test would not show searches
    // carried over between advances.
    EXPECT_GT(advances, 1);
    for (std::uint32_t handle : handles)
    {
        NavPolygonRef path[256];
        int count = 0;
        std::uint32_t stamp = 0;
        ASSERT_EQ(queue.TakeResult(handle, path, &count, &stamp, 256), kNavSuccess);
        EXPECT_GT(count, 10);
        EXPECT_EQ(stamp, mesh->changeCounter());
        EXPECT_EQ(queue.Status(handle), kNavFailure) << "a taken result frees its slot";
    }
}

TEST_F(PathQueue, ResultIsKeptForTwoAdvancesAndDroppedOnTheThird)
{
    std::uint32_t handle = submit(0, 0);
    queue.Advance(100000);
    ASSERT_TRUE(navSucceeded(queue.Status(handle)));
    // The large advance above finished the search. These two leave the result in place, and the
    // one after them drops it.
    queue.Advance(100);
    queue.Advance(100);
    EXPECT_TRUE(navSucceeded(queue.Status(handle)));
    queue.Advance(100);
    EXPECT_EQ(queue.Status(handle), kNavFailure);
}

TEST_F(PathQueue, UnknownHandlesReadAsFailure)
{
    NavPolygonRef path[4];
    int count = 0;
    std::uint32_t stamp = 0;
    EXPECT_EQ(queue.Status(77), kNavFailure);
    EXPECT_EQ(queue.TakeResult(77, path, &count, &stamp, 4), kNavFailure);
}

TEST_F(PathQueue, MarkStaleOnlyTouchesSearchesInProgress)
{
    std::uint32_t finished = submit(0, 0);
    queue.Advance(100000);
    queue.MarkStale(finished);
    EXPECT_EQ(queue.Slot(0).meshStamp, mesh->changeCounter());

    // The finished result still holds slot 0, so this request lands in slot 1. Five iterations are
    // too few to finish it, and a stale mark then sets its stamp to 0.
    std::uint32_t running = submit(1, 1);
    queue.Advance(5);
    ASSERT_TRUE(navInProgress(queue.Status(running)));
    queue.MarkStale(running);
    EXPECT_EQ(queue.Slot(1).meshStamp, 0u);
}

} // namespace Orvex
