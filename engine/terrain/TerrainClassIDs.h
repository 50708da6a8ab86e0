#pragma once

// Class IDs of the terrain classes (serialized files store these numbers)
// and the terrain's shared constants.

namespace Orvex
{
constexpr int kTerrainColliderClassIDValue = 154;
constexpr int kTerrainDataClassIDValue = 156;
constexpr int kTerrainClassIDValue = 218;
constexpr int kTreeClassIDValue = 193;

// Hide flags of the objects the terrain makes for its own use (never saved),
// and of its per-camera meshes and textures (not saved).
constexpr int kTerrainOwnedHideFlags = 13;
constexpr int kTerrainDontSaveHideFlags = 4;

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
