// Run-time off-mesh links: records and links kept per tile slot beside the
// tile data, created and removed while the game runs. The links of one
// run-time link: record -> start polygon and record -> end polygon (own
// links), start polygon -> record, and end polygon -> record when the link
// is bidirectional.

#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/internal/NavRuntimeLinkStore.h"

#include <cmath>

namespace Orvex
{
// Gives a slot an empty store sized for its tile. If the allocation fails, polygonHeads is null
// and polygonCount 0, a state the other methods check for before using the heads.
void dtNavMesh::resetRuntimeStore(int slot, std::uint32_t polygonCount)
{
    TileRuntimeLinks& store = m_RuntimeLinks[slot];
    navFree(store.polygonHeads);
    // The extra element keeps the request above zero bytes for a tile without polygons.
    store.polygonHeads = static_cast<std::int32_t*>(navAllocate(sizeof(std::int32_t) * (polygonCount + 1)));
    store.polygonCount = store.polygonHeads != nullptr ? polygonCount : 0;
    for (std::uint32_t i = 0; i < store.polygonCount; ++i)
        store.polygonHeads[i] = -1;
    store.links.reset();
    store.records.reset();
    store.recordListHead = -1;
}

// Needs the tile header for the neighbour lookup, so it must run while the slot still has one.
void dtNavMesh::dropRuntimeLinksOfSlot(int slot)
{
    const NavMeshTileHeader* header = m_Slots[slot].header;
    dtMeshTile* neighbours[kNavMaxTilesPerCell];
    for (int side = 0; side < 8; ++side)
    {
        int count = collectNeighbourTiles(header->x, header->y, side, neighbours, kNavMaxTilesPerCell);
        // Seen from a neighbour, links into this tile carry the opposite side. Only back links of
        // bidirectional links whose end lies in another tile are stored with a side.
        for (int i = 0; i < count; ++i)
            unlinkRuntimeLinksBySide(slotIndex(neighbours[i]), navOppositeSide(side));
    }
    TileRuntimeLinks& store = m_RuntimeLinks[slot];
    store.polygonCount = 0;
    navFree(store.polygonHeads);
    store.polygonHeads = nullptr;
    store.recordListHead = -1;
}

// Removes the links with this side from the chains of all polygons in the slot. Links within a
// tile and the records' own links carry kNavNoSide.
void dtNavMesh::unlinkRuntimeLinksBySide(int slot, int side)
{
    TileRuntimeLinks& store = m_RuntimeLinks[slot];
    if (store.polygonHeads == nullptr)
        return;
    for (std::uint32_t p = 0; p < store.polygonCount; ++p)
    {
        // previous points at whatever holds the current index, the head or the next field of the
        // link before, so removing the first link needs no special case. In a chain A, B, C,
        // removing B writes C into A's next.
        std::int32_t* previous = &store.polygonHeads[p];
        while (*previous != -1)
        {
            std::int32_t index = *previous;
            NavMeshPolygonLink& link = store.links.items[index];
            if (link.side == side)
            {
                *previous = std::int32_t(link.next);
                store.links.release(index);
            }
            else
                previous = reinterpret_cast<std::int32_t*>(&link.next);
        }
    }
}

// Removes the links to one target from the chain of a single polygon. A reference without a chain,
// or a chain without such a link, changes nothing, so it can be called for the end polygon of a
// one-way link too.
void dtNavMesh::unlinkRuntimeLinksTo(NavPolygonRef polygonRef, NavPolygonRef target)
{
    const dtMeshTile* tile = tileForRef(polygonRef);
    if (tile == nullptr)
        return;
    TileRuntimeLinks& store = m_RuntimeLinks[slotIndex(tile)];
    std::uint32_t polygon = polygonOfRef(polygonRef);
    if (store.polygonHeads == nullptr || polygon >= store.polygonCount)
        return;
    std::int32_t* previous = &store.polygonHeads[polygon];
    while (*previous != -1)
    {
        std::int32_t index = *previous;
        NavMeshPolygonLink& link = store.links.items[index];
        if (link.target == target)
        {
            *previous = std::int32_t(link.next);
            store.links.release(index);
        }
        else
            previous = reinterpret_cast<std::int32_t*>(&link.next);
    }
}

// Puts the new link at the front of the chain, so chains run from newest to oldest. The end marker
// -1 passes through the unsigned next field and comes back as -1 when cast to a signed value.
void dtNavMesh::pushRuntimeLink(int slot, std::int32_t* head, NavPolygonRef target, std::uint8_t edge,
                                std::uint8_t side)
{
    RecyclingPool<NavMeshPolygonLink>& pool = m_RuntimeLinks[slot].links;
    std::int32_t index = pool.acquire();
    if (pool.capacity > 0)
        m_HasRuntimeLinkPool = true;
    // If the pool is exhausted the chain stays as it was, and the caller is not told.
    if (index == -1)
        return;
    NavMeshPolygonLink& link = pool.items[index];
    link = NavMeshPolygonLink{target, std::uint32_t(*head), edge, side, 0, 0};
    *head = index;
}

// Returns the new reference, or 0 when no link was created. Both ends must lie close to polygons,
// and the end must be in the start tile or in a tile next to it. All checks come before the record
// is stored.
NavPolygonRef dtNavMesh::addRuntimeOffMeshLink(NavVec3 start, NavVec3 end, std::uint32_t userValue, bool bidirectional,
                                               int area)
{
    if (m_TileCount == 0)
        return 0;
    // Rounds down rather than towards zero: with origin 0 and width 32, x = -5 belongs to column
    // -1, not 0. Only layer 0 is searched.
    dtMeshTile* startTile = findTileAt(navFloorToInt((start.x - m_Origin.x) / m_TileWidth),
                                       navFloorToInt((start.z - m_Origin.z) / m_TileDepth), 0);
    if (startTile == nullptr)
        return 0;
    const NavMeshTileHeader* startHeader = startTile->header;
    // kNavNoSide means that the end lies within the bounds of the start tile; otherwise the value
    // names the side on which to look for the end tile.
    std::uint8_t endSide = boundsSide(end, startHeader->boundsMin, startHeader->boundsMax);
    dtMeshTile* endTile = startTile;
    if (endSide != kNavNoSide)
    {
        endTile = nullptr;
        dtMeshTile* neighbours[kNavMaxTilesPerCell];
        int count = collectNeighbourTiles(startHeader->x, startHeader->y, endSide, neighbours, kNavMaxTilesPerCell);
        for (int i = 0; i < count && endTile == nullptr; ++i)
        {
            if (neighbours[i]->header->layer == 0)
                endTile = neighbours[i];
        }
        if (endTile == nullptr)
            return 0;
    }

    float radius = startHeader->walkableRadius;
    float climb = startHeader->walkableClimb;
    NavVec3 extents = {radius, climb, radius};
    NavVec3 snappedStart, snappedEnd;
    NavPolygonRef startPolygon = findNearestPolyInTile(startTile, start, extents, &snappedStart);
    NavPolygonRef endPolygon = findNearestPolyInTile(endTile, end, extents, &snappedEnd);
    if (startPolygon == 0 || endPolygon == 0)
        return 0;
    // The search box reaches further than the radius at its corners. With radius 0.5, an offset of
    // 0.4 in both x and z fits the box, but 0.32 exceeds 0.25 and is refused.
    if (navDistanceSquared2D(start, snappedStart) > radius * radius || std::fabs(start.y - snappedStart.y) > climb)
        return 0;
    if (navDistanceSquared2D(end, snappedEnd) > radius * radius || std::fabs(end.y - snappedEnd.y) > climb)
        return 0;

    int startSlot = slotIndex(startTile);
    TileRuntimeLinks& store = m_RuntimeLinks[startSlot];
    std::int32_t index = store.records.acquire();
    if (index == -1)
        return 0;
    // A record index beyond the polygon field would alias another slot's refs.
    std::int64_t polygonIndex = std::int64_t(startHeader->polygonCount) + index;
    // Records are numbered after the tile's polygons. With 10 polygon bits and 1000 polygons,
    // record 23 becomes 1023 and fits, while record 24 is refused and goes back to the pool.
    if (polygonIndex >= (std::int64_t(1) << m_PolygonBits))
    {
        store.records.release(index);
        return 0;
    }
    RuntimeOffMeshLinkRecord& record = store.records.items[index];
    // Pool entries are reused, so the values of an earlier link are cleared first.
    record = RuntimeOffMeshLinkRecord{};
    record.start = start;
    record.end = end;
    record.radius = radius;
    record.costOverride = kNavNoCostOverride;
    record.bidirectional = bidirectional ? 1 : 0;
    record.endSide = endSide;
    record.userValue = userValue;
    record.linkHead = -1;
    record.snappedStart = snappedStart;
    record.snappedEnd = snappedEnd;
    // The area also selects the flag bit: area 3 gives flag 8. Areas outside 0 to 31 get no flag
    // at all.
    record.flags = (area >= 0 && area < 32) ? (1u << area) : 0u;
    record.area = std::uint8_t(area & 0x3F);
    record.next = store.recordListHead;
    // The list of live records; removeRuntimeOffMeshLink looks a record up here before it releases
    // anything.
    store.recordListHead = index;

    NavPolygonRef ref = tileBaseRef(startTile) | std::uint32_t(polygonIndex);
    // The edge field tells the ends apart: 0 for the start and 1 for the end.
    pushRuntimeLink(startSlot, &store.records.items[index].linkHead, startPolygon, 0, kNavNoSide);
    pushRuntimeLink(startSlot, &store.records.items[index].linkHead, endPolygon, 1, kNavNoSide);
    // The start polygon gets its link whether or not the connection is bidirectional, as this is
    // how a search enters it.
    if (store.polygonHeads != nullptr)
        pushRuntimeLink(startSlot, &store.polygonHeads[polygonOfRef(startPolygon)], ref, 0, kNavNoSide);
    if (bidirectional)
    {
        int endSlot = slotIndex(endTile);
        TileRuntimeLinks& endStore = m_RuntimeLinks[endSlot];
        // Stored from the end tile's point of view, so that unlinkRuntimeLinksBySide finds the
        // link when the start tile is dropped.
        std::uint8_t side = endSide == kNavNoSide ? kNavNoSide : std::uint8_t(navOppositeSide(endSide));
        if (endStore.polygonHeads != nullptr)
            pushRuntimeLink(endSlot, &endStore.polygonHeads[polygonOfRef(endPolygon)], ref, 1, side);
    }
    raiseChangeCounter();
    return ref;
}

// Does nothing for a reference that does not resolve, names an ordinary polygon or belongs to a
// record already removed.
void dtNavMesh::removeRuntimeOffMeshLink(NavPolygonRef ref)
{
    int slot, index;
    if (tileForRef(ref) == nullptr || !splitRuntimeRef(ref, &slot, &index))
        return;
    TileRuntimeLinks& store = m_RuntimeLinks[slot];
    // Only a live record is released: releasing a free one twice would put it
    // on the free chain twice and hand it out to two links.
    std::int32_t* previous = &store.recordListHead;
    while (*previous != -1 && *previous != index)
        previous = &store.records.items[*previous].next;
    if (*previous == -1)
        return;

    // The record's own links name the polygons that may point back at it, so each target is
    // cleaned before the link that names it is released.
    std::int32_t linkIndex = store.records.items[index].linkHead;
    while (linkIndex != -1)
    {
        NavMeshPolygonLink& link = store.links.items[linkIndex];
        // Read before the release, after which the entry belongs to the pool again.
        std::int32_t next = std::int32_t(link.next);
        unlinkRuntimeLinksTo(link.target, ref);
        store.links.release(linkIndex);
        linkIndex = next;
    }
    RuntimeOffMeshLinkRecord& record = store.records.items[index];
    // An old reference to this entry then finds an empty chain in firstRuntimeLinkInSlot.
    record.linkHead = -1;
    *previous = record.next;
    store.records.release(index);
    raiseChangeCounter();
}

// Splits a reference into slot and record index: with 100 polygons in the tile, polygon field 103
// is record 3. The index has no upper check, so callers compare it with the pool capacity or
// search the live list. The outputs are written only on success.
bool dtNavMesh::splitRuntimeRef(NavPolygonRef ref, int* outSlot, int* outIndex) const
{
    std::uint32_t slot = slotOfRef(ref);
    if (slot >= std::uint32_t(m_SlotCount))
        return false;
    const dtMeshTile* tile = &m_Slots[slot];
    if (tile->header == nullptr)
        return false;
    std::uint32_t polygon = polygonOfRef(ref);
    std::uint32_t polygonCount = std::uint32_t(tile->header->polygonCount);
    if (polygon < polygonCount)
        return false;
    *outSlot = int(slot);
    *outIndex = int(polygon - polygonCount);
    return true;
}

const RuntimeOffMeshLinkRecord* dtNavMesh::runtimeOffMeshLinkFor(NavPolygonRef ref) const
{
    int slot, index;
    if (!splitRuntimeRef(ref, &slot, &index))
        return nullptr;
    const TileRuntimeLinks& store = m_RuntimeLinks[slot];
    // Checks only that the entry exists in the pool. A non-null result does not show that the
    // record is still in use.
    if (std::uint32_t(index) >= store.records.capacity)
        return nullptr;
    return &store.records.items[index];
}

RuntimeOffMeshLinkRecord* dtNavMesh::runtimeOffMeshLinkFor(NavPolygonRef ref)
{
    // Dropping const is allowed because this overload is called on a mesh that is not const.
    return const_cast<RuntimeOffMeshLinkRecord*>(static_cast<const dtNavMesh*>(this)->runtimeOffMeshLinkFor(ref));
}

// Accepts both kinds of reference: a polygon's chain starts in polygonHeads, a record's chain in
// the record itself. Null means that there are no links.
const NavMeshPolygonLink* dtNavMesh::firstRuntimeLinkInSlot(const dtMeshTile* tile, NavPolygonRef ref) const
{
    if (m_RuntimeLinks == nullptr || tile == nullptr || tile->header == nullptr)
        return nullptr;
    const TileRuntimeLinks& store = m_RuntimeLinks[slotIndex(tile)];
    // A slot that never had a run-time link has no link a head could name:
    // a path search asks at every polygon it expands.
    if (store.links.capacity == 0)
        return nullptr;
    std::uint32_t polygon = polygonOfRef(ref);
    std::uint32_t polygonCount = std::uint32_t(tile->header->polygonCount);
    std::int32_t head = -1;
    if (polygon < polygonCount)
    {
        if (store.polygonHeads == nullptr || polygon >= store.polygonCount)
            return nullptr;
        head = store.polygonHeads[polygon];
    }
    else
    {
        std::uint32_t index = polygon - polygonCount;
        if (index >= store.records.capacity)
            return nullptr;
        head = store.records.items[index].linkHead;
    }
    // Catches the empty marker -1 as well as an index beyond the pool.
    if (head < 0 || std::uint32_t(head) >= store.links.capacity)
        return nullptr;
    return &store.links.items[head];
}

// link->next is an index into the pool of one slot, so tile must be the same tile the link was
// obtained from.
const NavMeshPolygonLink* dtNavMesh::nextRuntimeLink(const dtMeshTile* tile, const NavMeshPolygonLink* link) const
{
    const TileRuntimeLinks& store = m_RuntimeLinks[slotIndex(tile)];
    auto next = std::int32_t(link->next);
    if (next < 0 || std::uint32_t(next) >= store.links.capacity)
        return nullptr;
    return &store.links.items[next];
}

// Answers whether fromRef has a link to the run-time link ref. For a one-way link the end polygon
// has none, so the result there is false.
bool dtNavMesh::runtimeLinkReachableFrom(NavPolygonRef fromRef, NavPolygonRef ref) const
{
    int slot, index;
    // Nothing to check when ref is not a run-time link or fromRef is itself one, so both count as
    // reachable. The second call overwrites slot and index, which are not used afterwards.
    if (!splitRuntimeRef(ref, &slot, &index) || splitRuntimeRef(fromRef, &slot, &index))
        return true;
    const dtMeshTile* tile = tileForRef(fromRef);
    if (tile == nullptr)
        return false;
    for (const NavMeshPolygonLink* link = firstRuntimeLink(tile, fromRef); link != nullptr;
         link = nextRuntimeLink(tile, link))
    {
        if (link->target == ref)
            return true;
    }
    return false;
}

// Empties every slot but keeps the head arrays allocated, so links can be added again without
// resetRuntimeStore.
void dtNavMesh::clearRuntimeLinks()
{
    for (int i = 0; i < m_SlotCount; ++i)
    {
        TileRuntimeLinks& store = m_RuntimeLinks[i];
        store.links.reset();
        store.records.reset();
        store.recordListHead = -1;
        if (store.polygonHeads != nullptr)
        {
            // The heads must be cleared along with the pools, or they would name entries that are
            // later handed out to other links.
            for (std::uint32_t p = 0; p < store.polygonCount; ++p)
                store.polygonHeads[p] = -1;
        }
    }
}

} // namespace Orvex
