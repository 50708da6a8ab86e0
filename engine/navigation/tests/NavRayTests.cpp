// Rays along the surface.

#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

// Casts rays over one tile with a hole in it and compares the hit fraction, normal, visited
// polygons and cost with values worked out by hand. The helper looks up the start polygon from the
// start position, so a test gives positions alone. The two casts report a free ray differently:
// castRay sets t to kNavFloatMax, castCostRay sets it to 1. When something blocks the ray, both
// give the fraction of the way to the blocking edge.
class NavRays : public ::testing::Test
{
protected:
    // A 10 x 10 tile of 2.5 cells with cell (2,1) missing.
    UniqueMesh mesh{[]
                    {
                        GridTileOptions options;
                        options.blocked.assign(16, false);
                        // Cells are indexed by row, z * 4 + x, so index 6 takes out x 5 to 7.5 and
                        // z 2.5 to 5.
                        options.blocked[1 * 4 + 2] = true;
                        return meshFromTiles({{0, 0, 0}, 10, 10, 4, 64}, 4, {gridTile(options)});
                    }()};
    // Members are initialised in declaration order, so the mesh must stay above the query that is
    // created from it.
    UniqueQuery query{createNavMeshQuery(mesh.get(), 64)};
    dtQueryFilter filter = passAllFilter();

    NavStatus ray(NavVec3 from, NavVec3 to, float* t, NavVec3* hit, NavVec3* normal, std::vector<NavPolygonRef>& path,
                  int maxPath = 16)
    {
        // The buffer gets its full size before the cast, which writes through a raw pointer, and
        // is cut to the reported count afterwards. A test can therefore read path.size() as the
        // number of polygons stored.
        path.assign(size_t(maxPath), 0);
        int count = 0;
        NavStatus status =
            query->castRay(polygonAt(*query, from), from, to, filter, t, hit, normal, path.data(), &count, maxPath);
        path.resize(size_t(count));
        return status;
    }
};

