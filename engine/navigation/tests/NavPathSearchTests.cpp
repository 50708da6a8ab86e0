// Path search: whole, sliced and partial results.

#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/internal/NavNodePool.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

namespace
{
struct PathResult
{
    NavStatus status = 0;
    std::vector<NavPolygonRef> path;
};

// Takes a search through its three stages: begin, continue until it is no longer in progress, end.
// If beginning already succeeds or fails outright, the loop is skipped and endPathSearch reports
// the outcome.
PathResult search(dtNavMeshQuery& query, NavVec3 from, NavVec3 to, const dtQueryFilter& filter, int sliceSize,
                  int maxPath = 256)
{
    PathResult result;
    NavStatus status = query.beginPathSearch(polygonAt(query, from), polygonAt(query, to), from, to, &filter);
    while (navInProgress(status))
        status = query.continuePathSearch(sliceSize, nullptr);
    result.path.assign(size_t(maxPath), 0);
    int count = 0;
    result.status = query.endPathSearch(result.path.data(), &count, maxPath);
    result.path.resize(size_t(count));
    return result;
}

// Consecutive polygons of a path share a crossing.
void expectConnected(const dtNavMeshQuery& query, const std::vector<NavPolygonRef>& path)
{
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
    // path.
    for (size_t i = 0; i + 1 < path.size(); ++i)
    {
        NavVec3 left, right;
        std::uint8_t fromType, toType;
        EXPECT_EQ(query.crossingPoints(path[i], path[i + 1], &left, &right, &fromType, &toType), kNavSuccess) << i;
    }
}
} // namespace

class NavPathSearch : public ::testing::Test
{
protected:
    // The order of the members matters: the mesh is built from options, and the query from the
    // mesh. Each test gets a fresh fixture, so it may change flags or detach tiles without
    // touching the others.
    GridMeshOptions options;
    UniqueMesh mesh{makeGridMesh(options)};
    UniqueQuery query{createNavMeshQuery(mesh.get(), 2048)};
    dtQueryFilter filter = passAllFilter();
    NavVec3 corner = cellCenter(options, 0, 0, 0, 0);
    // Cell (3,3) of tile (1,1), which is cell (7,7) counted over the 8 x 8 cells of the mesh.
    NavVec3 farCorner = cellCenter(options, 1, 1, 3, 3);
};

TEST_F(NavPathSearch, CornerToCornerAcrossTiles)
{
    PathResult result = search(*query, corner, farCorner, filter, 1000);
    EXPECT_EQ(result.status, kNavSuccess);
    // Seven steps along x and seven along z, plus the starting polygon: 7 + 7 + 1 = 15.
    ASSERT_EQ(result.path.size(), 15u); // 8 x 8 cells, no diagonal steps
    EXPECT_EQ(result.path.front(), polygonAt(*query, corner));
    EXPECT_EQ(result.path.back(), polygonAt(*query, farCorner));
    expectConnected(*query, result.path);
}

TEST_F(NavPathSearch, SlicedSearchEqualsOneShot)
{
    PathResult whole = search(*query, corner, farCorner, filter, 100000);
    for (int slice : {1, 3, 7})
    {
        int calls = 0;
        NavStatus status =
            query->beginPathSearch(polygonAt(*query, corner), polygonAt(*query, farCorner), corner, farCorner, &filter);
        while (navInProgress(status))
        {
            int iterations = 0;
            status = query->continuePathSearch(slice, &iterations);
            // The slice size is an upper limit: the last call may stop early when the goal is
            // reached.
            EXPECT_LE(iterations, slice);
            calls++;
        }
        std::vector<NavPolygonRef> path(256);
        int count = 0;
        EXPECT_EQ(query->endPathSearch(path.data(), &count, 256), kNavSuccess);
        path.resize(size_t(count));
        EXPECT_EQ(path, whole.path) << slice;
        // More than two calls even with a slice of 7 shows that the work really was divided, so
        // the comparison with the one-shot path means something.
        EXPECT_GT(calls, 2);
    }
}

