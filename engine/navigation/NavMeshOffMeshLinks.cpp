// Control of tile off-mesh links (on/off, cost, user value) and the end
// points an agent travels between when it takes an off-mesh link of either
// kind. Every change of link state raises the mesh's change counter.

#include "engine/navigation/NavMesh.h"

#include "engine/navigation/internal/NavRuntimeLinkStore.h"

namespace Orvex
{
void dtNavMesh::raiseChangeCounter()
{
    m_ChangeCounter++;
    // Wrapping lands on 0 and is moved on to 1, so the counter is never 0 after a raise.
    if (m_ChangeCounter == 0)
        m_ChangeCounter = 1;
}

// Finds the stored record behind a tile off-mesh polygon. Both out pointers are written only on
// success, so a caller must test the result before reading them.
bool dtNavMesh::tileOffMeshLinkFor(NavPolygonRef ref, const NavMeshOffMeshLinkRecord** outRecord,
                                   const NavMeshPolygon** outPolygon) const
{
    const dtMeshTile* tile;
    const NavMeshPolygon* polygon;
    if (navFailed(resolveRef(ref, &tile, &polygon)) || polygon->type() != kNavPolygonOffMesh)
        return false;
    // Records run parallel to the off-mesh polygons, which are numbered from offMeshBase on. With
    // a base of 40, polygon 42 owns record 2. The range check keeps a polygon outside that run
    // from indexing past the table.
    int index = int(polygonOfRef(ref)) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshLinkCount)
        return false;
    *outRecord = &tile->offMeshLinks[index];
    *outPolygon = polygon;
    return true;
}

// Shares the lookup of the const overload and then casts const away, which is sound because this
// overload can only be called on a non-const mesh.
bool dtNavMesh::tileOffMeshLinkFor(NavPolygonRef ref, NavMeshOffMeshLinkRecord** outRecord, NavMeshPolygon** outPolygon)
{
    const NavMeshOffMeshLinkRecord* record;
    const NavMeshPolygon* polygon;
    if (!static_cast<const dtNavMesh*>(this)->tileOffMeshLinkFor(ref, &record, &polygon))
        return false;
    *outRecord = const_cast<NavMeshOffMeshLinkRecord*>(record);
    *outPolygon = const_cast<NavMeshPolygon*>(polygon);
    return true;
}

// Writes tile links only, while offMeshLinkUserValue reads both kinds of link.
NavStatus dtNavMesh::setOffMeshLinkUserValue(NavPolygonRef ref, std::uint32_t value)
{
    NavMeshOffMeshLinkRecord* record;
    NavMeshPolygon* polygon;
    if (!tileOffMeshLinkFor(ref, &record, &polygon))
        return kNavFailure;
    record->userValue = value;
    return kNavSuccess;
}

NavStatus dtNavMesh::setOffMeshLinkActive(NavPolygonRef ref, int active)
{
    NavMeshOffMeshLinkRecord* record;
    NavMeshPolygon* polygon;
    if (!tileOffMeshLinkFor(ref, &record, &polygon))
        return kNavFailure;
    std::uint8_t area = polygon->area();
    // A polygon passes a filter when its flags share a bit with the include mask, so an active
    // link gets the single bit of its area: area 5 gives 32. Zero flags pass no mask, which is how
    // a link is closed. Only the value 1 opens it. An area of 32 or more has no bit, and shifting
    // by it would be undefined.
    polygon->flags = (active == 1 && area < 32) ? (1u << area) : 0u;
    raiseChangeCounter();
    return kNavSuccess;
}

NavStatus dtNavMesh::setOffMeshLinkCostOverride(NavPolygonRef ref, float cost)
{
    // A negative cost removes the override, and the link is priced by its area again. Zero is a
    // real override.
    float stored = cost >= 0.0f ? cost : kNavNoCostOverride;
    if (RuntimeOffMeshLinkRecord* runtime = runtimeOffMeshLinkFor(ref))
        runtime->costOverride = stored;
    else
    {
        NavMeshOffMeshLinkRecord* record;
        NavMeshPolygon* polygon;
        if (!tileOffMeshLinkFor(ref, &record, &polygon))
            return kNavFailure;
        record->costOverride = stored;
    }
    // Reached for both kinds of link, but not after a failed lookup, which changed nothing.
    raiseChangeCounter();
    return kNavSuccess;
}

NavStatus dtNavMesh::offMeshLinkUserValue(NavPolygonRef ref, std::uint32_t* outValue) const
{
    if (const RuntimeOffMeshLinkRecord* runtime = runtimeOffMeshLinkFor(ref))
    {
        *outValue = runtime->userValue;
        return kNavSuccess;
    }
    const NavMeshOffMeshLinkRecord* record;
    const NavMeshPolygon* polygon;
    if (!tileOffMeshLinkFor(ref, &record, &polygon))
        return kNavFailure;
    *outValue = record->userValue;
    return kNavSuccess;
}

NavStatus dtNavMesh::offMeshLinkEndpoints(NavPolygonRef fromRef, NavPolygonRef ref, NavVec3* outStart,
                                          NavVec3* outEnd) const
{
    if (const RuntimeOffMeshLinkRecord* runtime = runtimeOffMeshLinkFor(ref))
    {
        // A run-time link with no entry in the link list is joined to no polygon, so there is no
        // side to enter it from. passesFilter turns it down by the same test.
        if (runtime->linkHead == -1)
            return kNavFailure;
        const dtMeshTile* tile = &m_Slots[slotOfRef(ref)];
        for (const NavMeshPolygonLink* link = firstRuntimeLink(tile, ref); link != nullptr;
             link = nextRuntimeLink(tile, link))
        {
            if (link->target != fromRef)
                continue;
            // Edge 0 joins the start of the link to the mesh. An agent coming from the polygon on
            // that edge travels start to end, and one coming from another edge travels end to
            // start. A fromRef that the link does not touch fails below.
            bool forward = link->edge == 0;
            *outStart = forward ? runtime->snappedStart : runtime->snappedEnd;
            *outEnd = forward ? runtime->snappedEnd : runtime->snappedStart;
            return kNavSuccess;
        }
        return kNavFailure;
    }

    const dtMeshTile* tile;
    const NavMeshPolygon* polygon;
    if (navFailed(resolveRef(ref, &tile, &polygon)) || polygon->type() != kNavPolygonOffMesh)
        return kNavFailure;
    // A tile link finds its direction from the start side alone: the first link on edge 0 names
    // the polygon at vertex 0.
    const NavMeshPolygonLink* startLink = nullptr;
    for (std::uint32_t i = polygon->linkHead; i != kNavNoLink; i = tile->links[i].next)
    {
        if (tile->links[i].edge == 0)
        {
            startLink = &tile->links[i];
            break;
        }
    }
    NavVec3 v0 = tile->vertices[polygon->vertices[0]];
    NavVec3 v1 = tile->vertices[polygon->vertices[1]];
    // Any fromRef other than the start polygon counts as coming from the far end, so the caller
    // must pass a real neighbour of the link. If nothing is joined at the start, the stored order
    // is kept.
    bool reversed = startLink != nullptr && startLink->target != fromRef;
    *outStart = reversed ? v1 : v0;
    *outEnd = reversed ? v0 : v1;
    return kNavSuccess;
}

} // namespace Orvex
