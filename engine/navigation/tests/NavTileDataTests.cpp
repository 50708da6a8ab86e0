// Tile data and tile sets: loading, refusal of bad magic, version and
// damaged blocks, and the byte layout the writer and the mesh agree on.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

namespace
{
// Produces tiles and tile sets as plain bytes, damages copies of them at known offsets, and checks
// that the mesh refuses each with the right status. Most cases follow one path: the fixture writer
// makes a good block, a single poke or resize spoils it, and attachTile or loadTileSet gets the
// result. The offsets are partly written out as numbers, so a change to the header or record
// layout has to be carried over here. Other tests load intact sets and follow slots, generations
// and references through a reload.
template <class T>
void poke(std::vector<std::uint8_t>& bytes, size_t offset, T value)
{
    // Copies byte by byte since the offset need not be aligned for T. There is no bounds check:
    // offset plus sizeof(T) must lie within the vector.
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

UniqueMesh emptyMesh(int slots = 4, int maxPolygons = 64)
{
    UniqueMesh mesh(allocateNavMesh());
    NavMeshParameters params = {{0, 0, 0}, 10, 10, slots, maxPolygons};
    // EXPECT and not ASSERT, because a fatal googletest assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(mesh->setup(params, slots), kNavSuccess);
    return mesh;
}

// Attaches the bytes from an aligned copy and returns the status. An accepted tile is detached
// again before that local copy goes away, which also leaves the mesh empty for the next case. The
// lookup expects the tile to sit at grid position (0,0), layer 0.
NavStatus attachBytes(dtNavMesh& mesh, const std::vector<std::uint8_t>& bytes)
{
    AlignedTile tile(bytes);
    NavStatus status = mesh.attachTile(tile.data(), tile.size(), 0, 0, nullptr);
    if (!navFailed(status))
        mesh.detachTile(mesh.tileBaseRef(mesh.findTileAt(0, 0, 0)), nullptr, nullptr);
    return status;
}
} // namespace

TEST(NavTileData, TwoByTwoSetLoads)
{
    GridMeshOptions options;
    UniqueMesh mesh(makeGridMesh(options));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->tileCount(), 4);
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 2; ++x)
        {
            dtMeshTile* tile = mesh->findTileAt(x, y, 0);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->header->polygonCount, 16);
            // Entries name slot y * 2 + x, generation 1.
            EXPECT_EQ(mesh->slotIndex(tile), y * 2 + x);
            EXPECT_EQ(tile->generation, 1u);
        }
    }
}

TEST(NavTileData, WriterOffsetsMatchTheRecords)
{
    TileDescription desc = gridTileDescription({});
    desc.offMeshLinks.push_back({{1, 0, 1}, {4, 0, 1}, 0.5f, false, 77, 3, 1});
    std::vector<std::uint8_t> bytes = writeNavTile(desc);
    AlignedTile tile(bytes);
    const auto& h = *reinterpret_cast<const NavMeshTileHeader*>(tile.data());
    EXPECT_EQ(std::memcmp(tile.data(), "VAND", 4), 0);
    EXPECT_EQ(h.version, 13);
    // Sixteen cells plus one polygon for the link. Ground polygons come first, so the link's
    // polygon has index 16, which is also offMeshBase.
    EXPECT_EQ(h.polygonCount, 17);
    EXPECT_EQ(h.offMeshBase, 16);
    NavTileLayout layout = navTileLayout(h);
    // The layout computed from the header must end exactly where the written bytes end, with
    // neither a gap nor a surplus.
    EXPECT_EQ(layout.end, std::int64_t(bytes.size()));
    const auto* record = reinterpret_cast<const NavMeshOffMeshLinkRecord*>(tile.data() + layout.offMeshLinks);
    EXPECT_EQ(record->polygon, 16);
    EXPECT_EQ(record->userValue, 77u);
    EXPECT_EQ(record->linkFlags, 0);
    // The description sets no cost for the link, and the writer stores that as -1.
    EXPECT_EQ(record->costOverride, -1.0f);
    const auto* polygons = reinterpret_cast<const NavMeshPolygon*>(tile.data() + layout.polygons);
    EXPECT_EQ(polygons[16].type(), kNavPolygonOffMesh);
    EXPECT_EQ(polygons[16].area(), 3);
    EXPECT_EQ(polygons[0].neighbours[0], 0x8000 | 4); // cell (0,0), edge along x = 0
    // Inner neighbours are stored as index plus one, so polygon 4 appears as 5.
    EXPECT_EQ(polygons[0].neighbours[1], 5);          // cell (0,1) is polygon 4
}

