// Tile off-mesh links (connection, switching, cost, user value) and run-time
// off-mesh links.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

namespace
{
// One 9 x 9 tile with three columns of 3 x 3 cells; the middle column is
// missing, so the two outer columns are islands. Optionally a tile off-mesh
// link joins cell (0,0) to cell (2,0).
struct Islands
{
    // Declared before query: members are destroyed in reverse order, so the query goes before the
    // mesh it was created on.
    UniqueMesh mesh;
    UniqueQuery query;
    dtQueryFilter filter = passAllFilter();
    // Stays 0 when no tile link is given, so only tests that pass one may use it as a reference.
    NavPolygonRef offMesh = 0;

    explicit Islands(std::vector<TileOffMeshLink> links = {})
    {
        GridTileOptions options;
        options.tileSize = 9.0f;
        options.cells = 3;
        // Indexed as row * 3 + column, so entries 1, 4 and 7 are the middle column. That leaves
        // ground at x 0 to 3 and 6 to 9, with a gap between.
        options.blocked = {false, true, false, false, true, false, false, true, false};
        TileDescription desc = gridTileDescription(options);
        desc.offMeshLinks = std::move(links);
        // The tile width and depth of 9 given to the mesh must agree with options.tileSize.
        mesh.reset(meshFromTiles({{0, 0, 0}, 9, 9, 4, 64}, 4, {writeNavTile(desc)}));
        query.reset(createNavMeshQuery(mesh.get(), 256));
        // Asks desc, not links: the parameter was moved from above and its content can no longer
        // be relied on.
        if (!desc.offMeshLinks.empty())
            offMesh = mesh->offMeshPolygonRef(0, 0);
    }

    // Runs a whole search in one call and returns the status of endPathSearch, so a goal that was
    // not reached shows as the partial-result bit. The budget of 1000 iterations is far more than
    // six cells and a link need.
    NavStatus path(NavVec3 from, NavVec3 to, std::vector<NavPolygonRef>& out)
    {
        out.assign(64, 0);
        int count = 0;
        query->beginPathSearch(polygonAt(*query, from), polygonAt(*query, to), from, to, &filter);
        query->continuePathSearch(1000, nullptr);
        NavStatus status = query->endPathSearch(out.data(), &count, 64);
        // Cuts the buffer to the entries written, so that back() is the last polygon of the path
        // and contains() sees no zero padding.
        out.resize(size_t(count));
        return status;
    }
};

// Centres of the corner cells: cells are 3 wide, so centres lie at 1.5, 4.5 and 7.5. Tile links
// join the two bottom cells while the searches run between the top ones, so a full path has to
// walk down one column, cross the link and climb the other.
const NavVec3 kLeftBottom = {1.5f, 0, 1.5f}, kRightBottom = {7.5f, 0, 1.5f};
const NavVec3 kLeftTop = {1.5f, 0, 7.5f}, kRightTop = {7.5f, 0, 7.5f};

bool contains(const std::vector<NavPolygonRef>& path, NavPolygonRef ref)
{
    return std::find(path.begin(), path.end(), ref) != path.end();
}
} // namespace

TEST(NavOffMeshLinks, TileLinkIsSnappedAndUsed)
{
    // After the two end points come the radius (0.5), whether the link works both ways, the user
    // value (9) and the area (0). Both ends start 0.3 above the ground, within the radius.
    Islands islands({{{1.5f, 0.3f, 1.5f}, {7.5f, 0.3f, 1.5f}, 0.5f, true, 9, 0, 1}});
    const dtMeshTile* tile = nullptr;
    const NavMeshPolygon* polygon = nullptr;
    ASSERT_EQ(islands.mesh->resolveRef(islands.offMesh, &tile, &polygon), kNavSuccess);
    // Both ends were snapped onto the ground (y 0).
    EXPECT_EQ(tile->vertices[polygon->vertices[0]].y, 0.0f);
    // Vertex 0 of a link's polygon is its start and vertex 1 its end. Snapping writes the ground
    // height into the tile's own vertices, which is why an exact 0 can be expected.
    EXPECT_EQ(tile->vertices[polygon->vertices[1]].y, 0.0f);

    std::vector<NavPolygonRef> path;
    // Plain success without the partial bit means that the goal itself was reached, which the
    // missing column allows only by way of the link.
    EXPECT_EQ(islands.path(kLeftTop, kRightTop, path), kNavSuccess);
    EXPECT_TRUE(contains(path, islands.offMesh));
    EXPECT_EQ(path.back(), polygonAt(*islands.query, kRightTop));
    // Bidirectional: the way back uses it too.
    EXPECT_EQ(islands.path(kRightTop, kLeftTop, path), kNavSuccess);
    EXPECT_TRUE(contains(path, islands.offMesh));
}

