// Sliding along the surface, local neighbourhoods and wall segments on small
// hand-made meshes whose answers are worked out by hand.

#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

namespace
{
// The L of cells P0 = (0,0) [x 0-5, z 0-5], P1 = (1,0) [x 5-10] and
// P2 = (0,1) [z 5-10] in a 10 x 10 tile; cell (1,1) is missing.
struct LShape
{
    UniqueMesh mesh;
    UniqueQuery query;
    dtQueryFilter filter = passAllFilter();
    NavPolygonRef p0, p1, p2;

    LShape()
    {
        GridTileOptions options;
        options.cells = 2;
        options.blocked = {false, false, false, true};
        mesh.reset(meshFromTiles({{0, 0, 0}, 10, 10, 4, 64}, 4, {gridTile(options)}));
        query.reset(createNavMeshQuery(mesh.get(), 64));
        NavPolygonRef base = mesh->tileBaseRef(mesh->findTileAt(0, 0, 0));
        p0 = base | 0;
        p1 = base | 1;
        p2 = base | 2;
    }
};

std::vector<float> segment(NavVec3 a, NavVec3 b)
{
    return {a.x, a.y, a.z, b.x, b.y, b.z};
}
} // namespace

TEST(NavLocalSearch, SlideToATargetOnTheStartPolygon)
{
    LShape l;
    NavVec3 out;
    NavPolygonRef visited[8];
    int count = 0;
    ASSERT_EQ(l.query->slideAlongSurface(l.p0, {1, 0, 1}, {3, 0, 4}, l.filter, &out, visited, &count, 8), kNavSuccess);
    EXPECT_EQ(out, (NavVec3{3, 0, 4}));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(visited[0], l.p0);
}

TEST(NavLocalSearch, SlideStaysOnTheMesh)
{
    LShape l;
    struct Case
    {
        NavVec3 from, to, expected;
        std::vector<int> chain;
    } cases[] = {
        {{7.5f, 0, 2.5f}, {7.5f, 0, 5.5f}, {7.5f, 0, 5.0f}, {1}},       // into the missing cell: stops at its wall
        {{7.5f, 0, 2.5f}, {7.5f, 0, 8.0f}, {5.0f, 0, 8.0f}, {1, 0, 2}}, // the nearest wall explored is P2's
        {{2.5f, 0, 2.5f}, {8.0f, 0, 8.0f}, {5.0f, 0, 8.0f}, {0, 2}},    // equally near walls: the first explored wins
        {{2.5f, 0, 7.5f}, {2.5f, 0, 12.0f}, {2.5f, 0, 10.0f}, {2}},     // out through the tile boundary
        {{8.0f, 0, 2.0f}, {2.0f, 0, 8.0f}, {2.0f, 0, 8.0f}, {1, 0, 2}}, // around the corner to a reachable target
    };
    for (const Case& c : cases)
    {
        NavPolygonRef start = polygonAt(*l.query, c.from);
        NavVec3 out;
        NavPolygonRef visited[8];
        int count = 0;
        ASSERT_EQ(l.query->slideAlongSurface(start, c.from, c.to, l.filter, &out, visited, &count, 8), kNavSuccess);
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.to.x << "," << c.to.z;
        EXPECT_NEAR(out.z, c.expected.z, 1e-5f) << c.to.x << "," << c.to.z;
        ASSERT_EQ(count, int(c.chain.size()));
        NavPolygonRef base = l.mesh->tileBaseRef(l.mesh->findTileAt(0, 0, 0));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(visited[i], base | std::uint32_t(c.chain[size_t(i)]));
        // The result lies on the last polygon of the chain.
        NavVec3 onMesh;
        l.query->nearestPointOnPolygon(visited[count - 1], out, &onMesh);
        EXPECT_NEAR(navDistanceSquared2D(onMesh, out), 0.0f, 1e-8f);
    }
}

