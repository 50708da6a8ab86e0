// Corner points of polygon paths.

#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

namespace
{
// An L of three 5 x 5 cells: (0,0), (1,0) and (0,1) of a 10 x 10 tile.
UniqueMesh lShape(std::vector<TileOffMeshLink> links = {})
{
    GridTileOptions options;
    options.cells = 2;
    // Index 3 is cell (1,1). Leaving it out makes (5,5) the inner corner that a route between the
    // two arms has to bend around.
    options.blocked = {false, false, false, true};
    TileDescription desc = gridTileDescription(options);
    desc.offMeshLinks = std::move(links);
    return UniqueMesh(meshFromTiles({{0, 0, 0}, 10, 10, 4, 64}, 4, {writeNavTile(desc)}));
}

// One result of straightenPath as parallel arrays: entry i of points, flags and refs describes the
// same corner. A reference names the polygon entered at that point, and is 0 at an end position
// that was reached.
struct Corners
{
    NavStatus status;
    std::vector<NavVec3> points;
    std::vector<std::uint8_t> flags;
    std::vector<NavPolygonRef> refs;
};

// Gives the query three buffers of maxPoints entries and trims them to the count it reports, so
// the vector sizes are the number of corners found. A small maxPoints provokes the
// buffer-too-small status.
Corners straighten(const dtNavMeshQuery& query, NavVec3 from, NavVec3 to, const std::vector<NavPolygonRef>& path,
                   int maxPoints = 16)
{
    Corners c;
    c.points.resize(size_t(maxPoints));
    c.flags.resize(size_t(maxPoints));
    c.refs.resize(size_t(maxPoints));
    int count = 0;
    c.status = query.straightenPath(from, to, path.data(), int(path.size()), c.points.data(), c.flags.data(),
                                    c.refs.data(), &count, maxPoints);
    c.points.resize(size_t(count));
    c.flags.resize(size_t(count));
    c.refs.resize(size_t(count));
    return c;
}
} // namespace

TEST(NavStraightPath, OnePolygon)
{
    UniqueMesh mesh = lShape();
    UniqueQuery query(createNavMeshQuery(mesh.get(), 64));
    NavPolygonRef p0 = mesh->tileBaseRef(mesh->findTileAt(0, 0, 0));
    Corners c = straighten(*query, {1, 0, 1}, {4, 0, 4}, {p0});
    EXPECT_EQ(c.status, kNavSuccess);
    ASSERT_EQ(c.points.size(), 2u);
    EXPECT_EQ(c.flags, (std::vector<std::uint8_t>{kNavStraightPathStart, kNavStraightPathEnd}));
    EXPECT_EQ(c.refs, (std::vector<NavPolygonRef>{p0, 0}));
    EXPECT_EQ(c.points[1], (NavVec3{4, 0, 4}));
}

TEST(NavStraightPath, StraightCorridorAndLShapedTurn)
{
    UniqueMesh mesh = lShape();
    UniqueQuery query(createNavMeshQuery(mesh.get(), 64));
    NavPolygonRef base = mesh->tileBaseRef(mesh->findTileAt(0, 0, 0));
    // A polygon reference is the tile's base reference with the polygon index in its low bits.
    // Indices follow the rows of the grid: 0 is cell (0,0), 1 is (1,0) and 2 is (0,1).
    NavPolygonRef p0 = base | 0, p1 = base | 1, p2 = base | 2;

    // This line crosses x = 5 at z = 2.5, well inside the shared edge from z 0 to 5, so no corner
    // is needed between start and end.
    Corners straight = straighten(*query, {1, 0, 2}, {9, 0, 3}, {p0, p1});
    EXPECT_EQ(straight.status, kNavSuccess);
    EXPECT_EQ(straight.points.size(), 2u);

    // The direct line would cross x = 5 at z = 8, beyond the edge that ends at z = 5, so the path
    // must bend at (5,5).
    Corners turn = straighten(*query, {9, 0, 4}, {4, 0, 9}, {p1, p0, p2});
    EXPECT_EQ(turn.status, kNavSuccess);
    ASSERT_EQ(turn.points.size(), 3u);
    EXPECT_EQ(turn.points[1], (NavVec3{5, 0, 5}));
    EXPECT_EQ(turn.flags, (std::vector<std::uint8_t>{kNavStraightPathStart, 0, kNavStraightPathEnd}));
    // The corner carries p2, the polygon entered after the bend. The edges into and out of p0 meet
    // at that same point, so p0 gets no corner of its own.
    EXPECT_EQ(turn.refs, (std::vector<NavPolygonRef>{p1, p2, 0}));

    // A corner on the end position becomes the end point.
    Corners atCorner = straighten(*query, {9, 0, 4}, {5, 0, 5}, {p1, p0, p2});
    ASSERT_EQ(atCorner.points.size(), 2u);
    EXPECT_EQ(atCorner.flags[1], kNavStraightPathEnd);
    EXPECT_EQ(atCorner.refs[1], 0u);

    // Two points of room: start and the first corner, flagged.
    Corners cut = straighten(*query, {9, 0, 4}, {4, 0, 9}, {p1, p0, p2}, 2);
    // The end point is dropped for lack of room, yet the status remains a success with an extra
    // bit.
    EXPECT_EQ(cut.status, kNavSuccess | kNavBufferTooSmall);
    ASSERT_EQ(cut.points.size(), 2u);
    EXPECT_EQ(cut.points[1], (NavVec3{5, 0, 5}));
}