TEST(NavTileData, BadMagicAndVersionAreRefused)
{
    UniqueMesh mesh = emptyMesh();
    std::vector<std::uint8_t> tile = gridTile({});
    std::vector<std::uint8_t> badMagic = tile;
    // Magic sits at byte 0 and version at byte 4, in single tiles and in sets alike.
    poke<std::uint32_t>(badMagic, 0, 0x12345678u);
    std::vector<std::uint8_t> badVersion = tile;
    poke<std::int32_t>(badVersion, 4, 12);
    EXPECT_EQ(attachBytes(*mesh, badMagic), kNavFailure | kNavWrongMagic);
    EXPECT_EQ(attachBytes(*mesh, badVersion), kNavFailure | kNavWrongVersion);
    EXPECT_EQ(mesh->tileCount(), 0);

    std::vector<std::uint8_t> set = gridTileSet({});
    std::vector<std::uint8_t> badSetMagic = set;
    // A tile's magic is valid in itself but not at the head of a set, so one kind of block can't
    // pass for the other.
    poke<std::uint32_t>(badSetMagic, 0, kNavTileMagic);
    std::vector<std::uint8_t> badSetVersion = set;
    poke<std::int32_t>(badSetVersion, 4, 2);
    // No setup call here: loadTileSet takes the grid parameters from the set itself.
    UniqueMesh fresh(allocateNavMesh());
    EXPECT_EQ(fresh->loadTileSet(badSetMagic.data(), int(badSetMagic.size())), kNavFailure | kNavWrongMagic);
    EXPECT_EQ(fresh->loadTileSet(badSetVersion.data(), int(badSetVersion.size())), kNavFailure | kNavWrongVersion);
    EXPECT_EQ(fresh->tileCount(), 0);
}

TEST(NavTileData, DamagedTilesAreRefused)
{
    const std::vector<std::uint8_t> good = gridTile({});
    // The polygon section follows a header of 104 bytes and 25 vertices of 12 bytes, the 5 x 5
    // corners of 4 x 4 cells, so it starts at byte 404.
    const size_t polygons = 104 + 12 * 25;
    // Each case spoils one thing, often by the smallest step. Vertices run from 0 to 24, so index
    // 25 is the first bad one. Neighbours are stored plus one, so 17 means polygon 16, one past
    // the last. Fifteen detail ranges are one short of sixteen polygons.
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"truncated header", [](auto& b) { b.resize(60); }},
        {"truncated sections", [](auto& b) { b.resize(b.size() - 4); }},
        {"negative count", [](auto& b) { poke<std::int32_t>(b, 28, -1); }},
        {"count beyond the data", [](auto& b) { poke<std::int32_t>(b, 32, 0x7FFFFFFF); }},
        {"vertex index out of range", [&](auto& b) { poke<std::uint16_t>(b, polygons + 4, 25); }},
        {"neighbour beyond the polygons", [&](auto& b) { poke<std::uint16_t>(b, polygons + 16, 17); }},
        {"seven vertices", [&](auto& b) { poke<std::uint8_t>(b, polygons + 32, 7); }},
        {"two-vertex ground polygon", [&](auto& b) { poke<std::uint8_t>(b, polygons + 32, 2); }},
        {"unknown polygon type", [&](auto& b) { poke<std::uint8_t>(b, polygons + 33, 0x80); }},
        {"too few detail ranges", [](auto& b) { poke<std::int32_t>(b, 36, 15); }},
        {"off-mesh records beyond the polygons",
         [](auto& b)
         {
             // One record whose polygon would be number 16, while the tile ends at 15.
             poke<std::int32_t>(b, 52, 1);
             poke<std::int32_t>(b, 56, 16);
         }},
    };
    UniqueMesh mesh = emptyMesh();
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_EQ(attachBytes(*mesh, bytes), kNavFailure | kNavInvalidParameter) << c.what;
        EXPECT_EQ(mesh->tileCount(), 0) << c.what;
    }
    // The untouched bytes go last: they show that the damage caused the refusals, and that the
    // mesh still accepts a tile after all of them.
    EXPECT_EQ(attachBytes(*mesh, good), kNavSuccess);
}