TEST_F(NavPathSearch, BlockedGoalGivesPartialPath)
{
    // Column 0 of both right-hand tiles is excluded, cutting off the right half.
    for (int s = 0; s < mesh->slotCount(); ++s)
    {
        dtMeshTile* tile = mesh->tileInSlot(s);
        if (tile->header->x != 1)
            continue;
        // Polygons are numbered row by row, four to a row, so 0, 4, 8 and 12 are the cells of
        // column 0.
        for (int p = 0; p < 16; p += 4)
            tile->polygons[p].flags = 2;
    }
    // Flags of 2 share no bit with a mask of 1, which shuts out the changed polygons and leaves
    // the rest open.
    filter.includeMask = 1;
    PathResult result = search(*query, corner, farCorner, filter, 1000);
    EXPECT_EQ(result.status, kNavSuccess | kNavPartialResult);
    ASSERT_FALSE(result.path.empty());
    EXPECT_EQ(result.path.front(), polygonAt(*query, corner));
    // The polygon nearest to the goal on the reachable side: cell (3,3) of tile (0,1).
    EXPECT_EQ(result.path.back(), polygonAt(*query, cellCenter(options, 0, 1, 3, 3)));
    expectConnected(*query, result.path);
}

TEST_F(NavPathSearch, SamePolygon)
{
    NavPolygonRef ref = polygonAt(*query, corner);
    // Start and goal in one polygon finish the search at once: begin returns success instead of in
    // progress, and endPathSearch can follow directly.
    EXPECT_EQ(query->beginPathSearch(ref, ref, corner, corner, &filter), kNavSuccess);
    NavPolygonRef path[4];
    int count = 0;
    EXPECT_EQ(query->endPathSearch(path, &count, 4), kNavSuccess);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(path[0], ref);
}

