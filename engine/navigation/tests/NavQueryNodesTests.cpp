// Query set-up, search nodes and the open heap.

#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/internal/NavNodePool.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

// Builds queries over small grid meshes and checks the parts a search rests on: the heap that
// yields the cheapest node first, the pools that hand out nodes by polygon reference, the accepted
// pool sizes, and the filter that admits and prices polygons. The heap works on pointers to nodes
// the caller keeps, and reads its sort key from the node itself. In the query tests the mesh
// handle is declared before the query handle, so the query is destroyed first.
TEST(NavQueryNodes, HeapPopsInOrder)
{
    NavOpenHeap* heap = NavOpenHeap::create(8);
    NavSearchNode nodes[4] = {};
    const float totals[4] = {5, 1, 3, 1};
    for (int i = 0; i < 4; ++i)
    {
        nodes[i].total = totals[i];
        heap->push(&nodes[i]);
    }
    // Two nodes tie at 1, so totals are compared here and not node addresses; the order within a
    // tie is left open.
    const float expected[4] = {1, 1, 3, 5};
    for (float total : expected)
        EXPECT_EQ(heap->pop()->total, total);
    EXPECT_TRUE(heap->isEmpty());

    // A raised node moves up.
    for (int i = 0; i < 3; ++i)
        heap->push(&nodes[i]);
    // The key lives in the node, so the heap can't notice the change by itself: lower the total
    // first, then call raise. The node goes from 5 to 0.5 and passes the ones holding 1 and 3.
    nodes[0].total = 0.5f;
    heap->raise(&nodes[0]);
    EXPECT_EQ(heap->pop(), &nodes[0]);
    NavOpenHeap::destroy(heap);
}

TEST(NavQueryNodes, SmallPoolRefusesThe65thNode)
{
    UniqueMesh mesh(makeGridMesh({}));
    // A size of 0 is valid and gives a query without a main node pool; the small pool exists
    // regardless.
    UniqueQuery query(createNavMeshQuery(mesh.get(), 0));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->nodePool(), nullptr);
    NavNodePool* pool = query->smallPool();
    pool->clear();
    for (NavPolygonRef ref = 1; ref <= 64; ++ref)
        ASSERT_NE(pool->obtainNode(ref), nullptr);
    EXPECT_EQ(pool->obtainNode(65), nullptr);
    EXPECT_EQ(pool->obtainNode(7), pool->lookupNode(7)); // existing nodes are still found
    // The refused request for 65 must not leave an entry behind.
    EXPECT_EQ(pool->lookupNode(65), nullptr);
}

TEST(NavQueryNodes, QueryWithoutNodePoolDoesLocalSearchesOnly)
{
    GridMeshOptions options;
    UniqueMesh mesh(makeGridMesh(options));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 0));
    dtQueryFilter filter = passAllFilter();
    NavPolygonRef a = polygonAt(*query, cellCenter(options, 0, 0, 0, 0));
    NavPolygonRef b = polygonAt(*query, cellCenter(options, 0, 0, 2, 0));
    EXPECT_EQ(query->beginPathSearch(a, b, {}, {}, &filter), kNavFailure | kNavInvalidParameter);
    NavVec3 out;
    NavPolygonRef visited[8];
    int count = 0;
    // Moving from cell 0 to cell 2 of the same row visits cells 0, 1 and 2, hence a count of 3.
    EXPECT_EQ(query->slideAlongSurface(a, cellCenter(options, 0, 0, 0, 0), cellCenter(options, 0, 0, 2, 0), filter,
                                       &out, visited, &count, 8),
              kNavSuccess);
    EXPECT_EQ(count, 3);
}

TEST(NavQueryNodes, QuerySizesAreChecked)
{
    UniqueMesh mesh(makeGridMesh({}));
    // With the 0 used above, the accepted sizes run from 0 to 65535, both ends included.
    EXPECT_EQ(createNavMeshQuery(mesh.get(), 65536), nullptr);
    EXPECT_EQ(createNavMeshQuery(mesh.get(), -1), nullptr);
    EXPECT_EQ(createNavMeshQuery(nullptr, 16), nullptr);
    UniqueQuery query(createNavMeshQuery(mesh.get(), 65535));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->nodePool()->maxNodes(), 65535);
}

TEST(NavQueryNodes, FilterAndCosts)
{
    GridMeshOptions options;
    UniqueMesh mesh(makeGridMesh(options));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 16));
    NavPolygonRef ref = polygonAt(*query, cellCenter(options, 1, 1, 1, 1));
    dtQueryFilter filter = passAllFilter();
    filter.areaCosts[0] = 3.0f;
    EXPECT_TRUE(query->passesFilter(ref, filter));
    EXPECT_EQ(query->polygonCost(ref, filter), 3.0f);
    // Mask 2 shares no bit with the flags of the grid's polygons, so the filter turns them away.
    filter.includeMask = 2;
    EXPECT_FALSE(query->passesFilter(ref, filter));
    EXPECT_FALSE(query->passesFilter(0, filter));
    EXPECT_EQ(query->polygonCost(0, filter), kNavFloatMax);
}

} // namespace Orvex