TEST(NavTileData, DamagedDetailAndBoundsTreeAreRefused)
{
    TileDescription desc = gridTileDescription({});
    std::vector<std::uint8_t> good = writeNavTile(desc);
    AlignedTile view(good);
    // These sections lie behind others whose sizes depend on the counts, so their offsets are
    // taken from the computed layout. The copies below keep every size, so the offsets hold for
    // them too.
    NavTileLayout layout = navTileLayout(*reinterpret_cast<const NavMeshTileHeader*>(view.data()));
    UniqueMesh mesh = emptyMesh();

    std::vector<std::uint8_t> badTriangle = good;
    poke<std::uint16_t>(badTriangle, size_t(layout.detailTriangles), 9); // names a detail vertex that is not there
    EXPECT_EQ(attachBytes(*mesh, badTriangle), kNavFailure | kNavInvalidParameter);

    std::vector<std::uint8_t> badRange = good;
    poke<std::uint16_t>(badRange, size_t(layout.detailRanges) + 10, 500); // triangle count beyond the section
    EXPECT_EQ(attachBytes(*mesh, badRange), kNavFailure | kNavInvalidParameter);

    std::vector<std::uint8_t> badLeaf = good;
    // The first leaf sits after the inner nodes on the leftmost path; find it.
    for (std::int64_t at = layout.boundsNodes; at < layout.offMeshLinks; at += 16)
    {
        // A bounds node takes 16 bytes with its index in the last four. A negative index marks an
        // inner node; zero or more marks a leaf and names its polygon.
        std::int32_t index;
        std::memcpy(&index, badLeaf.data() + at + 12, 4);
        if (index >= 0)
        {
            // Polygon 16 is one past the last. Damaging a single leaf is enough, hence the break.
            poke<std::int32_t>(badLeaf, size_t(at) + 12, 16);
            break;
        }
    }
    EXPECT_EQ(attachBytes(*mesh, badLeaf), kNavFailure | kNavInvalidParameter);
}

TEST(NavTileData, SetEntriesAreCheckedAgainstTheBlock)
{
    std::vector<std::uint8_t> set = gridTileSet({});
    // In a set the tile count is at byte 8 and the size of the first entry at byte 44. The huge
    // values check that the size arithmetic is compared with the block's real length.
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"cut inside an entry", [](auto& b) { b.resize(b.size() - 10); }},
        {"entry size beyond the block", [](auto& b) { poke<std::uint32_t>(b, 44, 0x7FFFFFF0u); }},
        {"tile count beyond the block", [](auto& b) { poke<std::int32_t>(b, 8, 0x10000000); }},
        {"negative tile count", [](auto& b) { poke<std::int32_t>(b, 8, -3); }},
        {"header cut short", [](auto& b) { b.resize(20); }},
    };
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> bytes = set;
        c.damage(bytes);
        // A new mesh for each case, so that none sees what an earlier load left behind.
        UniqueMesh mesh(allocateNavMesh());
        EXPECT_EQ(mesh->loadTileSet(bytes.data(), int(bytes.size())), kNavFailure | kNavInvalidParameter) << c.what;
    }
}

TEST(NavTileData, EmptyEntriesAreSkippedAndEmptySetsLoad)
{
    GridMeshOptions options;
    NavMeshParameters params = gridParameters(options);
    std::vector<std::uint8_t> tile = gridTile({});
    // A reference here has 6 bits for the polygon, 2 for the slot and the generation from bit 8
    // up. The first is generation 1, slot 0 (256), the second generation 1, slot 1 (320). The
    // second entry has no data and the third has reference 0; both are passed over without failing
    // the load.
    std::vector<std::uint8_t> set =
        writeNavTileSet(params, {{(1u << 8) | (0u << 6), tile}, {(1u << 8) | (1u << 6), {}}, {0, tile}});
    UniqueMesh mesh(allocateNavMesh());
    ASSERT_EQ(mesh->loadTileSet(set.data(), int(set.size())), kNavSuccess);
    EXPECT_EQ(mesh->tileCount(), 1);
    EXPECT_EQ(mesh->tileInSlot(1)->header, nullptr);

    std::vector<std::uint8_t> empty = writeNavTileSet(params, {});
    UniqueMesh none(allocateNavMesh());
    EXPECT_EQ(none->loadTileSet(empty.data(), int(empty.size())), kNavSuccess);
    EXPECT_EQ(none->tileCount(), 0);
    // With no entries the load succeeds but makes no slots, whatever the parameters say.
    EXPECT_EQ(none->slotCount(), 0);
}

TEST(NavTileData, ReloadOneTileOfASet)
{
    GridMeshOptions options;
    std::vector<std::uint8_t> set = gridTileSet(options);
    UniqueMesh mesh(makeGridMesh(options));
    // Taken before the reload, while the slot is at generation 1. Reloading raises it to 2, and
    // since references include the generation, those handed out earlier stop being valid.
    NavPolygonRef oldBase = mesh->tileBaseRef(mesh->tileInSlot(2));
    ASSERT_EQ(mesh->reloadTileFromSet(set.data(), int(set.size()), 2), kNavSuccess);
    EXPECT_FALSE(mesh->isRefValid(oldBase));
    EXPECT_EQ(mesh->tileInSlot(2)->generation, 2u);
    EXPECT_EQ(mesh->tileCount(), 4);

    // Beyond the set: the tile in that slot (if any) is detached, then the reload fails.
    EXPECT_EQ(mesh->reloadTileFromSet(set.data(), int(set.size()), 3 + 1), kNavFailure);
    EXPECT_EQ(mesh->reloadTileFromSet(set.data(), int(set.size()), 3), kNavSuccess);
    EXPECT_EQ(mesh->tileCount(), 4);
}

} // namespace Orvex
