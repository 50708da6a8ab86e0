// Links inside tiles, across tile borders and their removal on detach.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

namespace
{
// Follows the polygon's chain through the tile's link array by index until kNavNoLink, keeping
// chain order. The pointers refer into that array, so they must not outlive the tile's data.
std::vector<const NavMeshPolygonLink*> linksOf(const dtMeshTile* tile, int polygon)
{
    std::vector<const NavMeshPolygonLink*> links;
    for (std::uint32_t i = tile->polygons[polygon].linkHead; i != kNavNoLink; i = tile->links[i].next)
        links.push_back(&tile->links[i]);
    return links;
}

// Returns the first link in the chain that carries a side, or nullptr when the polygon has
// internal links only. A polygon touching two borders yields just one of its links here.
const NavMeshPolygonLink* borderLink(const dtMeshTile* tile, int polygon)
{
    for (const NavMeshPolygonLink* link : linksOf(tile, polygon))
    {
        if (link->side != kNavNoSide)
            return link;
    }
    return nullptr;
}

// Two single-cell tiles side by side along x; the right one shifted by dx
// across the border, dy up and dz along it.
UniqueMesh twoTiles(float dx, float dy, float dz, float rightZSize = 10.0f)
{
    TileDescription left = gridTileDescription(gridTileOptions(0, 0, 10.0f, 1));
    TileDescription right = gridTileDescription(gridTileOptions(1, 0, 10.0f, 1));
    for (NavVec3& v : right.vertices)
    {
        v.x += dx;
        v.y += dy;
        // Scaling comes before the shift, so dz stays in world units: a size of 5 with dz 0 turns
        // z 0..10 into 0..5.
        v.z = v.z * rightZSize / 10.0f + dz;
    }
    // The bounds move with the vertices in x and y, so the header still describes the shifted
    // polygon there.
    right.boundsMin.x += dx;
    right.boundsMax.x += dx;
    right.boundsMin.y += dy;
    right.boundsMax.y += dy;
    // Edge 0 faces the left tile and edge 2 faces +x; their low digits 4 and 0 are the side
    // numbers that border links report. Edges 1 and 3 get no neighbour.
    right.polygons[0].neighbours = std::array<std::uint16_t, 6>{0x8004, 0, 0x8000, 0, 0, 0};
    return UniqueMesh(meshFromTiles({{0, 0, 0}, 10, 10, 4, 16}, 4, {writeNavTile(left), writeNavTile(right)}));
}
} // namespace

TEST(NavLinking, InternalLinksInAscendingEdgeOrder)
{
    UniqueMesh mesh(makeGridMesh({}));
    const dtMeshTile* tile = mesh->findTileAt(0, 0, 0);
    // Cell (1,1) = polygon 5: neighbours on edges 0 (cell (0,1)), 1 (cell (1,2)), 2 (cell (2,1)), 3 (cell (1,0)).
    std::vector<const NavMeshPolygonLink*> links = linksOf(tile, 5);
    ASSERT_EQ(links.size(), 4u);
    // The base reference names polygon 0 of the tile, so or-ing in an index names that polygon.
    // Cells are numbered z * 4 + x: cell (1,2) is 9 and cell (2,1) is 6.
    NavPolygonRef base = mesh->tileBaseRef(tile);
    const NavPolygonRef expected[4] = {base | 4, base | 9, base | 6, base | 1};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(links[size_t(i)]->edge, i);
        EXPECT_EQ(links[size_t(i)]->target, expected[i]);
        EXPECT_EQ(links[size_t(i)]->side, kNavNoSide);
    }
}

TEST(NavLinking, BorderLinksJoinTiles)
{
    UniqueMesh mesh(makeGridMesh({}));
    const dtMeshTile* left = mesh->findTileAt(0, 0, 0);
    const dtMeshTile* right = mesh->findTileAt(1, 0, 0);
    const dtMeshTile* up = mesh->findTileAt(0, 1, 0);
    // Cell (3,0) of the left tile (polygon 3) touches cell (0,0) of the right tile on side 0.
    const NavMeshPolygonLink* link = borderLink(left, 3);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->target, mesh->tileBaseRef(right) | 0);
    EXPECT_EQ(link->side, 0);
    EXPECT_EQ(link->edge, 2);
    // Both edges have the same ends, so the link covers the whole edge, stored as 0..255.
    EXPECT_EQ(link->spanMin, 0);
    EXPECT_EQ(link->spanMax, 255);
    const NavMeshPolygonLink* back = borderLink(right, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->target, mesh->tileBaseRef(left) | 3);
    // Each tile records the side as seen from itself: +x is 0 from the left tile and -x is 4 from
    // the right one.
    EXPECT_EQ(back->side, 4);
    // Cell (0,3) of the lower tile (polygon 12) touches cell (0,0) of the upper tile on side 2.
    const NavMeshPolygonLink* north = borderLink(left, 12);
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->target, mesh->tileBaseRef(up) | 0);
    EXPECT_EQ(north->side, 2);
}