TEST_F(NavPathSearch, ExactlyFullBufferIsFlagged)
{
    // The path of 15 polygons fits exactly, yet the status says the buffer is too small. A caller
    // that wants an unflagged result needs room to spare.
    PathResult result = search(*query, corner, farCorner, filter, 1000, 15);
    EXPECT_EQ(result.status, kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(result.path.size(), 15u);
    result = search(*query, corner, farCorner, filter, 1000, 5);
    EXPECT_EQ(result.status, kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(result.path.size(), 5u);
}

TEST_F(NavPathSearch, NodePoolExhaustion)
{
    // Eight nodes cannot hold a chain of 15 polygons. Running out is no failure: the search
    // succeeds with two detail bits set and still returns a path that begins at the start.
    UniqueQuery small(createNavMeshQuery(mesh.get(), 8));
    PathResult result = search(*small, corner, farCorner, filter, 1000);
    EXPECT_TRUE(navHasDetail(result.status, kNavOutOfNodes));
    EXPECT_TRUE(navHasDetail(result.status, kNavPartialResult));
    EXPECT_FALSE(navFailed(result.status));
    EXPECT_EQ(result.path.front(), polygonAt(*query, corner));
}

TEST_F(NavPathSearch, InvalidStartsAndDetachedTiles)
{
    NavPolygonRef start = polygonAt(*query, corner);
    NavPolygonRef end = polygonAt(*query, farCorner);
    EXPECT_EQ(query->beginPathSearch(0, end, corner, farCorner, &filter), kNavFailure | kNavInvalidParameter);
    // A failed begin leaves the query in the failed state, so continuing reports failure and does
    // not resume an older search.
    EXPECT_EQ(query->continuePathSearch(10, nullptr), kNavFailure);
    dtQueryFilter none = filter;
    // An empty mask lets no polygon pass. The references are valid here, so the result is a plain
    // failure without the invalid-parameter bit.
    none.includeMask = 0;
    EXPECT_EQ(query->beginPathSearch(start, end, corner, farCorner, &none), kNavFailure);

    ASSERT_EQ(query->beginPathSearch(start, end, corner, farCorner, &filter), kNavInProgress);
    ASSERT_EQ(query->continuePathSearch(2, nullptr), kNavInProgress);
    // Takes away the goal's tile in the middle of the search. The next continue has to notice that
    // the reference is no longer valid and fail.
    ASSERT_EQ(mesh->detachTile(mesh->tileBaseRef(mesh->findTileAt(1, 1, 0)), nullptr, nullptr), kNavSuccess);
    EXPECT_EQ(query->continuePathSearch(100, nullptr), kNavFailure);
    NavPolygonRef path[4];
    // Starts at 7 to show that endPathSearch writes 0 on failure and does not leave the old count
    // standing.
    int count = 7;
    EXPECT_EQ(query->endPathSearch(path, &count, 4), kNavFailure);
    EXPECT_EQ(count, 0);
}

TEST_F(NavPathSearch, EndWhileInProgressAndNearAnExistingPath)
{
    NavPolygonRef start = polygonAt(*query, corner);
    NavPolygonRef end = polygonAt(*query, farCorner);
    ASSERT_EQ(query->beginPathSearch(start, end, corner, farCorner, &filter), kNavInProgress);
    query->continuePathSearch(5, nullptr);
    std::vector<NavPolygonRef> path(64);
    int count = 0;
    // Ending early is allowed: the result is the path to the best polygon found so far, marked as
    // partial.
    NavStatus status = query->endPathSearch(path.data(), &count, 64);
    EXPECT_EQ(status, kNavSuccess | kNavPartialResult);
    EXPECT_GE(count, 1);
    EXPECT_EQ(path[0], start);

    // Ending near an existing path: the chain to its last entry the search reached.
    PathResult whole = search(*query, corner, farCorner, filter, 1000);
    // The search has to be run again, because the helper above has already ended the one it made
    // on this query.
    ASSERT_EQ(query->beginPathSearch(start, end, corner, farCorner, &filter), kNavInProgress);
    query->continuePathSearch(1000, nullptr);
    std::vector<NavPolygonRef> existing(whole.path.begin(), whole.path.begin() + 4);
    existing.push_back(0x7FFFFFF); // a reference the search never saw
    // Existing holds four known polygons and one unknown. Going back from its end, the unknown one
    // is passed over and the fourth is taken, so the result is the chain of 4 from the start to
    // it.
    status = query->endPathSearchNear(existing.data(), int(existing.size()), path.data(), &count, 64);
    EXPECT_EQ(status, kNavSuccess);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(std::vector<NavPolygonRef>(path.begin(), path.begin() + 4),
              std::vector<NavPolygonRef>(whole.path.begin(), whole.path.begin() + 4));
}

TEST_F(NavPathSearch, PortalPositionsKeepAwayFromTheEnds)
{
    // One long corridor of two 10 x 1 polygons; the search's position on the
    // shared edge stays 5 % inside it even when the start lies beyond its end.
    TileDescription desc;
    desc.boundsMin = {0, 0, 0};
    desc.boundsMax = {10, 0, 10};
    // Vertices 2 and 3, at (1, 10) and (1, 0), are used by both polygons and form their shared
    // edge.
    desc.vertices = {{0, 0, 0}, {0, 0, 10}, {1, 0, 10}, {1, 0, 0}, {2, 0, 10}, {2, 0, 0}};
    desc.polygons = {tilePolygon({0, 1, 2, 3}), tilePolygon({3, 2, 4, 5})};
    UniqueMesh corridor(meshFromTiles({{0, 0, 0}, 10, 10, 4, 64}, 4, {writeNavTile(desc)}));
    UniqueQuery q(createNavMeshQuery(corridor.get(), 64));
    NavVec3 from = {0.5f, 0, -20.0f}, to = {1.5f, 0, 30.0f};
    // The base reference names polygon 0, and a | 1 names polygon 1 of the same tile. They are
    // passed directly because from and to lie outside the mesh, where no polygon could be looked
    // up.
    NavPolygonRef a = corridor->tileBaseRef(corridor->findTileAt(0, 0, 0));
    ASSERT_EQ(q->beginPathSearch(a, a | 1, from, to, &filter), kNavInProgress);
    // One iteration expands the start and gives its neighbour a node with a position, but does not
    // yet finish the search.
    ASSERT_EQ(q->continuePathSearch(1, nullptr), kNavInProgress);
    // The shared edge runs (1, 10) -> (1, 0); the start projects far beyond its end.
    NavSearchNode* node = q->nodePool()->lookupNode(a | 1);
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->position.x, 1.0f);
    // The edge is 10 long, so 5 % is 0.5. The start at z -20 would project to the end at z 0, and
    // the limit moves that to 0.5.
    EXPECT_NEAR(node->position.z, 0.5f, 1e-5f);
}

} // namespace Orvex