TEST(NavLocalSearch, SlideRefusesBadStarts)
{
    LShape l;
    NavVec3 out;
    NavPolygonRef visited[2];
    int count = 5;
    EXPECT_EQ(l.query->slideAlongSurface(0, {}, {}, l.filter, &out, visited, &count, 2),
              kNavFailure | kNavInvalidParameter);
    EXPECT_EQ(count, 0);
    dtQueryFilter none = l.filter;
    none.includeMask = 0;
    EXPECT_EQ(l.query->slideAlongSurface(l.p0, {}, {}, none, &out, visited, &count, 2), kNavFailure);
    // A chain longer than the buffer is cut and flagged.
    EXPECT_EQ(l.query->slideAlongSurface(l.p1, {8, 0, 2}, {2, 0, 8}, l.filter, &out, visited, &count, 2),
              kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(count, 2);
}

TEST(NavLocalSearch, Neighbourhood)
{
    LShape l;
    NavPolygonRef refs[8], parents[8];
    int count = 0;
    ASSERT_EQ(l.query->collectLocalNeighbourhood(l.p0, {2.5f, 0, 2.5f}, 10.0f, l.filter, refs, parents, &count, 8),
              kNavSuccess);
    // P0's links in edge order: edge 1 (P2), edge 2 (P1).
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::vector<NavPolygonRef>(refs, refs + 3), (std::vector<NavPolygonRef>{l.p0, l.p2, l.p1}));
    EXPECT_EQ(std::vector<NavPolygonRef>(parents, parents + 3), (std::vector<NavPolygonRef>{0, l.p0, l.p0}));

    ASSERT_EQ(l.query->collectLocalNeighbourhood(l.p0, {2.5f, 0, 2.5f}, 2.0f, l.filter, refs, nullptr, &count, 8),
              kNavSuccess);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(l.query->collectLocalNeighbourhood(l.p0, {2.5f, 0, 2.5f}, 10.0f, l.filter, refs, nullptr, &count, 2),
              kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(l.query->collectLocalNeighbourhood(l.p0, {2.5f, 0, 2.5f}, 10.0f, l.filter, refs, nullptr, &count, 0),
              kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(count, 0);
}

TEST(NavLocalSearch, NeighbourhoodDropsOverlappingFloors)
{
    // Ground: P0 (x 0-5, z 0-5), P1 (x 5-10, z 0-5), P3 (x 0-5, z 5-10).
    // P2 is an upper floor over P1, reached only from P3, which does not link P1.
    TileDescription desc;
    desc.boundsMin = {0, 0, 0};
    desc.boundsMax = {10, 1, 10};
    desc.vertices = {{0, 0, 0},  {0, 0, 5},  {5, 0, 5}, {5, 0, 0}, {10, 0, 5}, {10, 0, 0},
                     {0, 0, 10}, {5, 0, 10}, {5, 1, 0}, {5, 1, 5}, {10, 1, 5}, {10, 1, 0}};
    desc.polygons = {tilePolygon({0, 1, 2, 3}), tilePolygon({3, 2, 4, 5}), tilePolygon({8, 9, 10, 11}),
                     tilePolygon({1, 6, 7, 2})};
    desc.polygons[0].neighbours = std::array<std::uint16_t, 6>{0, 4, 2, 0, 0, 0};
    desc.polygons[1].neighbours = std::array<std::uint16_t, 6>{1, 0, 0, 0, 0, 0};
    desc.polygons[2].neighbours = std::array<std::uint16_t, 6>{0, 0, 0, 0, 0, 0};
    desc.polygons[3].neighbours = std::array<std::uint16_t, 6>{0, 0, 3, 1, 0, 0};
    UniqueMesh mesh(meshFromTiles({{0, 0, 0}, 10, 10, 4, 64}, 4, {writeNavTile(desc)}));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 64));
    dtQueryFilter filter = passAllFilter();
    NavPolygonRef base = mesh->tileBaseRef(mesh->findTileAt(0, 0, 0));
    NavPolygonRef refs[8], parents[8];
    int count = 0;
    ASSERT_EQ(query->collectLocalNeighbourhood(base, {2.5f, 0, 2.5f}, 10.0f, filter, refs, parents, &count, 8),
              kNavSuccess);
    EXPECT_EQ(std::vector<NavPolygonRef>(refs, refs + count),
              (std::vector<NavPolygonRef>{base | 0, base | 3, base | 1}));
    EXPECT_EQ(std::vector<NavPolygonRef>(parents, parents + count), (std::vector<NavPolygonRef>{0, base, base}));

    // Once P3 also links P1, P1 is exempt and the upper floor is kept.
    TileDescription linked = desc;
    linked.polygons[3].neighbours = std::array<std::uint16_t, 6>{2, 0, 3, 1, 0, 0};
    UniqueMesh linkedMesh(meshFromTiles({{0, 0, 0}, 10, 10, 4, 64}, 4, {writeNavTile(linked)}));
    UniqueQuery linkedQuery(createNavMeshQuery(linkedMesh.get(), 64));
    base = linkedMesh->tileBaseRef(linkedMesh->findTileAt(0, 0, 0));
    ASSERT_EQ(linkedQuery->collectLocalNeighbourhood(base, {2.5f, 0, 2.5f}, 10.0f, filter, refs, nullptr, &count, 8),
              kNavSuccess);
    EXPECT_EQ(std::vector<NavPolygonRef>(refs, refs + count),
              (std::vector<NavPolygonRef>{base | 0, base | 3, base | 1, base | 2}));
}

