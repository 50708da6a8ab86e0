/*
 * Keeps the tiles of a navigation mesh in a fixed slot array and moves each slot between two
 * chains, the free list and a hash bucket for its grid cell, both threaded through the same next
 * pointer. Setup has to succeed before tiles can be attached. Attaching validates the data, claims
 * a slot, points the tile into the caller's buffer and then links it with the tiles in its own and
 * the eight surrounding cells. Detaching undoes this in an order that keeps the header readable
 * until the last neighbour is unlinked. References pack generation, slot and polygon into one
 * integer, and the generation changes when a slot is released, which makes old references fail to
 * resolve.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/internal/NavMemory.h"
#include "engine/navigation/internal/NavRuntimeLinkStore.h"
#include "engine/navigation/internal/NavTileValidation.h"

#include <cstring>
#include <new>

namespace Orvex
{
namespace
{
// Smears the highest set bit of v - 1 downwards and adds one: 5 becomes 4, then 7, then 8, while
// an exact power stays as it is. Zero wraps around and comes back as 0, which setup has to handle
// for the lookup size.
std::uint32_t nextPowerOfTwo(std::uint32_t v)
{
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

// Returns 0 for both 0 and 1, so a limit of 0 or 1 gets a field of no bits in setup.
int log2Floor(std::uint32_t v)
{
    int bits = 0;
    while (v > 1)
    {
        v >>= 1;
        ++bits;
    }
    return bits;
}

// Grid coordinates come from tile data and may sit at the int limits; the
// neighbour cell wraps instead of overflowing.
int wrappingAdd(int a, int b)
{
    return int(std::uint32_t(a) + std::uint32_t(b));
}

// No bounds check happens here; attachTile runs validateTileData before it uses any offset.
template <class T>
T* sectionAt(std::uint8_t* data, std::int64_t offset)
{
    return reinterpret_cast<T*>(data + offset);
}
} // namespace

// Sides run in steps of 45 degrees from +x towards +z, so navOppositeSide can add 4 modulo 8. The
// order must stay in step with the side numbers boundsSide returns.
void navSideOffset(int side, int* dx, int* dy)
{
    static const int kOffsets[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    if (side < 0 || side > 7)
    {
        *dx = 0;
        *dy = 0;
        return;
    }
    *dx = kOffsets[side][0];
    *dy = kOffsets[side][1];
}

// The null tables mark a mesh that is not set up: setup, findTileAt, collectTilesAt and attachTile
// test for them.
dtNavMesh::dtNavMesh()
    : m_RuntimeLinks(nullptr), m_HasRuntimeLinkPool(false), m_Origin{0, 0, 0}, m_TileWidth(0), m_TileDepth(0),
      m_SlotCount(0), m_LookupSize(0), m_LookupMask(0), m_TileCount(0), m_Lookup(nullptr), m_FreeSlots(nullptr),
      m_Slots(nullptr), m_GenerationBits(0), m_SlotBits(0), m_PolygonBits(0), m_SlotMask(0), m_PolygonMask(0),
      m_GenerationMask(0), m_GenerationShift(0), m_ChangeCounter(1)
{
}

// The object is built in memory from navAllocate, so destroyNavMesh has to run the destructor by
// hand and release it with navFree; plain delete would not match.
dtNavMesh* allocateNavMesh()
{
    void* memory = navAllocate(sizeof(dtNavMesh));
    if (memory == nullptr)
        return nullptr;
    return new (memory) dtNavMesh();
}

// Also cleans up after a setup that stopped half-way: the run-time stores and the slots are tested
// separately, and setup initialises each array right after allocating it, so these loops never
// read raw memory. Tile data without the ownership flag is left to whoever supplied it.
void destroyNavMesh(dtNavMesh* mesh)
{
    if (mesh == nullptr)
        return;
    if (mesh->m_RuntimeLinks != nullptr)
    {
        for (int i = 0; i < mesh->m_SlotCount; ++i)
        {
            TileRuntimeLinks& store = mesh->m_RuntimeLinks[i];
            navFree(store.polygonHeads);
            store.links.destroy();
            store.records.destroy();
        }
        navFree(mesh->m_RuntimeLinks);
    }
    if (mesh->m_Slots != nullptr)
    {
        for (int i = 0; i < mesh->m_SlotCount; ++i)
        {
            dtMeshTile& tile = mesh->m_Slots[i];
            if (tile.header != nullptr && (tile.tileFlags & kNavTileOwnsData) != 0)
                navFree(tile.data);
        }
    }
    navFree(mesh->m_Lookup);
    navFree(mesh->m_Slots);
    mesh->~dtNavMesh();
    navFree(mesh);
}

NavStatus dtNavMesh::setup(const NavMeshParameters& params, int slotCount)
{
    // A second setup would orphan the tiles and tables of the first.
    if (m_Slots != nullptr || m_RuntimeLinks != nullptr || slotCount < 0 || params.maxTiles < 0 ||
        params.maxPolygons < 0)
        return kNavFailure | kNavInvalidParameter;

    m_Origin = params.origin;
    m_TileWidth = params.tileWidth;
    m_TileDepth = params.tileDepth;
    m_SlotCount = slotCount;
    // Aims at about four slots per bucket: 100 slots give 25, rounded up to 32 buckets and mask
    // 31. Fewer than four slots give 0, which the clamp turns into a single bucket.
    m_LookupSize = int(nextPowerOfTwo(std::uint32_t(slotCount / 4)));
    if (m_LookupSize < 1)
        m_LookupSize = 1;
    m_LookupMask = m_LookupSize - 1;

    // At least one element is allocated even for zero slots, so m_Slots is non-null after a
    // successful setup and can serve as the set-up marker.
    std::size_t slotAllocation = std::size_t(slotCount > 0 ? slotCount : 1);
    m_RuntimeLinks = static_cast<TileRuntimeLinks*>(navAllocate(sizeof(TileRuntimeLinks) * slotAllocation));
    if (m_RuntimeLinks == nullptr)
        return kNavFailure | kNavOutOfMemory;
    for (int i = 0; i < slotCount; ++i)
        new (&m_RuntimeLinks[i]) TileRuntimeLinks{0, nullptr, {}, {}, -1};

    m_Slots = static_cast<dtMeshTile*>(navAllocate(sizeof(dtMeshTile) * slotAllocation));
    if (m_Slots == nullptr)
        return kNavFailure | kNavOutOfMemory;
    std::memset(static_cast<void*>(m_Slots), 0, sizeof(dtMeshTile) * slotAllocation);
    m_Lookup = static_cast<dtMeshTile**>(navAllocate(sizeof(dtMeshTile*) * std::size_t(m_LookupSize)));
    if (m_Lookup == nullptr)
        return kNavFailure | kNavOutOfMemory;
    std::memset(m_Lookup, 0, sizeof(dtMeshTile*) * std::size_t(m_LookupSize));

    // Pushing from the last slot down leaves slot 0 at the head, so tiles attached to a fresh mesh
    // fill the slots in ascending order.
    m_FreeSlots = nullptr;
    for (int i = slotCount - 1; i >= 0; --i)
    {
        m_Slots[i].generation = 1;
        m_Slots[i].next = m_FreeSlots;
        m_FreeSlots = &m_Slots[i];
    }

    // The three fields share 32 bits. With maxTiles 100 and maxPolygons 1000 the slot takes 7 bits
    // and the polygon 10, leaving 15 for the generation. Fewer than 10 generation bits are
    // refused, so slot and polygon together may use at most 22.
    int slotBits = log2Floor(nextPowerOfTwo(std::uint32_t(params.maxTiles)));
    int polygonBits = log2Floor(nextPowerOfTwo(std::uint32_t(params.maxPolygons)));
    int generationBits = 32 - slotBits - polygonBits;
    setReferenceBits(slotBits, polygonBits, generationBits < 31 ? generationBits : 31);
    if (m_GenerationBits < 10)
        return kNavFailure | kNavInvalidParameter;
    // Slots the slot field cannot name would hand out aliased references.
    if (std::int64_t(slotCount) > (std::int64_t(1) << m_SlotBits))
        return kNavFailure | kNavInvalidParameter;
    return kNavSuccess;
}

// The polygon sits in the lowest bits, the slot above it and the generation on top. With 7 slot
// and 10 polygon bits, generation 1, slot 3, polygon 5 encodes as 131072 + 3072 + 5 = 134149.
void dtNavMesh::setReferenceBits(int slotBits, int polygonBits, int generationBits)
{
    m_SlotBits = slotBits;
    m_PolygonBits = polygonBits;
    m_GenerationBits = generationBits;
    m_SlotMask = (1u << slotBits) - 1u;
    m_PolygonMask = (1u << polygonBits) - 1u;
    // Too few generation bits fail the set-up; the mask must not shift by them.
    m_GenerationMask = generationBits >= 32 ? ~0u : (generationBits > 0 ? (1u << generationBits) - 1u : 0u);
    m_GenerationShift = std::uint32_t(slotBits + polygonBits);
}

// Unsigned arithmetic lets negative coordinates wrap cleanly. Different cells can share a bucket,
// so callers compare the coordinates of each tile in the chain.
int dtNavMesh::cellHash(int x, int y) const
{
    std::uint32_t h = std::uint32_t(x) * 0x8DA6B343u + std::uint32_t(y) * 0xD8163841u;
    return int(h & std::uint32_t(m_LookupMask));
}

NavPolygonRef dtNavMesh::tileBaseRef(const dtMeshTile* tile) const
{
    if (tile == nullptr)
        return 0;
    return encodeRef(tile->generation, std::uint32_t(slotIndex(tile)), 0);
}

dtMeshTile* dtNavMesh::findTileAt(int x, int y, int layer) const
{
    if (m_Lookup == nullptr)
        return nullptr;
    for (dtMeshTile* tile = m_Lookup[cellHash(x, y)]; tile != nullptr; tile = tile->next)
    {
        const NavMeshTileHeader* h = tile->header;
        if (h != nullptr && h->x == x && h->y == y && h->layer == layer)
            return tile;
    }
    return nullptr;
}

// Tiles of one cell differ in layer, and the most recently attached comes first. A result equal to
// max can mean that further tiles were left out.
int dtNavMesh::collectTilesAt(int x, int y, dtMeshTile** out, int max) const
{
    if (m_Lookup == nullptr)
        return 0;
    int count = 0;
    for (dtMeshTile* tile = m_Lookup[cellHash(x, y)]; tile != nullptr; tile = tile->next)
    {
        const NavMeshTileHeader* h = tile->header;
        if (h != nullptr && h->x == x && h->y == y)
        {
            if (count >= max)
                break;
            out[count++] = tile;
        }
    }
    return count;
}

int dtNavMesh::collectNeighbourTiles(int x, int y, int side, dtMeshTile** out, int max) const
{
    int dx, dy;
    navSideOffset(side, &dx, &dy);
    return collectTilesAt(wrappingAdd(x, dx), wrappingAdd(y, dy), out, max);
}

// Shares the const lookup; both outputs stay untouched on failure.
NavStatus dtNavMesh::resolveRef(NavPolygonRef ref, dtMeshTile** outTile, NavMeshPolygon** outPolygon)
{
    const dtMeshTile* tile = nullptr;
    const NavMeshPolygon* polygon = nullptr;
    NavStatus status = static_cast<const dtNavMesh*>(this)->resolveRef(ref, &tile, &polygon);
    if (navFailed(status))
        return status;
    *outTile = const_cast<dtMeshTile*>(tile);
    *outPolygon = const_cast<NavMeshPolygon*>(polygon);
    return status;
}

// Checks neither generation nor range, so ref must come from a lookup that succeeded while the
// same tile was attached.
void dtNavMesh::resolveRefUnchecked(NavPolygonRef ref, const dtMeshTile** outTile,
                                    const NavMeshPolygon** outPolygon) const
{
    const dtMeshTile* tile = &m_Slots[slotOfRef(ref)];
    *outTile = tile;
    *outPolygon = &tile->polygons[polygonOfRef(ref)];
}

// Off-mesh polygons follow one another from offMeshBase: with a base of 40, link 2 is polygon 42.
// The slot must hold a tile, since its header is read; tileOffMeshLinkIndex does the reverse
// mapping.
NavPolygonRef dtNavMesh::offMeshPolygonRef(int slot, int index) const
{
    const dtMeshTile* tile = &m_Slots[slot];
    return tileBaseRef(tile) | std::uint32_t(tile->header->offMeshBase + index);
}

int dtNavMesh::tileOffMeshLinkIndex(NavPolygonRef ref) const
{
    const dtMeshTile* tile;
    const NavMeshPolygon* polygon;
    if (navFailed(resolveRef(ref, &tile, &polygon)) || polygon->type() != kNavPolygonOffMesh)
        return -1;
    int index = int(polygonOfRef(ref)) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshLinkCount)
        return -1;
    return index;
}

// Every failure returns before the mesh is changed and without freeing data, so the buffer then
// still belongs to the caller. On success the tile points into that buffer and writes to it, so it
// must stay in place until the tile is detached.
NavStatus dtNavMesh::attachTile(std::uint8_t* data, int dataSize, int tileFlags, NavPolygonRef wantedRef,
                                NavPolygonRef* outRef)
{
    NavStatus valid = validateTileData(data, dataSize, std::int64_t(1) << m_PolygonBits);
    if (navFailed(valid))
        return valid;
    if (m_Slots == nullptr)
        return kNavFailure | kNavInvalidParameter;
    auto* header = reinterpret_cast<NavMeshTileHeader*>(data);
    if (findTileAt(header->x, header->y, header->layer) != nullptr)
        return kNavFailure;

    dtMeshTile* tile = nullptr;
    // A wanted reference asks for a particular slot and generation, so that references encoded
    // with them resolve again; its polygon bits are ignored. The slot may sit anywhere in the free
    // list, hence the walk to unhook it.
    if (wantedRef != 0)
    {
        std::uint32_t slot = slotOfRef(wantedRef);
        if (slot >= std::uint32_t(m_SlotCount) || m_Slots[slot].header != nullptr)
            return kNavFailure | kNavOutOfMemory;
        tile = &m_Slots[slot];
        dtMeshTile** link = &m_FreeSlots;
        while (*link != nullptr && *link != tile)
            link = &(*link)->next;
        if (*link == nullptr)
            return kNavFailure | kNavOutOfMemory;
        *link = tile->next;
        // Generation 0 would make the tile's polygon 0 reference 0.
        std::uint32_t generation = generationOfRef(wantedRef);
        tile->generation = generation != 0 ? generation : 1;
    }
    else
    {
        if (m_FreeSlots == nullptr)
            return kNavFailure | kNavOutOfMemory;
        tile = m_FreeSlots;
        m_FreeSlots = tile->next;
    }

    // From here next belongs to the hash chain; its free-list value was read above and is no
    // longer needed.
    int hash = cellHash(header->x, header->y);
    tile->next = m_Lookup[hash];
    m_Lookup[hash] = tile;

    NavTileLayout layout = navTileLayout(*header);
    tile->header = header;
    tile->vertices = sectionAt<NavVec3>(data, layout.vertices);
    tile->polygons = sectionAt<NavMeshPolygon>(data, layout.polygons);
    tile->links = sectionAt<NavMeshPolygonLink>(data, layout.links);
    tile->detailRanges = sectionAt<NavMeshDetailRange>(data, layout.detailRanges);
    tile->detailVertices = sectionAt<NavVec3>(data, layout.detailVertices);
    tile->detailTriangles = sectionAt<NavMeshDetailTriangle>(data, layout.detailTriangles);
    tile->boundsTree = header->boundsNodeCount > 0 ? sectionAt<NavMeshBoundsNode>(data, layout.boundsNodes) : nullptr;
    tile->offMeshLinks = sectionAt<NavMeshOffMeshLinkRecord>(data, layout.offMeshLinks);

    // Chains all link entries as free, overwriting whatever next values the data carried: a
    // capacity of 3 gives 0, 1, 2, end. This must precede linkAttachedTile, since it would wipe
    // the chains linking builds.
    int capacity = header->linkCapacity;
    for (int i = 0; i < capacity; ++i)
        tile->links[i].next = i + 1 < capacity ? std::uint32_t(i + 1) : kNavNoLink;
    tile->linkFreeHead = capacity > 0 ? 0 : kNavNoLink;

    tile->data = data;
    tile->dataSize = dataSize;
    tile->tileFlags = tileFlags;

    linkAttachedTile(tile);
    if (outRef != nullptr)
        *outRef = tileBaseRef(tile);
    resetRuntimeStore(slotIndex(tile), std::uint32_t(header->polygonCount));
    m_TileCount++;
    return kNavSuccess;
}

// Links are directed, so each pair of tiles is processed both ways, and the neighbour sees the
// shared border from the opposite side: 0 for this tile is 4 for the other. Side -1 stands for
// tiles in the same cell. The tile is already hashed, so its own cell's list includes it and the
// loop skips it.
void dtNavMesh::linkAttachedTile(dtMeshTile* tile)
{
    linkOwnPolygons(tile);
    linkOwnOffMeshLinks(tile);

    const NavMeshTileHeader* header = tile->header;
    dtMeshTile* neighbours[kNavMaxTilesPerCell];
    int count = collectTilesAt(header->x, header->y, neighbours, kNavMaxTilesPerCell);
    for (int i = 0; i < count; ++i)
    {
        if (neighbours[i] == tile)
            continue;
        linkAcrossBorder(tile, neighbours[i], -1);
        linkAcrossBorder(neighbours[i], tile, -1);
        linkOffMeshAcrossBorder(tile, neighbours[i], -1);
        linkOffMeshAcrossBorder(neighbours[i], tile, -1);
    }
    for (int side = 0; side < 8; ++side)
    {
        count = collectNeighbourTiles(header->x, header->y, side, neighbours, kNavMaxTilesPerCell);
        for (int i = 0; i < count; ++i)
        {
            linkAcrossBorder(tile, neighbours[i], side);
            linkAcrossBorder(neighbours[i], tile, navOppositeSide(side));
            linkOffMeshAcrossBorder(tile, neighbours[i], side);
            linkOffMeshAcrossBorder(neighbours[i], tile, navOppositeSide(side));
        }
    }
}

// Visits the same cells as linkAttachedTile but only cleans the neighbours, because the tile's own
// links lie in its data and go with it. It reads the tile's header, so it must run before that
// data is freed.
void dtNavMesh::unlinkDetachedTile(dtMeshTile* tile)
{
    const NavMeshTileHeader* header = tile->header;
    dtMeshTile* neighbours[kNavMaxTilesPerCell];
    int count = collectTilesAt(header->x, header->y, neighbours, kNavMaxTilesPerCell);
    for (int i = 0; i < count; ++i)
    {
        if (neighbours[i] != tile)
            unlinkFromTile(neighbours[i], tile);
    }
    for (int side = 0; side < 8; ++side)
    {
        count = collectNeighbourTiles(header->x, header->y, side, neighbours, kNavMaxTilesPerCell);
        for (int i = 0; i < count; ++i)
            unlinkFromTile(neighbours[i], tile);
    }
}

NavStatus dtNavMesh::detachTile(NavPolygonRef ref, std::uint8_t** outData, int* outDataSize)
{
    if (ref == 0)
        return kNavFailure | kNavInvalidParameter;
    std::uint32_t slot = slotOfRef(ref);
    if (slot >= std::uint32_t(m_SlotCount))
        return kNavFailure | kNavInvalidParameter;
    dtMeshTile* tile = &m_Slots[slot];
    // A reference from before an earlier detach fails the generation test, so it cannot remove a
    // tile that has since taken the slot.
    if (tile->generation != generationOfRef(ref) || tile->header == nullptr)
        return kNavFailure | kNavInvalidParameter;

    dropRuntimeLinksOfSlot(int(slot));

    // The bucket is derived from the header, which lies inside the tile data, so this too has to
    // come before the data is released.
    int hash = cellHash(tile->header->x, tile->header->y);
    dtMeshTile** link = &m_Lookup[hash];
    while (*link != nullptr && *link != tile)
        link = &(*link)->next;
    if (*link != nullptr)
        *link = tile->next;

    unlinkDetachedTile(tile);

    // Owned data is freed and the outputs are cleared; otherwise the buffer goes back to the
    // caller through them.
    if ((tile->tileFlags & kNavTileOwnsData) != 0)
    {
        navFree(tile->data);
        if (outData != nullptr)
            *outData = nullptr;
        if (outDataSize != nullptr)
            *outDataSize = 0;
    }
    else
    {
        if (outData != nullptr)
            *outData = tile->data;
        if (outDataSize != nullptr)
            *outDataSize = tile->dataSize;
    }

    // The next generation is computed before the slot is wiped. With 15 bits, 32767 + 1 masks to 0
    // and is replaced by 1, keeping 0 out of use as in attachTile.
    std::uint32_t generation = (tile->generation + 1) & generationMask();
    *tile = dtMeshTile{};
    tile->generation = generation != 0 ? generation : 1;
    tile->linkFreeHead = kNavNoLink;
    // The released slot goes to the head of the free list, so the next attach without a wanted
    // reference reuses it under the new generation.
    tile->next = m_FreeSlots;
    m_FreeSlots = tile;
    m_TileCount--;
    return kNavSuccess;
}

} // namespace Orvex
