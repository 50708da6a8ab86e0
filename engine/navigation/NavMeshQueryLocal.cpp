// Bounded searches around one polygon for agent movement: sliding a point
// along the surface, the non-overlapping neighbourhood within a radius, and
// the wall and portal segments of a polygon. They use the small node pool and
// a FIFO of at most 48 entries, so they never allocate.

#include "engine/navigation/NavMeshQuery.h"

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/internal/NavNodePool.h"

#include <cstring>

namespace Orvex
{
namespace
{
// Fixed-capacity first-in, first-out list of node pointers that belong to the small pool. Neither
// pushBack nor popFront checks bounds: the searches below test full() before adding neighbours and
// empty() before taking one, and new callers must do the same.
class NodeQueue
{
public:
    bool empty() const { return m_Size == 0; }
    bool full() const { return m_Size >= kNavLocalQueueSize; }
    void pushBack(NavSearchNode* node) { m_Items[m_Size++] = node; }
    NavSearchNode* popFront()
    {
        NavSearchNode* front = m_Items[0];
        // The size drops before the move, so exactly the remaining entries shift down: with three
        // queued, two pointers move. On an empty queue the size would become -1 and turn into a
        // huge byte count, hence the precondition.
        m_Size--;
        std::memmove(m_Items, m_Items + 1, sizeof(NavSearchNode*) * std::size_t(m_Size));
        return front;
    }

private:
    NavSearchNode* m_Items[kNavLocalQueueSize];
    int m_Size = 0;
};

// A stretch of one polygon edge in steps of 1/255 of its length. The ends are signed 16-bit so
// that the markers at -1 and 256, just outside the byte range, fit too. A ref of 0 means nothing
// lies behind the stretch.
struct WallSpan
{
    NavPolygonRef ref;
    std::int16_t start;
    std::int16_t end;
};
const int kMaxSpans = 16;

void insertSpan(WallSpan* spans, int* count, NavPolygonRef ref, int start, int end)
{
    // A full list drops the span instead of writing past the array.
    if (*count >= kMaxSpans)
        return;
    int at = 0;
    while (at < *count && spans[at].start < end)
        at++;
    for (int i = *count; i > at; --i)
        spans[i] = spans[i - 1];
    spans[at] = {ref, std::int16_t(start), std::int16_t(end)};
    (*count)++;
}
} // namespace

// Breadth-first flood from the start polygon, limited to a circle around the move. It stops at the
// polygon containing endPos, or otherwise keeps the edge point nearest to it. The parent links
// then give the polygons passed through, in order from the start. A move into a wall therefore
// still succeeds and ends beside it.
NavStatus dtNavMeshQuery::slideAlongSurface(NavPolygonRef startRef, NavVec3 startPos, NavVec3 endPos,
                                            const dtQueryFilter& filter, NavVec3* outPos, NavPolygonRef* outVisited,
                                            int* outVisitedCount, int maxVisited)
{
    *outVisitedCount = 0;
    if (!m_Mesh->isRefValid(startRef))
        return kNavFailure | kNavInvalidParameter;
    if (!passesFilter(startRef, filter))
        return kNavFailure;

    // Clearing invalidates the nodes of the previous local query. The path search keeps its nodes
    // in m_NodePool, so a slide made between two of its slices does not touch them.
    m_SmallPool->clear();
    NavSearchNode* start = m_SmallPool->obtainNode(startRef);
    start->cost = 0.0f;
    start->total = 0.0f;
    start->state = kNavNodeClosed;
    start->ref = startRef;
    NodeQueue queue;
    queue.pushBack(start);

    NavVec3 searchPos = navLerp(startPos, endPos, 0.5f);
    // The circle is centred halfway and just reaches both ends; the extra 0.001 keeps it from
    // collapsing when start and end coincide. A move of 4 units gives a radius of 2.001. Only
    // edges touching this circle are crossed.
    float searchRadius = navDistance(startPos, endPos) / 2.0f + 0.001f;
    float searchRadiusSquared = searchRadius * searchRadius;
    NavVec3 bestPos = startPos;
    // Holds a squared distance, like the values compared with it below.
    float bestDistance = kNavFloatMax;
    NavSearchNode* bestNode = start;

    while (!queue.empty())
    {
        NavSearchNode* current = queue.popFront();
        const dtMeshTile* tile;
        const NavMeshPolygon* polygon;
        m_Mesh->resolveRefUnchecked(current->ref, &tile, &polygon);
        NavVec3 vertices[kNavMaxPolygonVertices];
        int n = polygon->vertexCount;
        polygonVertices(tile, polygon, vertices);
        // The test ignores height, so a hit returns endPos with the height the caller gave; it is
        // not projected onto the polygon.
        if (insideConvexPolygon2D(endPos, vertices, n))
        {
            bestNode = current;
            bestPos = endPos;
            break;
        }

        NavPolygonRef base = m_Mesh->tileBaseRef(tile);
        for (int k = 0, j = n - 1; k < n; j = k++)
        {
            NavPolygonRef neighbours[8];
            int neighbourCount = 0;
            std::uint16_t code = polygon->neighbours[j];
            // A border edge can lead to several polygons, one link for each, so the whole link
            // chain is filtered by edge. An inner edge has at most one neighbour, stored in the
            // code itself.
            if ((code & kNavBorderEdgeBit) != 0)
            {
                for (std::uint32_t l = polygon->linkHead; l != kNavNoLink; l = tile->links[l].next)
                {
                    const NavMeshPolygonLink& link = tile->links[l];
                    if (link.edge == j && link.target != 0 && linkedTargetPasses(link.target, filter) &&
                        neighbourCount < 8)
                        neighbours[neighbourCount++] = link.target;
                }
            }
            else if (code != 0)
            {
                // Inner codes are the neighbour's index plus one, leaving 0 for an edge with
                // nothing behind it: code 5 means polygon 4 of the same tile.
                NavPolygonRef ref = base | std::uint32_t(code - 1);
                if ((tile->polygons[code - 1].flags & filter.includeMask) != 0)
                    neighbours[neighbourCount++] = ref;
            }

            float t;
            float d = pointSegmentDistanceSquared2D(endPos, vertices[j], vertices[k], &t);
            // Every edge competes here, portals as well as walls, so a best point exists even if
            // the flood stops early. The strict comparison keeps the earlier polygon on a tie.
            if (d < bestDistance)
            {
                bestDistance = d;
                bestPos = navLerp(vertices[j], vertices[k], t);
                bestNode = current;
            }

            for (int i = 0; i < neighbourCount; ++i)
            {
                NavSearchNode* node = m_SmallPool->obtainNode(neighbours[i]);
                if (node == nullptr || node->isClosed())
                    continue;
                // A neighbour skipped here is not marked closed, so another edge within the
                // circle, or a later turn with room in the queue, can still reach it.
                if (pointSegmentDistanceSquared2D(searchPos, vertices[j], vertices[k]) > searchRadiusSquared ||
                    queue.full())
                    continue;
                node->setParent(m_SmallPool->parentIdOf(current));
                // Closed on entering the queue rather than on leaving it, so a polygon is queued
                // once and its parent stays the one that found it first.
                node->state |= kNavNodeClosed;
                queue.pushBack(node);
            }
        }
    }

    // Turns the parent chain around in place so it can be read from the start without a temporary
    // array. If B was reached through A, the links B to A to start become start to A to B, and
    // previous ends up on the start node.
    NavSearchNode* previous = nullptr;
    NavSearchNode* node = bestNode;
    while (node != nullptr)
    {
        NavSearchNode* next = m_SmallPool->nodeFromParentId(node->parent());
        node->setParent(previous != nullptr ? m_SmallPool->parentIdOf(previous) : 0);
        previous = node;
        node = next;
    }
    NavStatus status = kNavSuccess;
    int count = 0;
    for (node = previous; node != nullptr; node = m_SmallPool->nodeFromParentId(node->parent()))
    {
        // Checked before the write as well, so a maxVisited of 0 stores nothing. When the buffer
        // runs out, the polygons nearest the start are the ones kept.
        if (count >= maxVisited)
        {
            status |= kNavBufferTooSmall;
            break;
        }
        outVisited[count++] = node->ref;
        if (count >= maxVisited)
        {
            status |= kNavBufferTooSmall;
            break;
        }
    }
    *outVisitedCount = count;
    *outPos = bestPos;
    return status;
}

// Breadth-first flood over links whose crossing segment comes within the radius of centerPos. A
// polygon that overlaps an earlier result in plan, such as a floor above another, is left out, so
// the result can be treated as a flat 2D area. The start polygon is accepted without a filter
// test.
NavStatus dtNavMeshQuery::collectLocalNeighbourhood(NavPolygonRef startRef, NavVec3 centerPos, float radius,
                                                    const dtQueryFilter& filter, NavPolygonRef* outRefs,
                                                    NavPolygonRef* outParents, int* outCount, int maxResult)
{
    *outCount = 0;
    if (!m_Mesh->isRefValid(startRef))
        return kNavFailure | kNavInvalidParameter;

    m_SmallPool->clear();
    NavSearchNode* start = m_SmallPool->obtainNode(startRef);
    start->state = kNavNodeClosed;
    start->ref = startRef;
    NavStatus status = kNavSuccess;
    int count = 0;
    if (maxResult >= 1)
    {
        outRefs[0] = startRef;
        // A parent of 0 marks the start; other entries name the polygon they were reached from.
        // The array is optional.
        if (outParents != nullptr)
            outParents[0] = 0;
        count = 1;
    }
    else
        status |= kNavBufferTooSmall;
    float radiusSquared = radius * radius;
    NodeQueue queue;
    queue.pushBack(start);

    while (!queue.empty())
    {
        NavSearchNode* current = queue.popFront();
        const dtMeshTile* tile;
        const NavMeshPolygon* polygon;
        m_Mesh->resolveRefUnchecked(current->ref, &tile, &polygon);

        for (std::uint32_t l = polygon->linkHead; l != kNavNoLink; l = tile->links[l].next)
        {
            NavPolygonRef target = tile->links[l].target;
            if (target == 0)
                continue;
            NavSearchNode* node = m_SmallPool->obtainNode(target);
            if (node == nullptr || node->isClosed())
                continue;
            const dtMeshTile* targetTile;
            const NavMeshPolygon* targetPolygon;
            if (navFailed(m_Mesh->resolveRef(target, &targetTile, &targetPolygon)) ||
                targetPolygon->type() == kNavPolygonOffMesh || (targetPolygon->flags & filter.includeMask) == 0)
                continue;
            NavVec3 left, right;
            std::uint8_t fromType, toType;
            // The distance is measured to the shared segment, not to the polygon itself. A failure
            // here leaves the node open to being reached across a nearer segment.
            if (navFailed(crossingPoints(current->ref, target, &left, &right, &fromType, &toType)) ||
                pointSegmentDistanceSquared2D(centerPos, left, right) > radiusSquared)
                continue;
            // Marked before the overlap test, so a polygon rejected for overlapping is not tested
            // again from another side.
            node->state |= kNavNodeClosed;
            node->setParent(m_SmallPool->parentIdOf(current));

            NavVec3 targetVertices[kNavMaxPolygonVertices];
            polygonVertices(targetTile, targetPolygon, targetVertices);
            bool overlaps = false;
            for (int k = 0; k < count && !overlaps; ++k)
            {
                // Polygons linked from the current one share borders with its neighbours and could
                // count as touching, so the overlap test passes over them.
                bool linkedFromCurrent = false;
                for (std::uint32_t m = polygon->linkHead; m != kNavNoLink; m = tile->links[m].next)
                {
                    if (tile->links[m].target == outRefs[k])
                    {
                        linkedFromCurrent = true;
                        break;
                    }
                }
                if (linkedFromCurrent)
                    continue;
                const dtMeshTile* resultTile;
                const NavMeshPolygon* resultPolygon;
                m_Mesh->resolveRefUnchecked(outRefs[k], &resultTile, &resultPolygon);
                NavVec3 resultVertices[kNavMaxPolygonVertices];
                polygonVertices(resultTile, resultPolygon, resultVertices);
                overlaps = convexPolygonsOverlap2D(targetVertices, targetPolygon->vertexCount, resultVertices,
                                                   resultPolygon->vertexCount);
            }
            if (overlaps)
                continue;
            // With the buffer full the flood goes on, but its further polygons are neither stored
            // nor compared against.
            if (count < maxResult)
            {
                outRefs[count] = target;
                if (outParents != nullptr)
                    outParents[count] = current->ref;
                count++;
            }
            else
                status |= kNavBufferTooSmall;
            // A polygon that finds the queue full remains in the result; only its own neighbours
            // go unexplored from it.
            if (!queue.full())
                queue.pushBack(node);
        }
    }
    *outCount = count;
    return status;
}

// Writes six floats for each segment, so outSegments needs room for 6 * maxSegments. Without
// outSegmentRefs only walls are written; with it, portals are written too and a reference of 0
// marks a wall.
NavStatus dtNavMeshQuery::collectWallSegments(NavPolygonRef ref, const dtQueryFilter& filter, float* outSegments,
                                              NavPolygonRef* outSegmentRefs, int* outCount, int maxSegments) const
{
    *outCount = 0;
    const dtMeshTile* tile;
    const NavMeshPolygon* polygon;
    if (navFailed(m_Mesh->resolveRef(ref, &tile, &polygon)))
        return kNavFailure | kNavInvalidParameter;
    NavStatus status = kNavSuccess;
    int count = 0;
    auto output = [&](NavVec3 a, NavVec3 b, NavPolygonRef segmentRef)
    {
        // Segments past the limit are dropped and flagged, while the edge loop simply runs on.
        if (count >= maxSegments)
        {
            status |= kNavBufferTooSmall;
            return;
        }
        float* segment = &outSegments[count * 6];
        segment[0] = a.x, segment[1] = a.y, segment[2] = a.z;
        segment[3] = b.x, segment[4] = b.y, segment[5] = b.z;
        if (outSegmentRefs != nullptr)
            outSegmentRefs[count] = segmentRef;
        count++;
    };

    NavPolygonRef base = m_Mesh->tileBaseRef(tile);
    const float kByteScale = 1.0f / 255.0f;
    int n = polygon->vertexCount;
    // Edge j runs from vertex j to vertex k, and the closing edge comes first: a quad gives 3-0,
    // 0-1, 1-2, 2-3.
    for (int k = 0, j = n - 1; k < n; j = k++)
    {
        NavVec3 vj = tile->vertices[polygon->vertices[j]];
        NavVec3 vk = tile->vertices[polygon->vertices[k]];
        std::uint16_t code = polygon->neighbours[j];
        if ((code & kNavBorderEdgeBit) != 0)
        {
            WallSpan spans[kMaxSpans];
            int spanCount = 0;
            for (std::uint32_t l = polygon->linkHead; l != kNavNoLink; l = tile->links[l].next)
            {
                const NavMeshPolygonLink& link = tile->links[l];
                if (link.edge == j && link.target != 0 && linkedTargetPasses(link.target, filter))
                    insertSpan(spans, &spanCount, link.target, link.spanMin, link.spanMax);
            }
            // The two markers close off the ends of the edge, so gaps before the first link and
            // after the last are found by the same comparison as gaps between links.
            insertSpan(spans, &spanCount, 0, -1, 0);
            insertSpan(spans, &spanCount, 0, 255, 256);
            for (int s = 1; s < spanCount; ++s)
            {
                if (outSegmentRefs != nullptr && spans[s].ref != 0)
                    output(navLerp(vj, vk, spans[s].start * kByteScale), navLerp(vj, vk, spans[s].end * kByteScale),
                           spans[s].ref);
                // Where one span ends before the next starts there is wall. A single link over
                // 0..127 gives the list -1..0, 0..127, 255..256: no gap at the first step, then a
                // wall from 127/255 to the end. With no links, the markers alone yield the whole
                // edge as wall.
                if (spans[s - 1].end != spans[s].start)
                    output(navLerp(vj, vk, spans[s - 1].end * kByteScale), navLerp(vj, vk, spans[s].start * kByteScale),
                           0);
            }
            continue;
        }
        NavPolygonRef neighbour = code != 0 ? (base | std::uint32_t(code - 1)) : 0;
        if (outSegmentRefs != nullptr)
        {
            output(vj, vk, neighbour);
            continue;
        }
        // Only walls are wanted in this mode, so an edge whose neighbour passes the mask is left
        // out.
        if (code != 0 && (tile->polygons[code - 1].flags & filter.includeMask) != 0)
            continue;
        output(vj, vk, 0);
    }
    *outCount = count;
    return status;
}

} // namespace Orvex
