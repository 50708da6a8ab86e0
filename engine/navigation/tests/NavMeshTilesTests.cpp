// Tile slots, references and generations.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex
{
using namespace Orvex;
using namespace nav_test;

TEST(NavMeshTiles, SetupBitWidths)
{
    // A reference has 32 bits: slot and polygon bits are taken first and the generation gets the
    // rest. 4096 tiles need 12 and 1024 polygons need 10, leaving 10, which is accepted; 2048
    // polygons leave 9, which is refused. With no slot or polygon bits the generation is capped at
    // 31.
    struct Case
    {
        int maxTiles, maxPolygons;
        NavStatus status;
        int slotBits, polygonBits, generationBits;
    } cases[] = {
        {4096, 1024, kNavSuccess, 12, 10, 10},
        {4096, 2048, kNavFailure | kNavInvalidParameter, 12, 11, 9},
        {1, 64, kNavSuccess, 0, 6, 26},
        {0, 1, kNavSuccess, 0, 0, 31},
    };
    for (const Case& c : cases)
    {
        UniqueMesh mesh(allocateNavMesh());
        EXPECT_EQ(mesh->setup({{0, 0, 0}, 1, 1, c.maxTiles, c.maxPolygons}, 1), c.status) << c.maxTiles;
        // The widths are set even when setup refuses them, so they are checked for every case.
        EXPECT_EQ(mesh->slotBits(), c.slotBits);
        EXPECT_EQ(mesh->polygonBits(), c.polygonBits);
        EXPECT_EQ(mesh->generationBits(), c.generationBits);
        EXPECT_EQ(mesh->changeCounter(), 1u);
    }
}

TEST(NavMeshTiles, MoreSlotsThanReferencesCanNameAreRefused)
{
    // Two tiles give one slot bit: slot 2 would not fit it and its references would name slot 0.
    struct Case
    {
        // The limit is what the slot bits can name, not maxTiles itself: 3 tiles round up to 2
        // bits, so 4 slots fit and 5 do not. One tile gives no slot bits, leaving slot 0 alone.
        int maxTiles, slotCount;
        NavStatus status;
    } cases[] = {
        {2, 3, kNavFailure | kNavInvalidParameter},
        {2, 2, kNavSuccess},
        {3, 4, kNavSuccess},
        {3, 5, kNavFailure | kNavInvalidParameter},
        {1, 2, kNavFailure | kNavInvalidParameter},
        {0, 1, kNavSuccess},
    };
    for (const Case& c : cases)
    {
        UniqueMesh mesh(allocateNavMesh());
        EXPECT_EQ(mesh->setup({{0, 0, 0}, 1, 1, c.maxTiles, 64}, c.slotCount), c.status)
            << c.maxTiles << " tiles, " << c.slotCount << " slots";
    }
}

TEST(NavMeshTiles, ASecondSetupIsRefusedAndKeepsTheFirstTiles)
{
    UniqueMesh mesh(makeGridMesh({}));
    const int slots = mesh->slotCount();
    const NavPolygonRef base = mesh->tileBaseRef(mesh->tileInSlot(0));
    ASSERT_TRUE(mesh->isRefValid(base));
    EXPECT_EQ(mesh->setup({{0, 0, 0}, 1, 1, 4, 64}, 4), kNavFailure | kNavInvalidParameter);
    EXPECT_EQ(mesh->slotCount(), slots);
    // The old reference still resolves, so the refused call left the slot and its generation in
    // place.
    EXPECT_TRUE(mesh->isRefValid(base));
}

TEST(NavMeshTiles, ReferenceZeroIsNeverValid)
{
    UniqueMesh mesh(makeGridMesh({}));
    const dtMeshTile* tile = nullptr;
    const NavMeshPolygon* polygon = nullptr;
    EXPECT_FALSE(mesh->isRefValid(0));
    // Zero gives a bare failure, whereas a non-zero reference that does not resolve also carries
    // kNavInvalidParameter. Detaching treats zero as an invalid parameter as well.
    EXPECT_EQ(mesh->resolveRef(0, &tile, &polygon), kNavFailure);
    EXPECT_EQ(mesh->tileForRef(0), nullptr);
    EXPECT_EQ(mesh->detachTile(0, nullptr, nullptr), kNavFailure | kNavInvalidParameter);
    // Every polygon reference of every tile is non-zero.
    for (int s = 0; s < mesh->slotCount(); ++s)
        EXPECT_NE(mesh->tileBaseRef(mesh->tileInSlot(s)), 0u);
}

TEST(NavMeshTiles, ResolveChecksEveryField)
{
    UniqueMesh mesh(makeGridMesh({}));
    NavPolygonRef base = mesh->tileBaseRef(mesh->tileInSlot(1));
    const dtMeshTile* tile;
    const NavMeshPolygon* polygon;
    ASSERT_EQ(mesh->resolveRef(base | 15, &tile, &polygon), kNavSuccess);
    EXPECT_EQ(tile, mesh->tileInSlot(1));
    EXPECT_EQ(polygon, &tile->polygons[15]);
    EXPECT_EQ(mesh->resolveRef(base | 16, &tile, &polygon), kNavFailure | kNavInvalidParameter); // polygon
    // The arguments are generation, slot and polygon. Slot 1 has never been detached and is still
    // at generation 1, so generation 2 does not match.
    EXPECT_EQ(mesh->resolveRef(mesh->encodeRef(2, 1, 0), &tile, &polygon), kNavFailure | kNavInvalidParameter);
    EXPECT_TRUE(mesh->isRefValid(mesh->encodeRef(1, 3, 0)));
}

TEST(NavMeshTiles, DetachAndAttachBumpsTheGeneration)
{
    GridMeshOptions options;
    UniqueMesh mesh(makeGridMesh(options));
    dtMeshTile* tile = mesh->findTileAt(1, 0, 0);
    NavPolygonRef oldBase = mesh->tileBaseRef(tile);
    NavPolygonRef oldPolygon = oldBase | 5;
    ASSERT_TRUE(mesh->isRefValid(oldPolygon));

    std::uint8_t* data = nullptr;
    // Starts at -1 so that the 0 written by detachTile can be told from an untouched value.
    int size = -1;
    ASSERT_EQ(mesh->detachTile(oldBase, &data, &size), kNavSuccess);
    EXPECT_EQ(data, nullptr); // the mesh owned and freed the copy
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(mesh->isRefValid(oldPolygon));
    EXPECT_EQ(mesh->findTileAt(1, 0, 0), nullptr);
    EXPECT_EQ(mesh->tileCount(), 3);
    // The generation no longer matches once the tile is gone, so detaching twice with one
    // reference is refused.
    EXPECT_EQ(mesh->detachTile(oldBase, nullptr, nullptr), kNavFailure | kNavInvalidParameter);

    GridTileOptions tileOptions;
    tileOptions.tileX = 1;
    std::vector<std::uint8_t> bytes = gridTile(tileOptions);
    NavPolygonRef newBase = 0;
    ASSERT_EQ(mesh->attachTile(ownedTileCopy(bytes), int(bytes.size()), kNavTileOwnsData, 0, &newBase), kNavSuccess);
    // The freed slot is used again, so old and new references differ in the generation alone.
    // Without the step from 1 to 2, oldBase | 5 would silently name polygon 5 of the new tile.
    EXPECT_EQ(mesh->slotOfRef(newBase), mesh->slotOfRef(oldBase));
    EXPECT_EQ(mesh->generationOfRef(newBase), mesh->generationOfRef(oldBase) + 1);
    EXPECT_FALSE(mesh->isRefValid(oldPolygon));
    EXPECT_TRUE(mesh->isRefValid(newBase | 5));
}

TEST(NavMeshTiles, GenerationWrapsToOne)
{
    UniqueMesh mesh(allocateNavMesh());
    // 2^10 tiles and 2^12 polygons leave 10 generation bits.
    ASSERT_EQ(mesh->setup({{0, 0, 0}, 10, 10, 1024, 4096}, 1), kNavSuccess);
    std::vector<std::uint8_t> bytes = gridTile({});
    AlignedTile tile(bytes);
    // Asking for a reference at attach time also sets the generation, so the test starts at 1023,
    // the largest value 10 bits hold, instead of cycling the slot up to it.
    NavPolygonRef wanted = mesh->encodeRef(1023, 0, 0);
    NavPolygonRef base = 0;
    ASSERT_EQ(mesh->attachTile(tile.data(), tile.size(), 0, wanted, &base), kNavSuccess);
    EXPECT_EQ(base, wanted);
    ASSERT_EQ(mesh->detachTile(base, nullptr, nullptr), kNavSuccess);
    // 1023 + 1 does not fit in 10 bits and would wrap to 0. Generation 0 is skipped, since with
    // slot 0 and polygon 0 it would form the reference zero, which is never valid.
    EXPECT_EQ(mesh->tileInSlot(0)->generation, 1u);
}

TEST(NavMeshTiles, AttachFailuresChangeNothing)
{
    UniqueMesh mesh(allocateNavMesh());
    // Two slots although four tiles could be named: the slot count is what runs out at the end of
    // this test.
    ASSERT_EQ(mesh->setup({{0, 0, 0}, 10, 10, 4, 64}, 2), kNavSuccess);
    std::vector<std::uint8_t> bytes = gridTile({});
    AlignedTile first(bytes), second(bytes), third(bytes);
    NavPolygonRef base = 0;
    ASSERT_EQ(mesh->attachTile(first.data(), first.size(), 0, 0, &base), kNavSuccess);
    // Same cell and layer.
    EXPECT_EQ(mesh->attachTile(second.data(), second.size(), 0, 0, nullptr), kNavFailure);
    // A wanted slot that is attached.
    GridTileOptions other;
    // A different cell, so the next failure comes from the occupied slot and not from a clash of
    // cells.
    other.tileX = 1;
    std::vector<std::uint8_t> otherBytes = gridTile(other);
    AlignedTile otherTile(otherBytes);
    // The wanted reference names the slot that holds the first tile; this is reported as out of
    // memory, not as an invalid parameter.
    EXPECT_EQ(mesh->attachTile(otherTile.data(), otherTile.size(), 0, base, nullptr), kNavFailure | kNavOutOfMemory);
    EXPECT_EQ(mesh->tileCount(), 1);
    // A misaligned block.
    std::vector<std::uint8_t> shifted(bytes.size() + 1);
    std::memcpy(shifted.data() + 1, otherBytes.data(), otherBytes.size());
    // The bytes are those of the tile that attaches successfully below, so the odd start address
    // is the reason for the refusal.
    EXPECT_EQ(mesh->attachTile(shifted.data() + 1, int(otherBytes.size()), 0, 0, nullptr),
              kNavFailure | kNavInvalidParameter);
    // A slot is still free for a good one.
    EXPECT_EQ(mesh->attachTile(otherTile.data(), otherTile.size(), 0, 0, nullptr), kNavSuccess);
    // No slot left.
    other.tileX = 2;
    std::vector<std::uint8_t> thirdBytes = gridTile(other);
    AlignedTile extra(thirdBytes);
    // Cell (2,0) is free, but both slots are taken by now.
    EXPECT_EQ(mesh->attachTile(extra.data(), extra.size(), 0, 0, nullptr), kNavFailure | kNavOutOfMemory);
}

TEST(NavMeshTiles, DetachHandsBackCallerData)
{
    UniqueMesh mesh(allocateNavMesh());
    ASSERT_EQ(mesh->setup({{0, 0, 0}, 10, 10, 4, 64}, 4), kNavSuccess);
    std::vector<std::uint8_t> bytes = gridTile({});
    AlignedTile tile(bytes);
    NavPolygonRef base = 0;
    // With flags 0 the block stays the caller's, so it has to live as long as the tile is
    // attached.
    ASSERT_EQ(mesh->attachTile(tile.data(), tile.size(), 0, 0, &base), kNavSuccess);
    std::uint8_t* data = nullptr;
    int size = 0;
    ASSERT_EQ(mesh->detachTile(base, &data, &size), kNavSuccess);
    // The same pointer and size come back for the caller to release; a block owned by the mesh
    // would give nullptr and 0.
    EXPECT_EQ(data, tile.data());
    EXPECT_EQ(size, tile.size());
}

TEST(NavMeshTiles, TileWithoutLinkStorageConnectsNothing)
{
    UniqueMesh mesh(allocateNavMesh());
    ASSERT_EQ(mesh->setup({{0, 0, 0}, 10, 10, 4, 64}, 4), kNavSuccess);
    TileDescription desc = gridTileDescription({});
    // The polygons still name their neighbours, but there is no room to store a link. Attaching
    // succeeds all the same, and the free chain and every polygon's chain are empty.
    desc.linkCapacity = 0;
    std::vector<std::uint8_t> bytes = writeNavTile(desc);
    AlignedTile tile(bytes);
    ASSERT_EQ(mesh->attachTile(tile.data(), tile.size(), 0, 0, nullptr), kNavSuccess);
    const dtMeshTile* attached = mesh->findTileAt(0, 0, 0);
    EXPECT_EQ(attached->linkFreeHead, kNavNoLink);
    for (int i = 0; i < attached->header->polygonCount; ++i)
        EXPECT_EQ(attached->polygons[i].linkHead, kNavNoLink);
}

TEST(NavMeshTiles, CellLookups)
{
    UniqueMesh mesh(makeGridMesh({}));
    dtMeshTile* tiles[4];
    EXPECT_EQ(mesh->collectTilesAt(1, 1, tiles, 4), 1);
    // The third argument is a side, numbered as in boundsSide: 1 is the +x, +z corner.
    EXPECT_EQ(mesh->collectNeighbourTiles(0, 0, 1, tiles, 4), 1); // (+1, +1)
    EXPECT_EQ(tiles[0], mesh->findTileAt(1, 1, 0));
    // Side 5 leads to cell (-1,-1), where the grid has no tile, so the count is 0.
    EXPECT_EQ(mesh->collectNeighbourTiles(0, 0, 5, tiles, 4), 0);
    // The last argument is the layer; cell (0,0) has a tile on layer 0 but none on layer 1.
    EXPECT_EQ(mesh->findTileAt(0, 0, 1), nullptr);
}

} // namespace Orvex
