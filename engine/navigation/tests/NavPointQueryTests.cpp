// Nearest polygons, nearest points and heights.

#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

namespace
{
UniqueMesh singleTile(const TileDescription& desc)
{
    return UniqueMesh(meshFromTiles({{0, 0, 0}, 10, 10, 4, 64}, 4, {writeNavTile(desc)}));
}

// Gives 42 everywhere, a height none of the test ground has, so a result shows at once whether it
// came from here.
class FixedHeight : public dtHeightQuery
{
public:
    NavStatus heightAt(const dtMeshTile*, const NavMeshPolygon*, NavVec3, float* outHeight) const override
    {
        *outHeight = 42.0f;
        return kNavSuccess;
    }
};
} // namespace

TEST(NavPointQueries, NearestPolygonAndItsHeight)
{
    GridTileOptions options;
    options.slopeX = 0.1f; // y = x / 10
    UniqueMesh mesh = singleTile(gridTileDescription(options));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 16));
    dtQueryFilter filter = passAllFilter();
    NavPolygonRef ref = 0;
    NavVec3 nearest;
    // The ground under the point is at 0.63, which is 1.37 below it and within the vertical reach
    // of 3. The point is above the polygon, so x and z come back unchanged and only y is replaced.
    ASSERT_EQ(query->findNearestPoly({6.3f, 2.0f, 3.7f}, {1, 3, 1}, filter, &ref, &nearest), kNavSuccess);
    // Cell (2,1) of 2.5 x 2.5 cells is polygon 6.
    EXPECT_EQ(ref, mesh->tileBaseRef(mesh->findTileAt(0, 0, 0)) | 6);
    EXPECT_FLOAT_EQ(nearest.x, 6.3f);
    EXPECT_NEAR(nearest.y, 0.63f, 1e-5f);
    EXPECT_FLOAT_EQ(nearest.z, 3.7f);
    float height = 0;
    // Only x and z of the position count: 6.0 / 10 = 0.6, although y is given as 0.
    ASSERT_EQ(query->polygonHeight(ref, {6.0f, 0, 3.0f}, &height), kNavSuccess);
    EXPECT_NEAR(height, 0.6f, 1e-5f);
}

TEST(NavPointQueries, NothingInReach)
{
    UniqueMesh mesh = singleTile(gridTileDescription({}));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 16));
    dtQueryFilter filter = passAllFilter();
    // Filled with other values first, so that the checks prove both outputs are cleared when
    // nothing is found.
    NavPolygonRef ref = 123;
    NavVec3 nearest = {9, 9, 9};
    // Finding nothing counts as success, so callers must test the reference for 0 and not rely on
    // the status.
    EXPECT_EQ(query->findNearestPoly({30, 0, 30}, {1, 1, 1}, filter, &ref, &nearest), kNavSuccess);
    EXPECT_EQ(ref, 0u);
    EXPECT_EQ(nearest, (NavVec3{0, 0, 0}));
    filter.includeMask = 0;
    // The point lies over ground this time, so only the empty mask keeps the polygon out. The
    // output for the nearest point may be null.
    EXPECT_EQ(query->findNearestPoly({5, 0, 5}, {1, 1, 1}, filter, &ref, nullptr), kNavSuccess);
    EXPECT_EQ(ref, 0u);
}

TEST(NavPointQueries, NearestPointOutsideASquare)
{
    GridTileOptions options;
    // One cell makes the whole 10 x 10 tile a single polygon.
    options.cells = 1;
    options.slopeX = 0.1f;
    UniqueMesh mesh = singleTile(gridTileDescription(options));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 16));
    NavPolygonRef ref = mesh->tileBaseRef(mesh->findTileAt(0, 0, 0));
    NavVec3 out;
    // z -3 is moved to the edge at z 0 while x stays 4. The height then comes from the slope, 4 /
    // 10 = 0.4, and the 7 that was passed in is ignored.
    ASSERT_EQ(query->nearestPointOnPolygon(ref, {4, 7, -3}, &out), kNavSuccess);
    EXPECT_NEAR(out.x, 4.0f, 1e-5f);
    EXPECT_NEAR(out.y, 0.4f, 1e-5f);
    EXPECT_NEAR(out.z, 0.0f, 1e-5f);
    ASSERT_EQ(query->nearestBoundaryPoint(ref, {4, 7, 5}, &out), kNavSuccess);
    EXPECT_EQ(out, (NavVec3{4, 7, 5})); // inside keeps the height
    // The tile has only polygon 0, so index 1 is out of range and the reference is refused.
    EXPECT_EQ(query->nearestPointOnPolygon(ref | 1, {0, 0, 0}, &out), kNavFailure | kNavInvalidParameter);
}