TEST(NavOffMeshLinks, SwitchedOffLinkIsNotUsed)
{
    Islands islands({{{1.5f, 0, 1.5f}, {7.5f, 0, 1.5f}, 0.5f, true, 0, 0, 1}});
    std::uint32_t counter = islands.mesh->changeCounter();
    ASSERT_EQ(islands.mesh->setOffMeshLinkActive(islands.offMesh, 0), kNavSuccess);
    // The same call again is deliberate: setting the state a link already has still succeeds and
    // still counts as a change, so the counter rises by 2 and not by 1.
    ASSERT_EQ(islands.mesh->setOffMeshLinkActive(islands.offMesh, 0), kNavSuccess);
    EXPECT_EQ(islands.mesh->changeCounter(), counter + 2);
    std::vector<NavPolygonRef> path;
    // With the link off the islands are separate again. The search still succeeds, but it returns
    // the best path on the start's side and sets the partial bit.
    EXPECT_EQ(islands.path(kLeftTop, kRightTop, path), kNavSuccess | kNavPartialResult);
    EXPECT_FALSE(contains(path, islands.offMesh));
    EXPECT_EQ(path.front(), polygonAt(*islands.query, kLeftTop));

    // Switching back on takes effect at the next search, with no need to attach the tile again.
    ASSERT_EQ(islands.mesh->setOffMeshLinkActive(islands.offMesh, 1), kNavSuccess);
    EXPECT_EQ(islands.path(kLeftTop, kRightTop, path), kNavSuccess);
    EXPECT_TRUE(contains(path, islands.offMesh));
}

TEST(NavOffMeshLinks, OneWayLinkHasNoWayBack)
{
    // The false makes the link one-way, from the left island to the right one.
    Islands islands({{{1.5f, 0, 1.5f}, {7.5f, 0, 1.5f}, 0.5f, false, 0, 0, 1}});
    std::vector<NavPolygonRef> path;
    EXPECT_EQ(islands.path(kLeftTop, kRightTop, path), kNavSuccess);
    EXPECT_TRUE(contains(path, islands.offMesh));
    // From the right side the link cannot be entered, so the search ends as it would with no link
    // at all.
    EXPECT_EQ(islands.path(kRightTop, kLeftTop, path), kNavSuccess | kNavPartialResult);
    EXPECT_FALSE(contains(path, islands.offMesh));
}

TEST(NavOffMeshLinks, FarEndOutOfReachStaysUnconnected)
{
    // The far end lies 1.01 radius beyond the island's edge at x 6.
    Islands islands({{{1.5f, 0, 1.5f}, {6.0f - 0.505f, 0, 1.5f}, 0.5f, true, 0, 0, 1}});
    const dtMeshTile* tile = nullptr;
    const NavMeshPolygon* polygon = nullptr;
    ASSERT_EQ(islands.mesh->resolveRef(islands.offMesh, &tile, &polygon), kNavSuccess);
    // An end that finds no ground is not moved: 6.0 - 0.505 = 5.495 is still the position given.
    // The reference itself resolves all the same, so a valid reference does not prove that both
    // ends are connected.
    EXPECT_FLOAT_EQ(tile->vertices[polygon->vertices[1]].x, 5.495f);
    int links = 0;
    // A polygon's links form a list of indices into its tile's links array, ended by kNavNoLink.
    // Edge 0 stands for the start of the off-mesh link, so a single link on edge 0 means that only
    // the start was joined.
    for (std::uint32_t i = polygon->linkHead; i != kNavNoLink; i = tile->links[i].next)
    {
        EXPECT_EQ(tile->links[i].edge, 0);
        links++;
    }
    EXPECT_EQ(links, 1);
}

