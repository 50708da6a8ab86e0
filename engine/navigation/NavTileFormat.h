#pragma once

// Byte layout of navigation tile data ('DNAV' 13) and tile sets ('MSET' 1).
// A tile is one contiguous little-endian block: header, vertices, polygons,
// link storage, detail ranges, detail vertices, detail triangles, bounds tree
// and off-mesh link records, back to back; every record size is a multiple of
// 4, so every section is 4-aligned when the block is. The mesh reads a tile
// in place and writes into its links, link heads, off-mesh vertices, polygon
// flags and off-mesh costs and user values, so an attached block stays
// writable. The structs below map the records onto the bytes directly.

#include "engine/navigation/NavStatus.h"
#include "engine/navigation/NavVec3.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace Orvex
{
static_assert(std::endian::native == std::endian::little, "tile data is read in place as little-endian");

constexpr std::uint32_t kNavTileMagic = 0x444E4156u; // 'DNAV'
constexpr std::int32_t kNavTileVersion = 13;
constexpr std::uint32_t kNavTileSetMagic = 0x4D534554u; // 'MSET'
constexpr std::int32_t kNavTileSetVersion = 1;

constexpr int kNavMaxPolygonVertices = 6;
constexpr std::uint32_t kNavNoLink = 0xFFFFFFFFu;
constexpr std::uint8_t kNavNoSide = 0xFF;
constexpr std::uint16_t kNavBorderEdgeBit = 0x8000;  // neighbour code: border edge, side in the low 8 bits
constexpr std::uint32_t kNavTileFlagNoDetail = 1u;   // header tile flags: no usable detail meshes
constexpr std::uint8_t kNavOffMeshBidirectional = 1; // off-mesh record link flags
constexpr float kNavNoCostOverride = -1.0f;

enum NavPolygonType : std::uint8_t
{
    kNavPolygonGround = 0,
    kNavPolygonOffMesh = 1,
};

struct NavMeshTileHeader
{
    std::uint32_t magic;              // 0  'DNAV'
    std::int32_t version;             // 4  13
    std::int32_t x;                   // 8  grid column (world x)
    std::int32_t y;                   // 12 grid row (world z)
    std::int32_t layer;               // 16 layer within the cell
    std::uint32_t reserved;           // 20 not read
    std::int32_t polygonCount;        // 24 ground plus off-mesh polygons
    std::int32_t vertexCount;         // 28
    std::int32_t linkCapacity;        // 32
    std::int32_t detailRangeCount;    // 36
    std::int32_t detailVertexCount;   // 40
    std::int32_t detailTriangleCount; // 44
    std::int32_t boundsNodeCount;     // 48 0 = no bounds tree
    std::int32_t offMeshLinkCount;    // 52
    std::int32_t offMeshBase;         // 56 index of the first off-mesh polygon
    std::uint32_t tileFlags;          // 60 bit 0: no detail meshes
    float walkableHeight;             // 64
    float walkableRadius;             // 68 also capture radius of run-time links
    float walkableClimb;              // 72 vertical snap extent, border step tolerance
    NavVec3 boundsMin;                // 76
    NavVec3 boundsMax;                // 88
    float boundsQuantFactor;          // 100 world-to-bounds-tree scale
};

struct NavMeshPolygon
{
    std::uint32_t linkHead;                           // 0  first link, kNavNoLink = none (rewritten on attach)
    std::uint16_t vertices[kNavMaxPolygonVertices];   // 4
    std::uint16_t neighbours[kNavMaxPolygonVertices]; // 16 0 wall, 1..0x7FFF polygon + 1, 0x8000 | side border
    std::uint32_t flags;                              // 28 tested against the filter's include mask
    std::uint8_t vertexCount;                         // 32 3-6 ground, 2 off-mesh
    std::uint8_t areaAndType;                         // 33 bits 0-5 area, bits 6-7 type
    std::uint8_t padding[2];                          // 34 not read

    std::uint8_t area() const { return areaAndType & 0x3F; }
    std::uint8_t type() const { return areaAndType >> 6; }
};

struct NavMeshPolygonLink
{
    NavPolygonRef target; // 0 polygon the link leads to
    std::uint32_t next;   // 4 next link of the chain, kNavNoLink ends it
    std::uint8_t edge;    // 8 edge crossed; off-mesh: 0 start, 1 far end; 0xFF back link
    std::uint8_t side;    // 9 tile side crossed, 0xFF inside the tile
    std::uint8_t spanMin; // 10 usable part of a border edge, 0-255
    std::uint8_t spanMax; // 11
};

struct NavMeshDetailRange
{
    std::uint32_t firstVertex;   // 0
    std::uint32_t firstTriangle; // 4
    std::uint16_t vertexCount;   // 8
    std::uint16_t triangleCount; // 10
};

// Indices below the polygon's vertex count name polygon vertices; any other
// index k names detail vertex firstVertex + k - vertex count.
struct NavMeshDetailTriangle
{
    std::uint16_t vertices[3];
    std::uint16_t unused;
};

// Quantised box of a subtree; index >= 0 is a leaf's polygon, a negative index
// is -(nodes to skip to leave the subtree). Stored depth first.
struct NavMeshBoundsNode
{
    std::uint16_t boundsMin[3];
    std::uint16_t boundsMax[3];
    std::int32_t index;
};

struct NavMeshOffMeshLinkRecord
{
    NavVec3 start;           // 0
    NavVec3 end;             // 12
    float radius;            // 24 capture radius of both ends
    float costOverride;      // 28 -1 = area cost
    std::uint16_t polygon;   // 32 tile polygon standing for the link
    std::uint8_t linkFlags;  // 34 bit 0 bidirectional
    std::uint8_t farSide;    // 35 side the far end lies beyond, 0xFF inside
    std::uint32_t userValue; // 36
};

// Grid parameters of a mesh, also stored in tile sets.
struct NavMeshParameters
{
    NavVec3 origin;
    float tileWidth;          // along x
    float tileDepth;          // along z
    std::int32_t maxTiles;    // sizes the slot field of references
    std::int32_t maxPolygons; // sizes the polygon field
};

struct NavMeshTileSetHeader
{
    std::uint32_t magic;      // 0 'MSET'
    std::int32_t version;     // 4 1
    std::int32_t tileCount;   // 8 entries that follow
    NavMeshParameters params; // 12
};

// Each set entry: tile reference, data size, then data-size bytes of tile data.
struct NavMeshTileSetEntryHeader
{
    std::uint32_t tileRef;
    std::uint32_t dataSize;
};

static_assert(sizeof(NavMeshTileHeader) == 104);
static_assert(offsetof(NavMeshTileHeader, tileFlags) == 60);
static_assert(offsetof(NavMeshTileHeader, boundsMin) == 76);
static_assert(offsetof(NavMeshTileHeader, boundsQuantFactor) == 100);
static_assert(sizeof(NavMeshPolygon) == 36);
static_assert(offsetof(NavMeshPolygon, flags) == 28);
static_assert(offsetof(NavMeshPolygon, vertexCount) == 32);
static_assert(sizeof(NavMeshPolygonLink) == 12);
static_assert(sizeof(NavMeshDetailRange) == 12);
static_assert(sizeof(NavMeshDetailTriangle) == 8);
static_assert(sizeof(NavMeshBoundsNode) == 16);
static_assert(offsetof(NavMeshBoundsNode, index) == 12);
static_assert(sizeof(NavMeshOffMeshLinkRecord) == 40);
static_assert(offsetof(NavMeshOffMeshLinkRecord, polygon) == 32);
static_assert(offsetof(NavMeshOffMeshLinkRecord, userValue) == 36);
static_assert(sizeof(NavMeshParameters) == 28);
static_assert(sizeof(NavMeshTileSetHeader) == 40);

// Byte offsets of the sections of a tile, from its header counts (which must
// not be negative); `end` is the size the counts require.
struct NavTileLayout
{
    std::int64_t vertices;
    std::int64_t polygons;
    std::int64_t links;
    std::int64_t detailRanges;
    std::int64_t detailVertices;
    std::int64_t detailTriangles;
    std::int64_t boundsNodes;
    std::int64_t offMeshLinks;
    std::int64_t end;
};

NavTileLayout navTileLayout(const NavMeshTileHeader& header);

} // namespace Orvex
