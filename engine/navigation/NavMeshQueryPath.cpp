// Path search: A* over the polygon links (tile links, tile off-mesh links and
// run-time off-mesh links), sliced over as many calls as the caller wants,
// ending in the polygon path to the goal or to the polygon that came closest.

#include "engine/navigation/NavMeshQuery.h"

#include "engine/navigation/internal/NavNodePool.h"
#include "engine/navigation/internal/NavPolygonPoints.h"

namespace Orvex
{
namespace
{
// Scales straight-line estimates to just below the real distance, 100 units counting as 99.9, so
// rounding does not push an estimate above the distance it stands for.
const float kHeuristicScale = 0.999f;
}

// Status 0 means that no search exists, and the two end methods answer it with failure. The node
// pool and open heap are left as they are; beginPathSearch clears them when it needs them.
void dtNavMeshQuery::clearSearchState()
{
    m_SearchStatus = 0;
    m_LastBestNode = nullptr;
    m_LastBestCost = 0.0f;
    m_StartRef = 0;
    m_EndRef = 0;
    m_StartPos = {0, 0, 0};
    m_EndPos = {0, 0, 0};
    m_Filter = nullptr;
}

// Sets up the search and queues the start node; the expanding is done in continuePathSearch. The
// filter is kept by pointer, so it must stay alive and unchanged until the search has ended.
NavStatus dtNavMeshQuery::beginPathSearch(NavPolygonRef startRef, NavPolygonRef endRef, NavVec3 startPos,
                                          NavVec3 endPos, const dtQueryFilter* filter)
{
    clearSearchState();
    // Set to failure before the checks, so that after an early return continuePathSearch and the
    // end methods report failure instead of running on half-set state.
    m_SearchStatus = kNavFailure;
    m_StartRef = startRef;
    m_EndRef = endRef;
    m_StartPos = startPos;
    m_EndPos = endPos;
    m_Filter = filter;

    if (!m_Mesh->isRefValid(startRef) || !m_Mesh->isRefValid(endRef) || m_NodePool == nullptr || filter == nullptr)
        return kNavFailure | kNavInvalidParameter;
    if (!passesFilter(startRef, *filter))
        return kNavFailure;
    // No node is created for this case, so the end methods test for equal references themselves
    // and write a path of one polygon.
    if (startRef == endRef)
    {
        m_SearchStatus = kNavSuccess;
        return kNavSuccess;
    }

    m_NodePool->clear();
    m_OpenHeap->clear();
    NavVec3 nearest;
    nearestPointOnPolygon(startRef, endPos, &nearest);
    float h = navDistance(endPos, nearest) * kHeuristicScale;
    NavSearchNode* start = m_NodePool->obtainNode(startRef);
    start->position = startPos;
    start->cost = 0.0f;
    start->total = h;
    // Stored on the node as well, because expandLink reuses the heuristic of a node it has already
    // seen instead of computing it again.
    start->heuristic = h;
    start->state = kNavNodeOpen;
    start->ref = startRef;
    m_OpenHeap->push(start);

    m_LastBestNode = start;
    // Despite the name this holds the smallest heuristic so far, not a path cost. It decides which
    // polygon counts as closest to the goal.
    m_LastBestCost = h;
    m_SearchStatus = kNavInProgress;
    return kNavInProgress;
}

// What one expansion needs of the node it expands, looked up once for all
// its links.
struct dtNavMeshQuery::Expansion
{
    NavSearchNode* node;
    // 0 for the start node, which has no parent.
    NavPolygonRef parentRef;
    NavPolygonEnd end; // the node's polygon as the crossing points take it
    float cost;        // of crossing the node's polygon
};

// Pairs a reference with its tile and polygon for crossingPoints. A reference that is neither a
// polygon nor a run-time link gets a null tile, which crossingPoints rejects.
NavPolygonEnd dtNavMeshQuery::crossingEnd(NavPolygonRef ref, const dtMeshTile* tile,
                                          const NavMeshPolygon* polygon) const
{
    if (polygon != nullptr)
        return {ref, tile, polygon};
    // Only a run-time link stands in for a polygon that does not resolve.
    return {ref, m_Mesh->runtimeOffMeshLinkFor(ref) != nullptr ? m_Mesh->tileForRef(ref) : nullptr, nullptr};
}

// One relaxation step of A*: tests the neighbour against the filter, places its node on the
// crossing when first found, prices the route through best, and queues or raises the node if that
// route is cheaper. It reports nothing to its caller; running out of nodes shows up in
// m_SearchStatus.
void dtNavMeshQuery::expandLink(const Expansion& best, NavPolygonRef neighbour)
{
    if (neighbour == 0 || neighbour == best.parentRef)
        return;
    // A reference is a tile polygon or a run-time link, never both.
    const dtMeshTile* tile = nullptr;
    const NavMeshPolygon* polygon = nullptr;
    const RuntimeOffMeshLinkRecord* runtime = nullptr;
    if (navFailed(m_Mesh->resolveRef(neighbour, &tile, &polygon)))
    {
        polygon = nullptr;
        runtime = m_Mesh->runtimeOffMeshLinkFor(neighbour);
    }
    if (runtime != nullptr)
    {
        // The area range is tested first because the area is then used as a shift count. Area 3
        // needs bit 8 of the include mask, whereas polygons are tested by their flags. A link
        // record with no links of its own leads nowhere and is skipped.
        if (runtime->area >= kNavAreaCount || (m_Filter->includeMask & (1u << runtime->area)) == 0 ||
            runtime->linkHead == -1)
            return;
    }
    else if (polygon == nullptr || (m_Filter->includeMask & polygon->flags) == 0)
        return;

    NavSearchNode* node = m_NodePool->obtainNode(neighbour);
    if (node == nullptr)
    {
        // Adds a flag but does not stop the search, which goes on with the nodes it already holds.
        m_SearchStatus |= kNavOutOfNodes;
        return;
    }

    NavSearchNode* from = best.node;
    // A node that was obtained but is neither open nor closed has no position yet. One that has
    // been seen keeps the position of its first discovery, even when a cheaper route later enters
    // through another edge.
    bool seen = node->isOpen() || node->isClosed();
    if (!seen)
    {
        // A node just found is often the next one expanded: its links start
        // loading a whole expansion ahead. Written here, not in a helper: gcc
        // drops a prefetch from a function that otherwise only reads.
        if (polygon != nullptr && polygon->linkHead != kNavNoLink)
            __builtin_prefetch(tile->links + polygon->linkHead);
        NavVec3 left, right;
        std::uint8_t fromType, toType;
        NavPolygonEnd to = polygon != nullptr
                               ? NavPolygonEnd{neighbour, tile, polygon}
                               : NavPolygonEnd{neighbour, runtime != nullptr ? m_Mesh->tileForRef(neighbour) : nullptr,
                                               nullptr};
        // Leaves the node unplaced, neither open nor closed, so another link can still try it.
        if (navFailed(crossingPoints(best.end, to, &left, &right, &fromType, &toType)))
            return;
        NavVec3 portal = right - left;
        float lengthSquared = navDot(portal, portal);
        // Crossings onto and off off-mesh links come back as a single point, and a segment up to
        // 0.01 long is treated the same way, which also keeps the division below away from zero.
        if (lengthSquared <= 0.0001f)
            node->position = left;
        else
        {
            float t = navDot(from->position - left, portal) / lengthSquared;
            // The node goes where the previous position projects onto the crossing, but at least
            // 5% away from either corner. On a crossing 10 long, a projection at 2 gives t = 0.2,
            // while one at 13 is held to 0.95, or 9.5 along.
            t = t < 0.05f ? 0.05f : (t > 0.95f ? 0.95f : t);
            node->position = left + portal * t;
        }
    }

    // The leg between the two positions lies in the polygon being left, so it is charged at that
    // polygon's cost. From a cost of 10, a leg of 4 at cost 2 gives 18.
    float cost = from->cost + navDistance(node->position, from->position) * best.cost;
    float h = 0.0f;
    if (neighbour == m_EndRef)
        cost += navDistance(node->position, m_EndPos) * polygonCost(neighbour, *m_Filter);
    else if (seen && polygon != nullptr)
        h = node->heuristic; // a polygon's geometry is fixed while its reference lives
    else if (polygon != nullptr)
    {
        NavVec3 nearest;
        if (polygon->type() == kNavPolygonOffMesh)
        {
            NavVec3 v0 = tile->vertices[polygon->vertices[0]];
            NavVec3 v1 = tile->vertices[polygon->vertices[1]];
            // An off-mesh polygon is a segment with two ends, so the end nearer the goal stands
            // for it.
            nearest = navDistanceSquared(v0, m_EndPos) < navDistanceSquared(v1, m_EndPos) ? v0 : v1;
        }
        else if (polygon->type() != kNavPolygonGround || m_HeightQuery != nullptr)
            nearestPointInPolygon(tile, polygon, m_EndPos, &nearest);
        else
        {
            // nearestPointInPolygon's own steps, inline, the detail range
            // read first so its loads overlap the planar part.
            const bool noDetail = (tile->header->tileFlags & kNavTileFlagNoDetail) != 0;
            // Tiles without detail get an empty range, so detailRanges is not read for them.
            const NavMeshDetailRange range =
                noDetail ? NavMeshDetailRange{} : tile->detailRanges[polygon - tile->polygons];
            nearest = nearestPlanarPoint(tile, polygon, m_EndPos);
            float height;
            if (!noDetail)
            {
                // When no detail triangle gives a height, the one from the planar point stays.
                if (detailTrianglesHeight(tile, polygon, range, nearest, &height))
                    nearest.y = height;
            }
            else if (!navFailed(fanHeight(tile, polygon, nearest, &height)))
                nearest.y = height;
        }
        h = navDistance(m_EndPos, nearest) * kHeuristicScale;
    }
    else if (runtime != nullptr)
    {
        float toStart = navDistance(m_EndPos, runtime->start);
        float toEnd = navDistance(m_EndPos, runtime->end);
        h = toStart < toEnd ? toStart : toEnd;
    }
    node->heuristic = h;
    // Done before the cost test, so the closest polygon is recorded even when this route to it is
    // no improvement. A node seen for the first time always passes that test, so a recorded node
    // does get its reference and parent.
    if (h < m_LastBestCost)
    {
        m_LastBestCost = h;
        m_LastBestNode = node;
    }

    float total = cost + h;
    // An equal total does not count as an improvement, which avoids queuing nodes again for
    // nothing.
    if (seen && total >= node->total)
        return;
    bool wasOpen = node->isOpen();
    node->setParent(m_NodePool->parentIdOf(from));
    node->cost = cost;
    node->total = total;
    node->ref = neighbour;
    // A closed node reached more cheaply is opened again and pushed back on the heap. One that is
    // still open only moves up: its total has just dropped, and it must be written before raise
    // reorders the heap.
    node->state &= ~kNavNodeClosed;
    if (wasOpen)
        m_OpenHeap->raise(node);
    else
    {
        node->state |= kNavNodeOpen;
        m_OpenHeap->push(node);
    }
}

// Expands up to maxIterations nodes and returns the status; call it again while that says in
// progress. A finished or failed search returns its status unchanged with an iteration count of 0.
NavStatus dtNavMeshQuery::continuePathSearch(int maxIterations, int* outIterations)
{
    if (outIterations != nullptr)
        *outIterations = 0;
    if (!navInProgress(m_SearchStatus))
        return m_SearchStatus;
    // The mesh may have changed since the last slice, so both ends are checked again on each call.
    if (!m_Mesh->isRefValid(m_StartRef) || !m_Mesh->isRefValid(m_EndRef))
    {
        m_SearchStatus = kNavFailure;
        return kNavFailure;
    }

    int iterations = 0;
    while (iterations < maxIterations && !m_OpenHeap->isEmpty())
    {
        iterations++;
        NavSearchNode* best = m_OpenHeap->pop();
        best->state = (best->state & ~kNavNodeOpen) | kNavNodeClosed;
        // The search ends when the goal is popped, not when it is first found, since a cheaper
        // route to it may turn up while it waits in the heap.
        if (best->ref == m_EndRef)
        {
            m_LastBestNode = best;
            m_SearchStatus = kNavSuccess | (m_SearchStatus & kNavDetailMask);
            if (outIterations != nullptr)
                *outIterations = iterations;
            return m_SearchStatus;
        }

        const dtMeshTile* tile = nullptr;
        const NavMeshPolygon* polygon = nullptr;
        if (navFailed(m_Mesh->resolveRef(best->ref, &tile, &polygon)))
        {
            // A run-time link does not resolve to a polygon, but its tile is still needed to walk
            // its links.
            tile = m_Mesh->tileForRef(best->ref);
            polygon = nullptr;
        }
        NavPolygonRef parentRef = 0;
        if (NavSearchNode* parent = m_NodePool->nodeFromParentId(best->parent()))
            parentRef = parent->ref;
        // A valid reference has its tile; only an invalid one needs the rest.
        bool parentBroken =
            parentRef != 0 && !m_Mesh->isRefValid(parentRef) &&
            (m_Mesh->tileForRef(parentRef) == nullptr || m_Mesh->runtimeOffMeshLinkFor(parentRef) == nullptr);
        // A node whose tile is gone, or whose parent no longer exists, makes the whole search
        // fail, because a path through it could not be followed.
        if (tile == nullptr || parentBroken)
        {
            m_SearchStatus = kNavFailure;
            if (outIterations != nullptr)
                *outIterations = iterations;
            return kNavFailure;
        }

        const Expansion expansion{
            best, parentRef,
            polygon != nullptr ? NavPolygonEnd{best->ref, tile, polygon} : crossingEnd(best->ref, tile, nullptr),
            polygon != nullptr ? tilePolygonCost(best->ref, polygon, *m_Filter) : polygonCost(best->ref, *m_Filter)};
        // Run-time links hang on a chain of their own, reached by tile and reference, so this loop
        // serves polygons and run-time links alike.
        for (const NavMeshPolygonLink* link = m_Mesh->firstRuntimeLink(tile, best->ref); link != nullptr;
             link = m_Mesh->nextRuntimeLink(tile, link))
            expandLink(expansion, link->target);
        if (polygon != nullptr)
        {
            // The chain read ahead of the expansions, a batch at a time: its
            // loads then overlap instead of waiting behind each expansion.
            constexpr int kBatch = 16;
            NavPolygonRef targets[kBatch];
            std::uint32_t i = polygon->linkHead;
            while (i != kNavNoLink)
            {
                int count = 0;
                // The index carries over between batches: a chain of 20 links is read as 16 and
                // then 4.
                for (; i != kNavNoLink && count < kBatch; i = tile->links[i].next)
                    targets[count++] = tile->links[i].target;
                for (int k = 0; k < count; ++k)
                {
                    // The way back to the parent, one link of every expansion, costs no call.
                    if (targets[k] != 0 && targets[k] != parentRef)
                        expandLink(expansion, targets[k]);
                }
            }
        }
    }
    // An empty heap means that everything reachable was expanded without popping the goal. This
    // still counts as success, with m_LastBestNode at the closest polygon; endPathSearch marks
    // such a path as partial.
    if (m_OpenHeap->isEmpty())
        m_SearchStatus = kNavSuccess | (m_SearchStatus & kNavDetailMask);
    if (outIterations != nullptr)
        *outIterations = iterations;
    return m_SearchStatus;
}

// Writes the path ending at last, ordered from the start. It rewrites the parent links, so it
// suits one use per search, and both callers clear the search state afterwards. maxPath must be at
// least 1 because the first entry is written before the limit is tested.
int dtNavMeshQuery::copyPathFrom(NavSearchNode* last, NavPolygonRef* outPath, int maxPath, NavStatus* status)
{
    // Reverse the parent chain so it runs from the start. The walk is bounded
    // by the pool size, so a chain made cyclic by a filter with negative
    // costs cannot hang it.
    int guard = m_NodePool->maxNodes();
    NavSearchNode* previous = nullptr;
    NavSearchNode* node = last;
    while (node != nullptr && guard-- > 0)
    {
        NavSearchNode* next = m_NodePool->nodeFromParentId(node->parent());
        // A parent of 0 ends the chain. The old last node gets it first, since previous is still
        // null on that step.
        node->setParent(previous != nullptr ? m_NodePool->parentIdOf(previous) : 0);
        previous = node;
        node = next;
    }
    int count = 0;
    guard = m_NodePool->maxNodes();
    for (node = previous; node != nullptr && guard-- > 0; node = m_NodePool->nodeFromParentId(node->parent()))
    {
        outPath[count++] = node->ref;
        // A short buffer keeps the polygons nearest the start and loses the goal end.
        if (count >= maxPath)
        {
            *status |= kNavBufferTooSmall;
            break;
        }
    }
    return count;
}

// Turns the search into a path and resets the state, so a second call fails. It may be called
// while the search is still in progress and then gives the path to the closest polygon so far.
NavStatus dtNavMeshQuery::endPathSearch(NavPolygonRef* outPath, int* outCount, int maxPath)
{
    *outCount = 0;
    if (navFailed(m_SearchStatus) || m_SearchStatus == 0 || maxPath < 1)
    {
        clearSearchState();
        return kNavFailure | (maxPath < 1 ? kNavInvalidParameter : 0);
    }
    NavStatus details = m_SearchStatus & kNavDetailMask;
    if (m_StartRef == m_EndRef)
    {
        outPath[0] = m_StartRef;
        *outCount = 1;
    }
    else if (m_LastBestNode != nullptr)
    {
        // Covers both an exhausted search and one ended early: the path is usable but stops short
        // of the goal.
        if (m_LastBestNode->ref != m_EndRef)
            details |= kNavPartialResult;
        *outCount = copyPathFrom(m_LastBestNode, outPath, maxPath, &details);
    }
    clearSearchState();
    return kNavSuccess | details;
}

// Ends the search at a polygon of an existing path, taking the one furthest along it that the
// search has reached. This lets a short search be joined back onto a path already being followed.
NavStatus dtNavMeshQuery::endPathSearchNear(const NavPolygonRef* existingPath, int existingCount,
                                            NavPolygonRef* outPath, int* outCount, int maxPath)
{
    *outCount = 0;
    // Checked before anything else, so a call with bad arguments leaves the running search
    // untouched.
    if (existingCount <= 0 || maxPath < 1)
        return kNavFailure | kNavInvalidParameter;
    if (navFailed(m_SearchStatus) || m_SearchStatus == 0)
    {
        clearSearchState();
        return kNavFailure;
    }
    NavStatus details = m_SearchStatus & kNavDetailMask;
    if (m_StartRef == m_EndRef)
    {
        outPath[0] = m_StartRef;
        *outCount = 1;
        clearSearchState();
        return kNavSuccess | details;
    }
    // Only a node the search reached is an end: a node obtained but never
    // placed has no parent and would yield a path that skips the start.
    NavSearchNode* node = nullptr;
    for (int i = existingCount - 1; i >= 0 && node == nullptr; --i)
    {
        NavSearchNode* candidate = m_NodePool->lookupNode(existingPath[i]);
        if (candidate != nullptr && (candidate->isOpen() || candidate->isClosed()))
            node = candidate;
    }
    if (node == nullptr)
        return kNavFailure;
    *outCount = copyPathFrom(node, outPath, maxPath, &details);
    clearSearchState();
    return kNavSuccess | details;
}

// Looks up both references and passes them on. Callers that already hold the tile and polygon,
// such as expandLink, use the other overload and save these lookups.
NavStatus dtNavMeshQuery::crossingPoints(NavPolygonRef fromRef, NavPolygonRef toRef, NavVec3* outLeft,
                                         NavVec3* outRight, std::uint8_t* outFromType, std::uint8_t* outToType) const
{
    const dtMeshTile* fromTile = nullptr;
    const NavMeshPolygon* from = nullptr;
    const dtMeshTile* toTile = nullptr;
    const NavMeshPolygon* to = nullptr;
    if (navFailed(m_Mesh->resolveRef(fromRef, &fromTile, &from)))
        from = nullptr;
    if (navFailed(m_Mesh->resolveRef(toRef, &toTile, &to)))
        to = nullptr;
    return crossingPoints(crossingEnd(fromRef, fromTile, from), crossingEnd(toRef, toTile, to), outLeft, outRight,
                          outFromType, outToType);
}

// Finds where one polygon is left for the other, as a segment or as a single point with left equal
// to right. Two tile polygons are joined by a tile link; if either end is a run-time link, the
// run-time chain is searched instead. The link must lead from fromEnd to toEnd.
NavStatus dtNavMeshQuery::crossingPoints(const NavPolygonEnd& fromEnd, const NavPolygonEnd& toEnd, NavVec3* outLeft,
                                         NavVec3* outRight, std::uint8_t* outFromType, std::uint8_t* outToType) const
{
    const NavPolygonRef fromRef = fromEnd.ref;
    const NavPolygonRef toRef = toEnd.ref;
    const dtMeshTile* fromTile = fromEnd.tile;
    const NavMeshPolygon* from = fromEnd.polygon;
    const dtMeshTile* toTile = toEnd.tile;
    const NavMeshPolygon* to = toEnd.polygon;
    if (fromTile == nullptr || toTile == nullptr)
        return kNavFailure | kNavInvalidParameter;
    *outFromType = from != nullptr ? from->type() : std::uint8_t(kNavPolygonOffMesh);
    *outToType = to != nullptr ? to->type() : std::uint8_t(kNavPolygonOffMesh);

    if (from != nullptr && to != nullptr)
    {
        const NavMeshPolygonLink* link = nullptr;
        for (std::uint32_t i = from->linkHead; i != kNavNoLink && link == nullptr; i = fromTile->links[i].next)
        {
            if (fromTile->links[i].target == toRef)
                link = &fromTile->links[i];
        }
        if (link == nullptr)
            return kNavFailure | kNavInvalidParameter;
        // On a link leaving an off-mesh polygon, edge is the index of the end it leaves from, so
        // only 0 and 1 are valid.
        if (from->type() == kNavPolygonOffMesh)
        {
            if (link->edge > 1)
                return kNavFailure | kNavInvalidParameter;
            *outLeft = *outRight = fromTile->vertices[from->vertices[link->edge]];
            return kNavSuccess;
        }
        if (to->type() == kNavPolygonOffMesh)
        {
            // The link onto an off-mesh polygon does not say which of its ends is meant. The link
            // back from the off-mesh side does, so that one is looked up.
            for (std::uint32_t i = to->linkHead; i != kNavNoLink; i = toTile->links[i].next)
            {
                const NavMeshPolygonLink& back = toTile->links[i];
                if (back.target == fromRef && back.edge <= 1)
                {
                    *outLeft = *outRight = toTile->vertices[to->vertices[back.edge]];
                    return kNavSuccess;
                }
            }
            return kNavFailure | kNavInvalidParameter;
        }
        if (link->edge >= from->vertexCount)
            return kNavFailure | kNavInvalidParameter;
        NavVec3 v0 = fromTile->vertices[from->vertices[link->edge]];
        // The modulo closes the ring: edge 3 of a quad runs from vertex 3 to vertex 0.
        NavVec3 v1 = fromTile->vertices[from->vertices[(link->edge + 1) % from->vertexCount]];
        // A link with no side, or one spanning the full byte range, uses the vertices exactly as
        // stored, without interpolation.
        if (link->side == kNavNoSide || (link->spanMin == 0 && link->spanMax == 255))
        {
            *outLeft = v0;
            *outRight = v1;
            return kNavSuccess;
        }
        const float kByteScale = 1.0f / 255.0f;
        // A partial link covers only part of the edge, in steps of 1/255: a span of 51..204 gives
        // the stretch from 0.2 to 0.8.
        float tmin = link->spanMin * kByteScale;
        float tmax = link->spanMax * kByteScale;
        *outLeft = navLerp(v0, v1, tmin < 0.0f ? 0.0f : tmin);
        *outRight = navLerp(v0, v1, tmax > 1.0f ? 1.0f : tmax);
        return kNavSuccess;
    }

    const NavMeshPolygonLink* link = nullptr;
    // The chain is walked from the side being left, so the link found belongs to fromRef.
    for (const NavMeshPolygonLink* l = m_Mesh->firstRuntimeLink(fromTile, fromRef); l != nullptr && link == nullptr;
         l = m_Mesh->nextRuntimeLink(fromTile, l))
    {
        if (l->target == toRef)
            link = l;
    }
    if (link == nullptr)
        return kNavFailure;
    // Either side may be the run-time link, when entering it or when leaving it, so both
    // references are tried. The record supplies the positions, and edge 0 of the link selects its
    // start, other values its end.
    const RuntimeOffMeshLinkRecord* record = m_Mesh->runtimeOffMeshLinkFor(fromRef);
    if (record == nullptr)
        record = m_Mesh->runtimeOffMeshLinkFor(toRef);
    if (record == nullptr)
        return kNavFailure;
    *outLeft = *outRight = link->edge == 0 ? record->start : record->end;
    return kNavSuccess;
}

} // namespace Orvex