TEST(NavOffMeshLinks, CostOverrideAndUserValue)
{
    // User value 41 and area 2, so the cost comes from areaCosts[2] as long as nothing overrides
    // it.
    Islands islands({{{1.5f, 0, 1.5f}, {7.5f, 0, 1.5f}, 0.5f, true, 41, 2, 1}});
    dtQueryFilter filter = passAllFilter();
    filter.areaCosts[2] = 7.0f;
    EXPECT_EQ(islands.query->polygonCost(islands.offMesh, filter), 7.0f);
    ASSERT_EQ(islands.mesh->setOffMeshLinkCostOverride(islands.offMesh, 2.5f), kNavSuccess);
    EXPECT_EQ(islands.query->polygonCost(islands.offMesh, filter), 2.5f);
    // A negative override clears the earlier one instead of being used as a cost: the result goes
    // back from 2.5 to the area's 7.
    ASSERT_EQ(islands.mesh->setOffMeshLinkCostOverride(islands.offMesh, -3.0f), kNavSuccess);
    EXPECT_EQ(islands.query->polygonCost(islands.offMesh, filter), 7.0f);

    std::uint32_t value = 0;
    ASSERT_EQ(islands.mesh->offMeshLinkUserValue(islands.offMesh, &value), kNavSuccess);
    EXPECT_EQ(value, 41u);
    std::uint32_t counter = islands.mesh->changeCounter();
    ASSERT_EQ(islands.mesh->setOffMeshLinkUserValue(islands.offMesh, 5), kNavSuccess);
    // The user value has no part in the search, so storing one leaves the change counter alone,
    // unlike switching a link on or off.
    EXPECT_EQ(islands.mesh->changeCounter(), counter);
    islands.mesh->offMeshLinkUserValue(islands.offMesh, &value);
    EXPECT_EQ(value, 5u);

    // A ground polygon is a valid reference but not a link: the link calls refuse it, and the
    // index lookup answers -1, since 0 is a real index.
    NavPolygonRef ground = polygonAt(*islands.query, kLeftTop);
    EXPECT_EQ(islands.mesh->setOffMeshLinkActive(ground, 1), kNavFailure);
    EXPECT_EQ(islands.mesh->offMeshLinkUserValue(ground, &value), kNavFailure);
    EXPECT_EQ(islands.mesh->tileOffMeshLinkIndex(islands.offMesh), 0);
    EXPECT_EQ(islands.mesh->tileOffMeshLinkIndex(ground), -1);
}

TEST(NavOffMeshLinks, EndpointsFollowTheEntrySide)
{
    Islands islands({{{1.5f, 0, 1.5f}, {7.5f, 0, 1.5f}, 0.5f, true, 0, 0, 1}});
    NavPolygonRef left = polygonAt(*islands.query, kLeftBottom);
    NavPolygonRef right = polygonAt(*islands.query, kRightBottom);
    NavVec3 start, end;
    // The first argument is the polygon the traveller comes from. Start is the end on that side,
    // so entering from the right swaps the two stored points.
    ASSERT_EQ(islands.mesh->offMeshLinkEndpoints(left, islands.offMesh, &start, &end), kNavSuccess);
    EXPECT_EQ(start.x, 1.5f);
    EXPECT_EQ(end.x, 7.5f);
    ASSERT_EQ(islands.mesh->offMeshLinkEndpoints(right, islands.offMesh, &start, &end), kNavSuccess);
    EXPECT_EQ(start.x, 7.5f);
    EXPECT_EQ(end.x, 1.5f);
}