TEST(NavPointQueries, DetailTrianglesGiveTheHeight)
{
    TileDescription desc = gridTileDescription(gridTileOptions(0, 0, 10.0f, 1));
    // Raises the middle of a flat square to 2, so the detail triangles form a low pyramid while
    // the polygon's own corners stay at 0.
    desc.polygons[0].detailCenter = NavVec3{5, 2, 5};
    UniqueMesh mesh = singleTile(desc);
    UniqueQuery query(createNavMeshQuery(mesh.get(), 16));
    NavPolygonRef ref = mesh->tileBaseRef(mesh->findTileAt(0, 0, 0));
    float height = 0;
    ASSERT_EQ(query->polygonHeight(ref, {5, 0, 5}, &height), kNavSuccess);
    EXPECT_FLOAT_EQ(height, 2.0f);
    // Halfway from the edge at x 0 to the centre at x 5, so half of the 2 is expected.
    ASSERT_EQ(query->polygonHeight(ref, {2.5f, 0, 5}, &height), kNavSuccess);
    EXPECT_FLOAT_EQ(height, 1.0f);
    EXPECT_EQ(query->polygonHeight(ref, {20, 0, 5}, &height), kNavFailure | kNavInvalidParameter);
}

TEST(NavPointQueries, FanHeightsWithoutDetail)
{
    GridTileOptions options;
    options.noDetail = true;
    options.slopeX = 0.5f;
    UniqueMesh mesh = singleTile(gridTileDescription(options));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 16));
    NavPolygonRef ref = polygonAt(*query, {3, 1.5f, 3});
    float height;
    // With no detail triangles polygonHeight has nothing to read and fails, though the reference
    // and the position are good.
    EXPECT_EQ(query->polygonHeight(ref, {3, 0, 3}, &height), kNavFailure);
    NavVec3 out;
    // The nearest point still gets a height, taken from the polygon's own corners: 0.5 * 3 = 1.5.
    ASSERT_EQ(query->nearestPointOnPolygon(ref, {3, 0, 3}, &out), kNavSuccess);
    EXPECT_NEAR(out.y, 1.5f, 1e-5f);
}

TEST(NavPointQueries, HeightQueryDecidesGroundHeights)
{
    GridTileOptions options;
    options.cells = 3;
    options.tileSize = 9.0f;
    TileDescription desc = gridTileDescription(options);
    // The far end is 4 above the flat ground; the radius and the climb set below are both 5, more
    // than that difference.
    desc.offMeshLinks.push_back({{1.5f, 0, 1.5f}, {7.5f, 4, 7.5f}, 5.0f, true, 0, 0, 1});
    desc.walkableClimb = 5.0f;
    UniqueMesh mesh = singleTile(desc);
    UniqueQuery query(createNavMeshQuery(mesh.get(), 16));
    FixedHeight heights;
    query->setHeightQuery(&heights);
    float height = 0;
    ASSERT_EQ(query->polygonHeight(polygonAt(*query, {4.5f, 0, 4.5f}), {4.5f, 0, 4.5f}, &height), kNavSuccess);
    EXPECT_EQ(height, 42.0f);
    // Off-mesh heights blend the two ends by distance, never from the height query.
    NavPolygonRef offMesh = mesh->offMeshPolygonRef(0, 0);
    // At the start point the whole weight falls on the start's height of 0. Had the height query
    // been asked, the answer would be 42.
    ASSERT_EQ(query->polygonHeight(offMesh, {1.5f, 0, 1.5f}, &height), kNavSuccess);
    EXPECT_NEAR(height, 0.0f, 1e-4f);
}

} // namespace Orvex