TEST(NavLinking, BorderMatchingTolerances)
{
    // The limit across the border lies between 0.005 and 0.02. Along it, dz = 9.985 leaves 0.015
    // of the 10 unit edges in common, too little to link, while 9.5 leaves 0.5. In height, exactly
    // two climbs (1.0) still link.
    struct Case
    {
        const char* what;
        float dx, dy, dz;
        bool linked;
    } cases[] = {
        {"aligned", 0, 0, 0, true},
        {"shifted 0.005 across", 0.005f, 0, 0, true},
        {"shifted 0.02 across", 0.02f, 0, 0, false},
        {"overlap 0.015 along", 0, 0, 9.985f, false},
        {"overlap 0.5 along", 0, 0, 9.5f, true},
        {"one climb higher", 0, 0.5f, 0, true},
        {"two climbs higher", 0, 1.0f, 0, true},
        {"beyond two climbs", 0, 1.01f, 0, false},
    };
    for (const Case& c : cases)
    {
        UniqueMesh mesh = twoTiles(c.dx, c.dy, c.dz);
        ASSERT_NE(mesh, nullptr) << c.what;
        EXPECT_EQ(borderLink(mesh->findTileAt(0, 0, 0), 0) != nullptr, c.linked) << c.what;
    }
}

TEST(NavLinking, PartialBorderGetsItsSpan)
{
    // The right tile's edge covers z 0..5 of the left tile's 0..10 edge.
    UniqueMesh mesh = twoTiles(0, 0, 0, 5.0f);
    const NavMeshPolygonLink* link = borderLink(mesh->findTileAt(0, 0, 0), 0);
    ASSERT_NE(link, nullptr);
    // The left edge runs z 10 -> 0, so z 0..5 is t 0.5..1.
    EXPECT_EQ(link->spanMin, 127);
    // t 0.5 scales to 127.5, which is cut to 127 rather than rounded up; t 1 gives 255.
    EXPECT_EQ(link->spanMax, 255);
}

TEST(NavLinking, DetachLeavesNoLinksIntoTheTile)
{
    UniqueMesh mesh(makeGridMesh({}));
    dtMeshTile* removed = mesh->findTileAt(1, 1, 0);
    // The slot is noted before detaching, because later checks compare slots and the tile is no
    // longer attached by then.
    int removedSlot = mesh->slotIndex(removed);
    ASSERT_EQ(mesh->detachTile(mesh->tileBaseRef(removed), nullptr, nullptr), kNavSuccess);
    int freeLinksBefore = 0;
    for (int s = 0; s < mesh->slotCount(); ++s)
    {
        const dtMeshTile* tile = mesh->tileInSlot(s);
        // An empty slot has no header, and the loops below read the polygon count from it.
        if (tile->header == nullptr)
            continue;
        for (int p = 0; p < tile->header->polygonCount; ++p)
        {
            for (const NavMeshPolygonLink* link : linksOf(tile, p))
                EXPECT_NE(int(mesh->slotOfRef(link->target)), removedSlot);
        }
        // Unused links form a second chain through the same array, starting at linkFreeHead.
        for (std::uint32_t i = tile->linkFreeHead; i != kNavNoLink; i = tile->links[i].next)
            freeLinksBefore++;
    }
    // Attaching again restores the links.
    GridTileOptions options;
    options.tileX = 1;
    options.tileY = 1;
    std::vector<std::uint8_t> bytes = gridTile(options);
    // kNavTileOwnsData passes the heap copy to the mesh, so the local vector may go away
    // afterwards.
    ASSERT_EQ(mesh->attachTile(ownedTileCopy(bytes), int(bytes.size()), kNavTileOwnsData, 0, nullptr), kNavSuccess);
    EXPECT_NE(borderLink(mesh->findTileAt(0, 1, 0), 3), nullptr);
    EXPECT_GT(freeLinksBefore, 0);
}

} // namespace Orvex