TEST(NavStraightPath, OffMeshLinkEntryIsFlagged)
{
    // Islands joined by a tile off-mesh link from cell (0,0) to cell (2,0).
    GridTileOptions options;
    options.tileSize = 9.0f;
    options.cells = 3;
    // Indices 1, 4 and 7 form the middle column, x 3 to 6. Without it the two outer columns touch
    // nowhere, and the link is the one way across.
    options.blocked = {false, true, false, false, true, false, false, true, false};
    TileDescription desc = gridTileDescription(options);
    desc.offMeshLinks.push_back({{1.5f, 0, 1.5f}, {7.5f, 0, 1.5f}, 0.5f, true, 0, 0, 1});
    UniqueMesh mesh(meshFromTiles({{0, 0, 0}, 9, 9, 4, 64}, 4, {writeNavTile(desc)}));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 64));
    dtQueryFilter filter = passAllFilter();
    NavVec3 from = {1.5f, 0, 7.5f}, to = {7.5f, 0, 7.5f};
    // The search runs in steps whose state stays in the query: begin, continue with a limit of 100
    // iterations, then end to fetch the path. The first two statuses are not looked at, as the
    // success asserted for endPathSearch covers the whole search.
    query->beginPathSearch(polygonAt(*query, from), polygonAt(*query, to), from, to, &filter);
    query->continuePathSearch(100, nullptr);
    std::vector<NavPolygonRef> path(16);
    int count = 0;
    ASSERT_EQ(query->endPathSearch(path.data(), &count, 16), kNavSuccess);
    path.resize(size_t(count));

    Corners c = straighten(*query, from, to, path);
    EXPECT_EQ(c.status, kNavSuccess);
    NavPolygonRef offMesh = mesh->offMeshPolygonRef(0, 0);
    // Compares the whole flag byte, so the entry point must carry the off-mesh flag and no other.
    auto entry = std::find(c.flags.begin(), c.flags.end(), kNavStraightPathOffMesh);
    ASSERT_NE(entry, c.flags.end());
    size_t at = size_t(entry - c.flags.begin());
    EXPECT_EQ(c.refs[at], offMesh);
    EXPECT_EQ(c.points[at], (NavVec3{1.5f, 0, 1.5f}));
    // The link's far end follows its entry directly, with no corner between them.
    EXPECT_EQ(c.points[at + 1], (NavVec3{7.5f, 0, 1.5f}));
    EXPECT_EQ(c.flags.back(), kNavStraightPathEnd);
}

TEST(NavStraightPath, BrokenCrossingGivesPartialResult)
{
    GridMeshOptions options;
    UniqueMesh mesh(makeGridMesh(options));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 64));
    NavVec3 from = cellCenter(options, 0, 0, 3, 0), to = cellCenter(options, 1, 0, 1, 0);
    // These references must be collected while the second tile is still attached, because a lookup
    // by position would not find its polygons later. After the detach the last two entries are
    // stale, and just the first polygon can be used.
    std::vector<NavPolygonRef> path = {polygonAt(*query, from), polygonAt(*query, cellCenter(options, 1, 0, 0, 0)),
                                       polygonAt(*query, to)};
    ASSERT_EQ(mesh->detachTile(mesh->tileBaseRef(mesh->findTileAt(1, 0, 0)), nullptr, nullptr), kNavSuccess);
    Corners c = straighten(*query, from, to, path);
    EXPECT_EQ(c.status, kNavSuccess | kNavPartialResult);
    ASSERT_EQ(c.points.size(), 2u);
    EXPECT_EQ(c.points[1], (NavVec3{10, 0, 1.25f})); // nearest boundary point of the first polygon
    // The point is a stand-by end and not the requested one, so it names the polygon it lies on
    // instead of 0.
    EXPECT_EQ(c.refs[1], path[0]);

    std::vector<NavPolygonRef> bad = {0};
    EXPECT_EQ(straighten(*query, from, to, bad).status, kNavFailure | kNavInvalidParameter);
}

TEST(NavStraightPath, NonFiniteCoordinatesDoNotHangTheFunnel)
{
    UniqueMesh mesh = lShape();
    UniqueQuery query(createNavMeshQuery(mesh.get(), 64));
    dtMeshTile* tile = mesh->findTileAt(0, 0, 0);
    NavPolygonRef base = mesh->tileBaseRef(tile);
    // The inner corner (5, 5), shared by all three cells, made non-finite as in a damaged tile.
    for (int v = 0; v < tile->header->vertexCount; ++v)
    {
        // Exact comparison works because 5 is stored without rounding in a float.
        if (tile->vertices[v].x == 5.0f && tile->vertices[v].z == 5.0f)
            tile->vertices[v].z = std::numeric_limits<float>::quiet_NaN();
    }
    Corners c = straighten(*query, {9, 0, 4}, {4, 0, 9}, {base | 1, base | 0, base | 2});
    // Comparisons with NaN come out false, so side tests against this corner decide nothing. What
    // matters is that the call returns with a usable status; the corners themselves are not
    // compared.
    EXPECT_FALSE(navFailed(c.status));
    EXPECT_LE(c.points.size(), 16u);
}

} // namespace Orvex