TEST(NavLocalSearch, WallSegmentsOfAPolygon)
{
    LShape l;
    float segments[6 * 8];
    NavPolygonRef refs[8];
    int count = 0;
    ASSERT_EQ(l.query->collectWallSegments(l.p0, l.filter, segments, refs, &count, 8), kNavSuccess);
    // P0 = (0,0) (0,5) (5,5) (5,0); edges from last-to-first: z = 0 border, x = 0 border, to P2, to P1.
    ASSERT_EQ(count, 4);
    EXPECT_EQ(std::vector<float>(segments, segments + 6), segment({5, 0, 0}, {0, 0, 0}));
    EXPECT_EQ(std::vector<float>(segments + 6, segments + 12), segment({0, 0, 0}, {0, 0, 5}));
    EXPECT_EQ(std::vector<float>(segments + 12, segments + 18), segment({0, 0, 5}, {5, 0, 5}));
    EXPECT_EQ(std::vector<NavPolygonRef>(refs, refs + 4), (std::vector<NavPolygonRef>{0, 0, l.p2, l.p1}));

    ASSERT_EQ(l.query->collectWallSegments(l.p0, l.filter, segments, nullptr, &count, 8), kNavSuccess);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::vector<float>(segments, segments + 6), segment({5, 0, 0}, {0, 0, 0}));

    // A neighbour the filter excludes counts as a wall.
    const dtMeshTile* tile;
    NavMeshPolygon* polygon;
    l.mesh->resolveRef(l.p1, const_cast<dtMeshTile**>(&tile), &polygon);
    polygon->flags = 2;
    dtQueryFilter onlyOne = l.filter;
    onlyOne.includeMask = 1;
    ASSERT_EQ(l.query->collectWallSegments(l.p0, onlyOne, segments, nullptr, &count, 8), kNavSuccess);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(l.query->collectWallSegments(l.p0, l.filter, segments, nullptr, &count, 1),
              kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(count, 1);
}

TEST(NavLocalSearch, WallSegmentsOfAHalfCoveredBorder)
{
    // The right tile covers z 0..5 of the left tile's x = 10 edge.
    TileDescription left = gridTileDescription(gridTileOptions(0, 0, 10.0f, 1));
    GridTileOptions rightOptions = gridTileOptions(1, 0, 10.0f, 2);
    rightOptions.blocked = {false, false, true, false};
    UniqueMesh mesh(meshFromTiles({{0, 0, 0}, 10, 10, 4, 64}, 4,
                                  {writeNavTile(left), writeNavTile(gridTileDescription(rightOptions))}));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 64));
    dtQueryFilter filter = passAllFilter();
    NavPolygonRef polygon = mesh->tileBaseRef(mesh->findTileAt(0, 0, 0));
    NavPolygonRef covering = mesh->tileBaseRef(mesh->findTileAt(1, 0, 0));
    float segments[6 * 8];
    NavPolygonRef refs[8];
    int count = 0;
    const float spanZ = 10.0f - 10.0f * 127.0f / 255.0f; // span 127..255 along the edge from z 10 to z 0

    ASSERT_EQ(query->collectWallSegments(polygon, filter, segments, nullptr, &count, 8), kNavSuccess);
    // Walls: z = 0, x = 0, z = 10 and the uncovered half of x = 10.
    ASSERT_EQ(count, 4);
    std::vector<float> half(segments + 18, segments + 24);
    EXPECT_EQ(half[0], 10.0f);
    EXPECT_EQ(half[2], 10.0f);
    EXPECT_NEAR(half[5], spanZ, 1e-5f);

    ASSERT_EQ(query->collectWallSegments(polygon, filter, segments, refs, &count, 8), kNavSuccess);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(refs[3], covering);
    EXPECT_NEAR(segments[3 * 6 + 2], spanZ, 1e-5f);
    EXPECT_NEAR(segments[3 * 6 + 5], 0.0f, 1e-5f);
    EXPECT_EQ(refs[4], 0u);
}

} // namespace Orvex