TEST_F(NavRays, EndOnTheStartPolygon)
{
    float t;
    NavVec3 hit, normal;
    std::vector<NavPolygonRef> path;
    EXPECT_EQ(ray({1, 0, 1}, {2, 0, 2}, &t, &hit, &normal, path), kNavSuccess);
    EXPECT_EQ(t, kNavFloatMax);
    EXPECT_EQ(path.size(), 1u);
    EXPECT_EQ(normal, (NavVec3{0, 0, 0}));

    float costT, cost;
    NavVec3 costNormal;
    std::uint32_t flags;
    // The ray below is 1 long, so an area cost of 2 gives a total of 2.
    filter.areaCosts[0] = 2.0f;
    ASSERT_EQ(query->castCostRay(polygonAt(*query, {1, 0, 1}), {1, 0, 1}, {2, 0, 1}, filter, &costT, &costNormal,
                                 &flags, &cost, nullptr),
              kNavSuccess);
    EXPECT_EQ(costT, 1.0f);
    EXPECT_EQ(costNormal, (NavVec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(cost, 2.0f);
    // The flags describe the polygon where the ray ended: 1 here, 0 at a plain wall and 4 at the
    // excluded polygon in the tests below.
    EXPECT_EQ(flags, 1u);
}

TEST_F(NavRays, HitsAWallWithItsNormal)
{
    float t;
    NavVec3 hit, normal;
    std::vector<NavPolygonRef> path;
    // From cell (0,1) along +x into the missing cell (2,1), whose wall is at x = 5.
    EXPECT_EQ(ray({1.25f, 0, 3.75f}, {8.75f, 0, 3.75f}, &t, &hit, &normal, path), kNavSuccess);
    // The ray is 7.5 long and meets x = 5 after 3.75, which is half way. The normal points back
    // towards the side the ray came from.
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.x, 5.0f, 1e-5f);
    EXPECT_NEAR(hit.z, 3.75f, 1e-5f);
    EXPECT_NEAR(normal.x, -1.0f, 1e-6f);
    EXPECT_NEAR(normal.y, 0.0f, 1e-6f);
    EXPECT_NEAR(normal.z, 0.0f, 1e-6f);
    // The path holds cells (0,1) and (1,1), the two crossed before the wall.
    EXPECT_EQ(path.size(), 2u);

    // Along -z into the same wall from above: normal +z.
    EXPECT_EQ(ray({6.25f, 0, 8.75f}, {6.25f, 0, 1.25f}, &t, &hit, &normal, path), kNavSuccess);
    EXPECT_NEAR(hit.z, 5.0f, 1e-5f);
    EXPECT_NEAR(normal.z, 1.0f, 1e-6f);

    // The outer boundary is a wall too.
    EXPECT_EQ(ray({1.25f, 0, 1.25f}, {-3.75f, 0, 1.25f}, &t, &hit, &normal, path), kNavSuccess);
    // From x = 1.25 to -3.75 is 5 units, and the edge at x = 0 comes after 1.25 of them: 0.25.
    EXPECT_NEAR(t, 0.25f, 1e-5f);
    EXPECT_NEAR(normal.x, 1.0f, 1e-6f);

    float costT;
    NavVec3 costNormal;
    // Starts at a nonzero value so that the 0 expected below must have been written by the call.
    std::uint32_t flags = 7;
    float cost = 0;
    ASSERT_EQ(query->castCostRay(polygonAt(*query, {1.25f, 0, 3.75f}), {1.25f, 0, 3.75f}, {8.75f, 0, 3.75f}, filter,
                                 &costT, &costNormal, &flags, &cost, nullptr),
              kNavSuccess);
    EXPECT_NEAR(costT, 0.5f, 1e-5f);
    EXPECT_NEAR(costNormal.x, -1.0f, 1e-6f);
    EXPECT_EQ(flags, 0u);
    EXPECT_NEAR(cost, 3.75f, 1e-4f);
}

TEST_F(NavRays, PathBufferTooSmall)
{
    float t;
    NavVec3 hit, normal;
    std::vector<NavPolygonRef> path;
    // The ray crosses four cells but has room for one. It still runs to its end, so t stays
    // kNavFloatMax and the status is a success with the buffer bit added.
    EXPECT_EQ(ray({1.25f, 0, 1.25f}, {8.75f, 0, 1.25f}, &t, &hit, &normal, path, 1), kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(path.size(), 1u);
    EXPECT_EQ(t, kNavFloatMax);
}

TEST_F(NavRays, ExcludedPolygonStopsTheCostRay)
{
    NavPolygonRef excluded = polygonAt(*query, {6.25f, 0, 1.25f});
    const dtMeshTile* tile;
    NavMeshPolygon* polygon;
    ASSERT_EQ(mesh->resolveRef(excluded, const_cast<dtMeshTile**>(&tile), &polygon), kNavSuccess);
    // Edits the polygon inside the mesh. Flags 4 and include mask 1 have no common bit, so the
    // filter refuses this cell, while polygonAt uses a filter of its own and is not affected by
    // the mask.
    polygon->flags = 4;
    filter.includeMask = 1;
    float t, cost;
    std::uint32_t flags;
    NavVec3 normal;
    ASSERT_EQ(query->castCostRay(polygonAt(*query, {1.25f, 0, 1.25f}), {1.25f, 0, 1.25f}, {8.75f, 0, 1.25f}, filter, &t,
                                 &normal, &flags, &cost, nullptr),
              kNavSuccess);
    // The excluded cell begins at x = 5, again 3.75 of 7.5 along the ray.
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    EXPECT_EQ(cost, kNavFloatMax);
    EXPECT_EQ(flags, 4u);
    // castRay treats it as a wall.
    std::vector<NavPolygonRef> path;
    NavVec3 hit;
    EXPECT_EQ(ray({1.25f, 0, 1.25f}, {8.75f, 0, 1.25f}, &t, &hit, &normal, path), kNavSuccess);
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    EXPECT_EQ(query->castRay(0, {}, {}, filter, &t, &hit, &normal, path.data(), nullptr, 1),
              kNavFailure | kNavInvalidParameter);
}

TEST(NavRaysAcrossTiles, PartialBorderOnlyInsideItsSpan)
{
    // The right tile covers z 0..5 of the left tile's x = 10 edge.
    TileDescription left = gridTileDescription(gridTileOptions(0, 0, 10.0f, 1));
    GridTileOptions rightOptions = gridTileOptions(1, 0, 10.0f, 2);
    // With two cells a side, index 2 is column 0 of row 1: the cell at x 10 to 15 and z 5 to 10,
    // which would have touched the upper half of the shared edge.
    rightOptions.blocked = {false, false, true, false};
    TileDescription right = gridTileDescription(rightOptions);
    UniqueMesh mesh(meshFromTiles({{0, 0, 0}, 10, 10, 4, 64}, 4, {writeNavTile(left), writeNavTile(right)}));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 64));
    dtQueryFilter filter = passAllFilter();
    // The left tile is a single polygon, so this one reference suits both rays although they start
    // at z 2 and z 8.
    NavPolygonRef start = polygonAt(*query, {5, 0, 5});
    float t;
    NavVec3 hit, normal;
    NavPolygonRef path[8];
    int count = 0;
    ASSERT_EQ(query->castRay(start, {5, 0, 2}, {14, 0, 2}, filter, &t, &hit, &normal, path, &count, 8), kNavSuccess);
    EXPECT_EQ(t, kNavFloatMax);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(query->castRay(start, {5, 0, 8}, {14, 0, 8}, filter, &t, &hit, &normal, path, &count, 8), kNavSuccess);
    // The border at x = 10 lies 5 units along a ray of 9. At z = 8 nothing adjoins it, so it acts
    // as a wall and the path keeps just the start polygon.
    EXPECT_NEAR(t, 5.0f / 9.0f, 1e-5f);
    EXPECT_EQ(count, 1);
}

} // namespace Orvex