TEST(NavOffMeshLinks, RuntimeLinkJoinsIslands)
{
    Islands islands;
    std::vector<NavPolygonRef> path;
    ASSERT_EQ(islands.path(kLeftTop, kRightTop, path), kNavSuccess | kNavPartialResult);

    std::uint32_t counter = islands.mesh->changeCounter();
    // User value 99, one-way, area 3. The points are the centres of the bottom cells, so both ends
    // lie on ground.
    NavPolygonRef link = islands.mesh->addRuntimeOffMeshLink(kLeftBottom, kRightBottom, 99, false, 3);
    ASSERT_NE(link, 0u);
    EXPECT_EQ(islands.mesh->changeCounter(), counter + 1);
    // A run-time link belongs to no tile, so the check for tile polygons rejects its reference
    // although the link exists. Code that meets one in a path has to ask runtimeOffMeshLinkFor
    // instead.
    EXPECT_FALSE(islands.mesh->isRefValid(link));
    ASSERT_NE(islands.mesh->runtimeOffMeshLinkFor(link), nullptr);
    // The flags are made from the area as one bit: area 3 gives 1 << 3 = 8. A filter's include
    // mask must hold that bit to let the link through.
    EXPECT_EQ(islands.mesh->runtimeOffMeshLinkFor(link)->flags, 1u << 3);
    std::uint32_t value = 0;
    EXPECT_EQ(islands.mesh->offMeshLinkUserValue(link, &value), kNavSuccess);
    EXPECT_EQ(value, 99u);

    EXPECT_EQ(islands.path(kLeftTop, kRightTop, path), kNavSuccess);
    EXPECT_TRUE(contains(path, link));
    // One way: no link from the far polygon.
    EXPECT_EQ(islands.path(kRightTop, kLeftTop, path), kNavSuccess | kNavPartialResult);
    EXPECT_TRUE(islands.mesh->runtimeLinkReachableFrom(polygonAt(*islands.query, kLeftBottom), link));
    EXPECT_FALSE(islands.mesh->runtimeLinkReachableFrom(polygonAt(*islands.query, kRightBottom), link));

    // Costs: the area cost until overridden.
    dtQueryFilter filter = passAllFilter();
    filter.areaCosts[3] = 4.0f;
    EXPECT_EQ(islands.query->polygonCost(link, filter), 4.0f);
    islands.mesh->setOffMeshLinkCostOverride(link, 1.5f);
    EXPECT_EQ(islands.query->polygonCost(link, filter), 1.5f);

    islands.mesh->removeRuntimeOffMeshLink(link);
    EXPECT_EQ(islands.path(kLeftTop, kRightTop, path), kNavSuccess | kNavPartialResult);
    // Removing twice changes nothing; the record is reused by the next add.
    counter = islands.mesh->changeCounter();
    islands.mesh->removeRuntimeOffMeshLink(link);
    EXPECT_EQ(islands.mesh->changeCounter(), counter);
    // A freed record gives out the same reference again, so a reference must be dropped once its
    // link is removed: later it may name another link.
    NavPolygonRef again = islands.mesh->addRuntimeOffMeshLink(kLeftBottom, kRightBottom, 0, true, 0);
    EXPECT_EQ(again, link);
    // The first record is in use now, so a second link has to get a reference of its own.
    NavPolygonRef another = islands.mesh->addRuntimeOffMeshLink(kLeftTop, kRightTop, 0, true, 0);
    EXPECT_NE(another, again);
    EXPECT_NE(another, 0u);
}

TEST(NavOffMeshLinks, RuntimeLinkNeedsGroundAtBothEnds)
{
    Islands islands;
    // A refused link is reported as reference 0. The start is on good ground in all three calls,
    // so each refusal is due to the far end.
    EXPECT_EQ(islands.mesh->addRuntimeOffMeshLink(kLeftBottom, {4.5f, 0, 1.5f}, 0, true, 0), 0u);    // gap
    EXPECT_EQ(islands.mesh->addRuntimeOffMeshLink(kLeftBottom, {7.5f, 3.0f, 1.5f}, 0, true, 0), 0u); // too high
    EXPECT_EQ(islands.mesh->addRuntimeOffMeshLink(kLeftBottom, {12.0f, 0, 1.5f}, 0, true, 0), 0u);   // no tile
}

TEST(NavOffMeshLinks, DetachingTheStartTileDropsRuntimeLinks)
{
    UniqueMesh mesh(makeGridMesh({}));
    UniqueQuery query(createNavMeshQuery(mesh.get(), 256));
    // a lies in tile (0,0) and b in its neighbour (1,0), so the link spans two tiles and both have
    // to know of it.
    NavVec3 a = {8.75f, 0, 1.25f}, b = {11.25f, 0, 1.25f};
    NavPolygonRef link = mesh->addRuntimeOffMeshLink(a, b, 0, true, 0);
    ASSERT_NE(link, 0u);
    NavPolygonRef far = polygonAt(*query, b);
    const dtMeshTile* farTile = mesh->findTileAt(1, 0, 0);
    EXPECT_TRUE(mesh->runtimeLinkReachableFrom(far, link));
    // The far tile keeps its own entry for a two-way link, found through the polygon at which the
    // link ends.
    ASSERT_NE(mesh->firstRuntimeLink(farTile, far), nullptr);
    ASSERT_EQ(mesh->detachTile(mesh->tileBaseRef(mesh->findTileAt(0, 0, 0)), nullptr, nullptr), kNavSuccess);
    // The far tile is still attached, so farTile and far remain usable. Its entry must have gone
    // with the start tile, or a search from there would follow a link that leads nowhere.
    EXPECT_EQ(mesh->firstRuntimeLink(farTile, far), nullptr);
}

} // namespace Orvex
