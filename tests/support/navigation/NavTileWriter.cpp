/*
 * Serialises a tile description into the binary block of a navigation tile, and several such
 * blocks into a tile set. `writeNavTile` first works out polygons with their neighbour codes,
 * detail triangles and the bounds tree, because the header written ahead of them carries their
 * counts. The arrays then follow in a fixed order with no markers between them, so the order of
 * the writes is the format itself. `AlignedTile` holds a copy of such a block in 16-byte aligned
 * memory.
 */
#include "tests/support/navigation/NavTileWriter.h"

#include "engine/navigation/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Orvex
{
namespace nav_test
{
namespace
{
// Appends values low byte first whatever the host's byte order: u32 0x01020304 becomes 04 03 02
// 01. `take` moves the buffer out, so it comes last.
class ByteWriter
{
public:
    void u8(std::uint8_t v) { m_Bytes.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(std::uint8_t(v));
        u8(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(std::uint16_t(v));
        u16(std::uint16_t(v >> 16));
    }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    void f32(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void vec(NavVec3 v)
    {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    void bytes(const std::vector<std::uint8_t>& data) { m_Bytes.insert(m_Bytes.end(), data.begin(), data.end()); }
    std::vector<std::uint8_t> take() { return std::move(m_Bytes); }

private:
    std::vector<std::uint8_t> m_Bytes;
};

struct PolygonRecord
{
    std::vector<std::uint16_t> vertices;
    // One code per edge: 0 for a wall, polygon index + 1 for a neighbour in this tile, or the
    // border bit joined with a side.
    std::array<std::uint16_t, 6> neighbours{};
    std::uint32_t flags;
    std::uint8_t areaAndType;
};

// Sorting reorders the items, so each carries its polygon index along.
struct BoundsItem
{
    int polygon;
    int bmin[3];
    int bmax[3];
};

struct BoundsNode
{
    int bmin[3];
    int bmax[3];
    // A leaf holds its polygon index, 0 or more; an inner node holds minus the number of nodes in
    // its subtree, itself included.
    int index;
};

// Sides are 0 for +x, 2 for +z, 4 for -x and 6 for -z, with -1 for an edge inside the tile. The
// comparison is exact, so border vertices must carry the very values of the bounds.
int borderSide(NavVec3 a, NavVec3 b, const TileDescription& desc)
{
    if (a.x == desc.boundsMax.x && b.x == desc.boundsMax.x)
        return 0;
    if (a.z == desc.boundsMax.z && b.z == desc.boundsMax.z)
        return 2;
    if (a.x == desc.boundsMin.x && b.x == desc.boundsMin.x)
        return 4;
    if (a.z == desc.boundsMin.z && b.z == desc.boundsMin.z)
        return 6;
    return -1;
}

// Finds what lies across each edge by looking for a polygon that runs along it in reverse; all
// polygons must therefore wind the same way and have at most 6 corners. In an open 4 by 4 grid,
// polygon 0 has vertices 0, 5, 6, 1 and gets side 4, code 5 (polygon 4), code 2 (polygon 1) and
// side 6.
std::array<std::uint16_t, 6> automaticNeighbours(const TileDescription& desc, size_t index)
{
    std::array<std::uint16_t, 6> codes{};
    const std::vector<std::uint16_t>& own = desc.polygons[index].vertices;
    size_t n = own.size();
    for (size_t j = 0; j < n; ++j)
    {
        std::uint16_t a = own[j];
        std::uint16_t b = own[(j + 1) % n];
        for (size_t other = 0; other < desc.polygons.size() && codes[j] == 0; ++other)
        {
            if (other == index)
                continue;
            const std::vector<std::uint16_t>& them = desc.polygons[other].vertices;
            for (size_t k = 0; k < them.size(); ++k)
            {
                if (them[k] == b && them[(k + 1) % them.size()] == a)
                {
                    codes[j] = std::uint16_t(other + 1);
                    break;
                }
            }
        }
        // Only an edge without a neighbour is tested against the border; one that is on neither,
        // such as beside a blocked cell, keeps 0.
        if (codes[j] == 0)
        {
            int side = borderSide(desc.vertices[a], desc.vertices[b], desc);
            if (side >= 0)
                codes[j] = std::uint16_t(Orvex::kNavBorderEdgeBit | side);
        }
    }
    return codes;
}

// Writes the subtree for items [begin, end) in depth-first order, each parent ahead of its
// children. The range must not be empty; n items give 2n - 1 nodes.
void buildTree(std::vector<BoundsItem>& items, size_t begin, size_t end, std::vector<BoundsNode>& nodes)
{
    size_t at = nodes.size();
    // Reserves the parent's place before the children are added. The node is filled in a local and
    // stored by index at the end, since the recursion can reallocate the vector.
    nodes.push_back({});
    BoundsNode node;
    for (int a = 0; a < 3; ++a)
    {
        node.bmin[a] = items[begin].bmin[a];
        node.bmax[a] = items[begin].bmax[a];
    }
    for (size_t i = begin + 1; i < end; ++i)
    {
        for (int a = 0; a < 3; ++a)
        {
            node.bmin[a] = std::min(node.bmin[a], items[i].bmin[a]);
            node.bmax[a] = std::max(node.bmax[a], items[i].bmax[a]);
        }
    }
    if (end - begin == 1)
    {
        node.index = items[begin].polygon;
        nodes[at] = node;
        return;
    }
    // Splits along the longest axis; on a tie the earlier axis stays.
    int axis = 0;
    for (int a = 1; a < 3; ++a)
    {
        if (node.bmax[a] - node.bmin[a] > node.bmax[axis] - node.bmin[axis])
            axis = a;
    }
    std::sort(items.begin() + long(begin), items.begin() + long(end),
              [axis](const BoundsItem& l, const BoundsItem& r) { return l.bmin[axis] < r.bmin[axis]; });
    size_t mid = begin + (end - begin) / 2;
    buildTree(items, begin, mid, nodes);
    buildTree(items, mid, end, nodes);
    // Lets a reader that misses this box skip the whole subtree: two leaves under one parent give
    // -3, and three nodes further on the next subtree begins.
    node.index = -int(nodes.size() - at);
    nodes[at] = node;
}

// Minimums round down and maximums up, so rounding never shrinks a box: at factor 100, an offset
// of 2.503 becomes 250 or 251. The clamp keeps the result within the 16 bits it is written in.
int quantise(float v, float origin, float factor, bool up)
{
    float q = (v - origin) * factor;
    int i = int(up ? std::ceil(q) : std::floor(q));
    return std::clamp(i, 0, 0xFFFF);
}
} // namespace

std::vector<std::uint8_t> writeNavTile(const TileDescription& desc)
{
    using namespace Orvex;
    // A copy, because the end points of off-mesh links are appended to it.
    std::vector<NavVec3> vertices = desc.vertices;
    std::vector<PolygonRecord> polygons;
    int internalAndBorderLinks = 0;
    for (size_t i = 0; i < desc.polygons.size(); ++i)
    {
        const TilePolygon& p = desc.polygons[i];
        // Neighbour codes given by the caller replace the automatic ones. The area keeps its low
        // six bits, as the type sits above them.
        PolygonRecord record{p.vertices, p.neighbours ? *p.neighbours : automaticNeighbours(desc, i), p.flags,
                             std::uint8_t(p.area & 0x3F)};
        // Reserves four links for a border edge, one for an inner edge and none for a wall. An
        // open 4 by 4 grid needs 16 * 4 + 48 = 112.
        for (size_t j = 0; j < p.vertices.size(); ++j)
            internalAndBorderLinks += (record.neighbours[j] & kNavBorderEdgeBit) ? 4 : (record.neighbours[j] ? 1 : 0);
        polygons.push_back(record);
    }
    // Taken before the off-mesh polygons are added, so link i owns polygon offMeshBase + i.
    int offMeshBase = int(polygons.size());
    for (const TileOffMeshLink& link : desc.offMeshLinks)
    {
        auto first = std::uint16_t(vertices.size());
        vertices.push_back(link.start);
        vertices.push_back(link.end);
        PolygonRecord record{{first, std::uint16_t(first + 1)},
                             {},
                             link.flags,
                             std::uint8_t((link.area & 0x3F) | (kNavPolygonOffMesh << 6))};
        polygons.push_back(record);
    }

    // Detail meshes: fans over the polygon, or around a raised centre.
    std::vector<std::array<std::uint32_t, 2>> rangeStarts;
    std::vector<std::array<std::uint16_t, 2>> rangeCounts;
    std::vector<NavVec3> detailVertices;
    std::vector<std::array<std::uint16_t, 3>> detailTriangles;
    if (!desc.noDetail)
    {
        // Covers ground polygons only; off-mesh links get no detail range.
        for (const TilePolygon& p : desc.polygons)
        {
            auto n = std::uint16_t(p.vertices.size());
            rangeStarts.push_back({std::uint32_t(detailVertices.size()), std::uint32_t(detailTriangles.size())});
            if (p.detailCenter)
            {
                detailVertices.push_back(*p.detailCenter);
                // Indices below n are the polygon's corners and n is the raised centre: a square
                // gives (0,1,4), (1,2,4), (2,3,4) and (3,0,4).
                for (std::uint16_t i = 0; i < n; ++i)
                    detailTriangles.push_back({i, std::uint16_t((i + 1) % n), n});
                rangeCounts.push_back({1, n});
            }
            else
            {
                // A fan from corner 0 needs no extra vertex: a square gives (0,1,2) and (0,2,3).
                // The count n - 2 requires at least three corners.
                for (std::uint16_t i = 1; i + 1 < n; ++i)
                    detailTriangles.push_back({0, i, std::uint16_t(i + 1)});
                rangeCounts.push_back({0, std::uint16_t(n - 2)});
            }
        }
    }

    NavVec3 extent = desc.boundsMax - desc.boundsMin;
    // The floor of 0.001 keeps the division below from meeting a zero extent.
    float largest = std::max({extent.x, extent.y, extent.z, 0.001f});
    // Without a given factor the longest side spans about 1000 steps, so a 10 unit tile gets 100
    // steps per unit.
    float factor = desc.quantFactor > 0.0f ? desc.quantFactor : 1000.0f / largest;
    std::vector<BoundsNode> nodes;
    // An empty tile must skip this, as `buildTree` reads its first item unconditionally.
    if (desc.boundsTree && !desc.polygons.empty())
    {
        std::vector<BoundsItem> items;
        for (size_t i = 0; i < desc.polygons.size(); ++i)
        {
            NavVec3 lo = vertices[desc.polygons[i].vertices[0]];
            NavVec3 hi = lo;
            for (std::uint16_t v : desc.polygons[i].vertices)
            {
                lo = navMin(lo, vertices[v]);
                hi = navMax(hi, vertices[v]);
            }
            BoundsItem item{int(i), {}, {}};
            const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
            const float origin[3] = {desc.boundsMin.x, desc.boundsMin.y, desc.boundsMin.z};
            for (int a = 0; a < 3; ++a)
            {
                item.bmin[a] = quantise(los[a], origin[a], factor, false);
                item.bmax[a] = quantise(his[a], origin[a], factor, true);
            }
            items.push_back(item);
        }
        buildTree(items, 0, items.size(), nodes);
    }

    // A negative capacity means work it out, with four links for each off-mesh link; an explicit 0
    // is kept.
    int linkCapacity =
        desc.linkCapacity >= 0 ? desc.linkCapacity : internalAndBorderLinks + int(desc.offMeshLinks.size()) * 4;

    ByteWriter w;
    w.u32(kNavTileMagic);
    w.i32(kNavTileVersion);
    w.i32(desc.x);
    w.i32(desc.y);
    w.i32(desc.layer);
    w.u32(0);
    w.i32(int(polygons.size()));
    w.i32(int(vertices.size()));
    w.i32(linkCapacity);
    w.i32(int(rangeStarts.size()));
    w.i32(int(detailVertices.size()));
    w.i32(int(detailTriangles.size()));
    w.i32(int(nodes.size()));
    w.i32(int(desc.offMeshLinks.size()));
    w.i32(offMeshBase);
    w.u32(desc.noDetail ? kNavTileFlagNoDetail : 0u);
    w.f32(desc.walkableHeight);
    w.f32(desc.walkableRadius);
    w.f32(desc.walkableClimb);
    w.vec(desc.boundsMin);
    w.vec(desc.boundsMax);
    w.f32(factor);

    for (NavVec3 v : vertices)
        w.vec(v);
    for (const PolygonRecord& p : polygons)
    {
        w.u32(kNavNoLink);
        // Unused corners are padded with 0, which keeps every polygon record at 36 bytes.
        for (size_t j = 0; j < 6; ++j)
            w.u16(j < p.vertices.size() ? p.vertices[j] : 0);
        for (size_t j = 0; j < 6; ++j)
            w.u16(p.neighbours[j]);
        w.u32(p.flags);
        w.u8(std::uint8_t(p.vertices.size()));
        w.u8(p.areaAndType);
        w.u16(0);
    }
    // The slots are written empty, but they must take up their full 12 bytes each because the
    // arrays after them have no offsets of their own.
    for (int i = 0; i < linkCapacity; ++i)
    {
        w.u32(0);
        w.u32(kNavNoLink);
        w.u32(0);
    }
    for (size_t i = 0; i < rangeStarts.size(); ++i)
    {
        w.u32(rangeStarts[i][0]);
        w.u32(rangeStarts[i][1]);
        w.u16(rangeCounts[i][0]);
        w.u16(rangeCounts[i][1]);
    }
    for (NavVec3 v : detailVertices)
        w.vec(v);
    for (const auto& t : detailTriangles)
    {
        w.u16(t[0]);
        w.u16(t[1]);
        w.u16(t[2]);
        // Padding that brings a triangle to 8 bytes, so the arrays after it stay on four-byte
        // boundaries.
        w.u16(0);
    }
    for (const BoundsNode& node : nodes)
    {
        for (int a = 0; a < 3; ++a)
            w.u16(std::uint16_t(node.bmin[a]));
        for (int a = 0; a < 3; ++a)
            w.u16(std::uint16_t(node.bmax[a]));
        w.i32(node.index);
    }
    for (size_t i = 0; i < desc.offMeshLinks.size(); ++i)
    {
        const TileOffMeshLink& link = desc.offMeshLinks[i];
        w.vec(link.start);
        w.vec(link.end);
        w.f32(link.radius);
        w.f32(kNavNoCostOverride);
        w.u16(std::uint16_t(offMeshBase + int(i)));
        w.u8(link.bidirectional ? kNavOffMeshBidirectional : 0);
        // The side comes from the link's end point alone; the start plays no part.
        w.u8(boundsSide(link.end, desc.boundsMin, desc.boundsMax));
        w.u32(link.userValue);
    }
    return w.take();
}

std::vector<std::uint8_t> writeNavTileSet(const Orvex::NavMeshParameters& params,
                                          const std::vector<TileSetEntry>& entries)
{
    ByteWriter w;
    w.u32(Orvex::kNavTileSetMagic);
    w.i32(Orvex::kNavTileSetVersion);
    w.i32(int(entries.size()));
    w.vec(params.origin);
    w.f32(params.tileWidth);
    w.f32(params.tileDepth);
    w.i32(params.maxTiles);
    w.i32(params.maxPolygons);
    for (const TileSetEntry& entry : entries)
    {
        w.u32(entry.tileRef);
        // The byte size lets a reader step to the next entry, as entries follow each other without
        // padding.
        w.u32(std::uint32_t(entry.data.size()));
        w.bytes(entry.data);
    }
    return w.take();
}

AlignedTile::AlignedTile(const std::vector<std::uint8_t>& bytes) : m_Size(int(bytes.size()))
{
    // `aligned_alloc` wants a size that is a multiple of the alignment, so 20 bytes round up to
    // 32. The extra 16 keep the request above zero for an empty tile; `m_Size` holds the unrounded
    // size.
    m_Data = static_cast<std::uint8_t*>(std::aligned_alloc(16, (bytes.size() + 15) / 16 * 16 + 16));
    if (!bytes.empty())
        std::memcpy(m_Data, bytes.data(), bytes.size());
}

AlignedTile::~AlignedTile()
{
    std::free(m_Data);
}

} // namespace nav_test

} // namespace Orvex
