#pragma once

// Writes navigation tile data ('DNAV' 13) and tile sets ('MSET' 1) byte by
// byte at the format's offsets, from a description of convex polygons.
// Neighbour codes are found from shared edges and the tile bounds unless
// given; each ground polygon gets a detail mesh (its fan, or a fan around a
// raised centre vertex); a bounds tree is built unless switched off.
//
// Polygons wind clockwise when x points right and z points up, the order
// the queries' funnel and clipping expect: (x0,z0) (x0,z1) (x1,z1) (x1,z0).

#include "engine/navigation/NavTileFormat.h"
#include "engine/navigation/NavVec3.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Orvex
{
namespace nav_test
{

using Orvex::NavVec3;

struct TilePolygon
{
    std::vector<std::uint16_t> vertices; // indices into TileDescription::vertices, 3-6
    std::uint32_t flags = 1;
    std::uint8_t area = 0;
    // Given codes replace the automatic ones (0 wall, i + 1 polygon i, 0x8000 | side border).
    std::optional<std::array<std::uint16_t, 6>> neighbours;
    // Detail mesh as a fan around this point instead of the polygon's own fan.
    std::optional<NavVec3> detailCenter;
};

struct TileOffMeshLink
{
    NavVec3 start;
    NavVec3 end;
    float radius = 0.5f;
    bool bidirectional = true;
    std::uint32_t userValue = 0;
    std::uint8_t area = 0;
    std::uint32_t flags = 1;
};

struct TileDescription
{
    int x = 0;
    int y = 0;
    int layer = 0;
    NavVec3 boundsMin = {0, 0, 0};
    NavVec3 boundsMax = {0, 0, 0};
    float walkableHeight = 2.0f;
    float walkableRadius = 0.5f;
    float walkableClimb = 0.5f;
    std::vector<NavVec3> vertices;
    std::vector<TilePolygon> polygons;         // ground polygons
    std::vector<TileOffMeshLink> offMeshLinks; // written after the ground polygons
    int linkCapacity = -1;                     // -1: enough for every possible link
    bool boundsTree = true;
    bool noDetail = false;    // tile flags bit 0
    float quantFactor = 0.0f; // 0: chosen from the bounds
};

std::vector<std::uint8_t> writeNavTile(const TileDescription& desc);

struct TileSetEntry
{
    std::uint32_t tileRef = 0;
    std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> writeNavTileSet(const Orvex::NavMeshParameters& params,
                                          const std::vector<TileSetEntry>& entries);

// A tile block copied into 16-byte aligned memory of its own, as the mesh
// expects when a caller attaches data it keeps.
class AlignedTile
{
public:
    explicit AlignedTile(const std::vector<std::uint8_t>& bytes);
    ~AlignedTile();
    AlignedTile(const AlignedTile&) = delete;
    AlignedTile& operator=(const AlignedTile&) = delete;
    std::uint8_t* data() const { return m_Data; }
    int size() const { return m_Size; }

private:
    std::uint8_t* m_Data;
    int m_Size;
};

} // namespace nav_test

} // namespace Orvex
