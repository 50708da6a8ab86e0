// Links between polygons, made when a tile is attached and taken back when a
// neighbour is detached: internal links from neighbour codes, border links
// matched against neighbouring tiles, and tile off-mesh links snapped onto
// the nearest polygons at both ends. A full link storage drops links quietly.

#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavGeometry.h"

#include <cmath>
#include <utility>

namespace Orvex
{
namespace
{
// Sides 2 and 6 are borders that run along x, sides 0 and 4 borders that run along z. Odd sides
// are neither, and the helpers below answer 0 for them.
bool alongX(int side)
{
    return side == 2 || side == 6;
}
bool alongZ(int side)
{
    return side == 0 || side == 4;
}

float alongBorder(NavVec3 v, int side)
{
    return alongX(side) ? v.x : (alongZ(side) ? v.z : 0.0f);
}
// The coordinate that is constant along a straight border. Two edges can only touch when theirs
// agree.
float acrossBorder(NavVec3 v, int side)
{
    return alongX(side) ? v.z : (alongZ(side) ? v.x : 0.0f);
}

// Packs a fraction of an edge into a byte, clamping first so the cast can't wrap. The result is
// truncated, not rounded: 0.5 gives 127.5 and is stored as 127.
std::uint8_t spanByte(float t)
{
    if (t < 0.0f)
        return 0;
    if (t > 1.0f)
        return 255;
    return std::uint8_t(navTruncToInt(t * 255.0f));
}

NavVec3 polygonVertex(const dtMeshTile* tile, const NavMeshPolygon& polygon, int j)
{
    return tile->vertices[polygon.vertices[j]];
}
} // namespace

// Pops the head of the tile's free list, which is threaded through the same next fields the
// polygon lists use. The caller must hand the index to pushLink, because nothing else refers to
// the entry once it is popped.
std::uint32_t dtNavMesh::takeLink(dtMeshTile* tile)
{
    std::uint32_t index = tile->linkFreeHead;
    if (index == kNavNoLink)
        return kNavNoLink;
    tile->linkFreeHead = tile->links[index].next;
    return index;
}

namespace
{
// Prepends the entry to the owner's list, so the link pushed last is visited first. The entry must
// come from takeLink on the same tile, since the index only has meaning within that tile's links
// array.
void pushLink(dtMeshTile* tile, std::uint32_t index, NavMeshPolygon& owner, NavPolygonRef target, std::uint8_t edge,
              std::uint8_t side, std::uint8_t spanMin, std::uint8_t spanMax)
{
    NavMeshPolygonLink& link = tile->links[index];
    link.target = target;
    link.edge = edge;
    link.side = side;
    link.spanMin = spanMin;
    link.spanMax = spanMax;
    link.next = owner.linkHead;
    owner.linkHead = index;
}
} // namespace

// Clears each polygon's list head before adding to it, off-mesh polygons included. It therefore
// has to run before the other linking steps for the tile: run later, it would drop their links
// from the lists without returning them to the free list.
void dtNavMesh::linkOwnPolygons(dtMeshTile* tile)
{
    NavPolygonRef base = tileBaseRef(tile);
    for (int i = 0; i < tile->header->polygonCount; ++i)
    {
        NavMeshPolygon& polygon = tile->polygons[i];
        polygon.linkHead = kNavNoLink;
        if (polygon.type() == kNavPolygonOffMesh)
            continue;
        // Edges are walked backwards because pushLink prepends, which leaves the finished list in
        // ascending edge order.
        for (int j = polygon.vertexCount - 1; j >= 0; --j)
        {
            // A neighbour code is the polygon index plus one, so code 5 links to polygon 4 and 0
            // means no neighbour. Read as signed, codes with the top bit set are negative and are
            // skipped as well.
            auto code = std::int16_t(polygon.neighbours[j]);
            if (code < 1)
                continue;
            std::uint32_t index = takeLink(tile);
            if (index != kNavNoLink)
                pushLink(tile, index, polygon, base | std::uint32_t(code - 1), std::uint8_t(j), kNavNoSide, 0, 0);
        }
    }
}

// Ties each off-mesh link stored in this tile to the ground polygons under its ends. The ground
// polygon at the start gets a link onto the off-mesh polygon, and the off-mesh polygon gets links
// to the ground at both ends. An end that finds no ground is skipped without affecting the other.
void dtNavMesh::linkOwnOffMeshLinks(dtMeshTile* tile)
{
    NavPolygonRef base = tileBaseRef(tile);
    for (int i = 0; i < tile->header->offMeshLinkCount; ++i)
    {
        const NavMeshOffMeshLinkRecord& record = tile->offMeshLinks[i];
        NavMeshPolygon& offMeshPolygon = tile->polygons[record.polygon];
        NavVec3 extents = {record.radius, tile->header->walkableClimb, record.radius};
        for (int end = 0; end < 2; ++end)
        {
            // The far end lies in another tile, so linkOffMeshAcrossBorder connects it when that
            // neighbour is available.
            if (end == 1 && record.farSide != kNavNoSide)
                break;
            NavVec3 point = end == 0 ? record.start : record.end;
            NavVec3 nearest;
            NavPolygonRef found = findNearestPolyInTile(tile, point, extents, &nearest);
            if (found == 0)
                continue;
            // The search extents form a box, whose corners reach beyond the radius. With radius 1,
            // a nearest point 0.9 away on both x and z has squared distance 1.62 and is refused.
            if (navDistanceSquared2D(nearest, point) > record.radius * record.radius)
                continue;
            // The off-mesh polygon's vertex is moved onto the surface that was found, so its end
            // point lies on the mesh and not at the authored position.
            tile->vertices[offMeshPolygon.vertices[end]] = nearest;
            std::uint32_t index = takeLink(tile);
            if (index != kNavNoLink)
                pushLink(tile, index, offMeshPolygon, found, std::uint8_t(end), kNavNoSide, 0, 0);
            // The link from the ground back onto the off-mesh polygon is what lets a path enter at
            // this end. The start always gets one, the far end only when the link is
            // bidirectional.
            if (end == 1 && (record.linkFlags & kNavOffMeshBidirectional) == 0)
                break;
            index = takeLink(tile);
            // Edge 0xFF marks a link that leaves through no real edge of the ground polygon.
            if (index != kNavNoLink)
                pushLink(tile, index, tile->polygons[polygonOfRef(found)], base | record.polygon, 0xFF, kNavNoSide, 0,
                         0);
        }
    }
}

// Reduces an edge to two points in the border's plane, element 0 being the position along the
// border and element 1 the height. They are ordered by position, so edges wound in opposite
// directions can be compared directly. Sides that run along neither axis give all zeros.
void dtNavMesh::borderSpan(NavVec3 va, NavVec3 vb, int side, float outMin[2], float outMax[2])
{
    if (!alongX(side) && !alongZ(side))
    {
        outMin[0] = outMin[1] = outMax[0] = outMax[1] = 0.0f;
        return;
    }
    float ua = alongBorder(va, side);
    float ub = alongBorder(vb, side);
    if (ua < ub)
    {
        outMin[0] = ua, outMin[1] = va.y;
        outMax[0] = ub, outMax[1] = vb.y;
    }
    else
    {
        outMin[0] = ub, outMin[1] = vb.y;
        outMax[0] = ua, outMax[1] = va.y;
    }
}

// Finds the polygons of target whose border edges on the given side overlap the edge va-vb, and
// writes each one's reference and shared interval. The side is named from target's point of view,
// so callers pass the opposite of their own. Returns the number written, at most max, and outSpans
// needs room for two floats per match.
int dtNavMesh::matchBorderPolygons(NavVec3 va, NavVec3 vb, const dtMeshTile* target, int side, NavPolygonRef* outRefs,
                                   float* outSpans, int max) const
{
    if (target == nullptr)
        return 0;
    float amin[2], amax[2];
    borderSpan(va, vb, side, amin, amax);
    float apos = acrossBorder(va, side);
    float climb = target->header->walkableClimb;
    NavPolygonRef base = tileBaseRef(target);
    auto wanted = std::uint16_t(kNavBorderEdgeBit | std::uint16_t(side & 0xFF));
    int count = 0;
    for (int i = 0; i < target->header->polygonCount; ++i)
    {
        const NavMeshPolygon& polygon = target->polygons[i];
        if (polygon.type() == kNavPolygonOffMesh)
            continue;
        for (int j = 0; j < polygon.vertexCount; ++j)
        {
            if (polygon.neighbours[j] != wanted)
                continue;
            NavVec3 vc = polygonVertex(target, polygon, j);
            NavVec3 vd = polygonVertex(target, polygon, (j + 1) % polygon.vertexCount);
            // Both edges must lie on the same border line, within 0.01.
            if (std::fabs(apos - acrossBorder(vc, side)) > 0.01f)
                continue;
            float bmin[2], bmax[2];
            borderSpan(vc, vd, side, bmin, bmax);
            // Each interval is shrunk by 0.01 at both ends, so edges that merely meet at a corner
            // don't match. For 0 to 2 against 2 to 4, lo is 2.01 and hi is 1.99.
            float lo = std::fmax(amin[0] + 0.01f, bmin[0] + 0.01f);
            float hi = std::fmin(amax[0] - 0.01f, bmax[0] - 0.01f);
            if (lo > hi)
                continue;
            // Each edge is treated as a line of height over border position, so the height gap can
            // be evaluated at both ends of the overlap. The overlap test has already dropped edges
            // shorter than about 0.02 along the border, which keeps the divisors away from zero.
            float slopeA = (amax[1] - amin[1]) / (amax[0] - amin[0]);
            float interceptA = amin[1] - slopeA * amin[0];
            float slopeB = (bmax[1] - bmin[1]) / (bmax[0] - bmin[0]);
            float interceptB = bmin[1] - slopeB * bmin[0];
            float dmin = (slopeB * lo + interceptB) - (slopeA * lo + interceptA);
            float dmax = (slopeB * hi + interceptB) - (slopeA * hi + interceptA);
            float limit = (2.0f * climb) * (2.0f * climb);
            // Opposite signs mean the edges cross in height somewhere in the overlap. Otherwise a
            // gap of at most twice the climb at either end is enough: with climb 0.5 the limit is
            // 1.0, so a step of 1.0 still connects.
            if (dmin * dmax < 0.0f || dmin * dmin <= limit || dmax * dmax <= limit)
            {
                if (count < max)
                {
                    outRefs[count] = base | std::uint32_t(i);
                    // The reported interval is the full overlap, without the 0.01 margin used for
                    // the test.
                    outSpans[count * 2] = std::fmax(amin[0], bmin[0]);
                    outSpans[count * 2 + 1] = std::fmin(amax[0], bmax[0]);
                    count++;
                }
                // One matching edge per polygon is enough, so a polygon is reported at most once.
                break;
            }
        }
    }
    return count;
}

// Creates links in one direction only, from tile's border edges into target. The way back needs a
// second call with the tiles exchanged and the opposite side. A side of -1 takes border edges of
// every direction, and a null target yields no matches.
void dtNavMesh::linkAcrossBorder(dtMeshTile* tile, dtMeshTile* target, int side)
{
    if (tile == nullptr)
        return;
    for (int i = 0; i < tile->header->polygonCount; ++i)
    {
        NavMeshPolygon& polygon = tile->polygons[i];
        if (polygon.type() == kNavPolygonOffMesh)
            continue;
        for (int j = 0; j < polygon.vertexCount; ++j)
        {
            std::uint16_t code = polygon.neighbours[j];
            if ((code & kNavBorderEdgeBit) == 0)
                continue;
            int dir = code & 0xFF;
            if (side != -1 && dir != side)
                continue;
            NavVec3 va = polygonVertex(tile, polygon, j);
            NavVec3 vb = polygonVertex(tile, polygon, (j + 1) % polygon.vertexCount);
            // Room for four neighbours per edge; further matches are dropped.
            NavPolygonRef refs[4];
            float spans[8];
            int matches = matchBorderPolygons(va, vb, target, navOppositeSide(dir), refs, spans, 4);
            for (int k = 0; k < matches; ++k)
            {
                std::uint32_t index = takeLink(tile);
                if (index == kNavNoLink)
                    break;
                float ua = alongBorder(va, dir);
                float ub = alongBorder(vb, dir);
                // Turns the shared interval into fractions of the edge from va to vb. An edge
                // running against the axis gives them in reverse, hence the swap: from 8 to 0 with
                // overlap 2 to 6, t0 is 0.75 and t1 0.25, stored as bytes 63 and 191.
                float t0 = (spans[k * 2] - ua) / (ub - ua);
                float t1 = (spans[k * 2 + 1] - ua) / (ub - ua);
                if (t0 > t1)
                    std::swap(t0, t1);
                pushLink(tile, index, polygon, refs[k], std::uint8_t(j), std::uint8_t(dir), spanByte(t0), spanByte(t1));
            }
        }
    }
}

// Connects the far ends of off-mesh links that are stored in target but land in tile. The side is
// the direction from tile towards target, so only records whose farSide is the opposite one belong
// here.
void dtNavMesh::linkOffMeshAcrossBorder(dtMeshTile* tile, dtMeshTile* target, int side)
{
    if (tile == nullptr || target == nullptr)
        return;
    int farSide = navOppositeSide(side);
    NavPolygonRef targetBase = tileBaseRef(target);
    for (int i = 0; i < target->header->offMeshLinkCount; ++i)
    {
        const NavMeshOffMeshLinkRecord& record = target->offMeshLinks[i];
        if (record.farSide != farSide)
            continue;
        NavVec3 extents = {record.radius, target->header->walkableClimb, record.radius};
        NavVec3 nearest;
        NavPolygonRef found = findNearestPolyInTile(tile, record.end, extents, &nearest);
        if (found == 0)
            continue;
        if (navDistanceSquared2D(nearest, record.end) > record.radius * record.radius)
            continue;
        NavMeshPolygon& offMeshPolygon = target->polygons[record.polygon];
        target->vertices[offMeshPolygon.vertices[1]] = nearest;
        // A link is stored in the tile of the polygon it leaves, so the outgoing one uses target's
        // storage and the return one below uses tile's. Either can run out on its own.
        std::uint32_t index = takeLink(target);
        if (index != kNavNoLink)
            pushLink(target, index, offMeshPolygon, found, 1, std::uint8_t(farSide), 0, 0);
        if ((record.linkFlags & kNavOffMeshBidirectional) == 0)
            continue;
        index = takeLink(tile);
        if (index != kNavNoLink)
            pushLink(tile, index, tile->polygons[polygonOfRef(found)], targetBase | record.polygon, 0xFF,
                     std::uint8_t(side), 0, 0);
    }
}

// Takes out of tile's lists the links that lead into target's slot and returns them to tile's free
// list. Target's own links back into tile are not touched.
void dtNavMesh::unlinkFromTile(dtMeshTile* tile, const dtMeshTile* target)
{
    if (tile == nullptr || target == nullptr)
        return;
    std::uint32_t targetSlot = std::uint32_t(slotIndex(target));
    for (int i = 0; i < tile->header->polygonCount; ++i)
    {
        NavMeshPolygon& polygon = tile->polygons[i];
        // Points at whichever field leads to the current link, the list head or the previous
        // link's next, so removing the first entry needs no special case.
        std::uint32_t* previous = &polygon.linkHead;
        std::uint32_t index = polygon.linkHead;
        while (index != kNavNoLink)
        {
            NavMeshPolygonLink& link = tile->links[index];
            std::uint32_t next = link.next;
            // Links made within the tile carry no side and stay, whatever slot they name.
            if (link.side != kNavNoSide && slotOfRef(link.target) == targetSlot)
            {
                *previous = next;
                // The entry's next now continues the free list, which is why the polygon's
                // successor was read beforehand.
                link.next = tile->linkFreeHead;
                tile->linkFreeHead = index;
            }
            else
                previous = &link.next;
            index = next;
        }
    }
}

} // namespace Orvex
