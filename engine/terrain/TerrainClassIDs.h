#pragma once

// Class IDs of the terrain classes. Serialized files store these numbers.

namespace Orvex
{
constexpr int kTerrainColliderClassIDValue = 154;
constexpr int kTerrainDataClassIDValue = 156;
constexpr int kTerrainClassIDValue = 218;
constexpr int kTreeClassIDValue = 193;

// Flags of "OnTerrainChanged".
enum TerrainChangedFlags : int
{
    kTerrainChangedHeightmap = 1,
    kTerrainChangedTrees = 2,
    kTerrainChangedDelayedHeightmap = 4,
    kTerrainChangedFlushEverything = 8,
    kTerrainChangedWillBeDestroyed = 256,
};

} // namespace Orvex
