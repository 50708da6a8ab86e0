#pragma once

// A run-time off-mesh link: a connection between two points of the mesh made
// while the game runs (by off-mesh link components), kept beside the tiles in
// the start tile's slot. Its reference is the start tile's base reference |
// (tile polygon count + record index).

#include "engine/navigation/NavStatus.h"
#include "engine/navigation/NavVec3.h"

#include <cstdint>

namespace Orvex
{
struct RuntimeOffMeshLinkRecord
{
    NavVec3 start;      // as requested
    NavVec3 end;        // as requested
    float radius;       // walkable radius of the start tile
    float costOverride; // -1 = area cost
    std::uint16_t reserved0;
    std::uint8_t bidirectional; // 1 = also travelled end to start
    std::uint8_t endSide;       // side of the end tile seen from the start tile, 0xFF same tile
    std::uint32_t userValue;
    std::int32_t linkHead; // the record's own links in the start slot's pool, -1 = none
    NavVec3 snappedStart;  // nearest point on the start polygon
    NavVec3 snappedEnd;    // nearest point on the end polygon
    std::uint16_t reserved1;
    std::uint32_t flags; // 1 << area
    std::uint8_t area;
    std::int32_t next; // record list or free chain
};

} // namespace Orvex
