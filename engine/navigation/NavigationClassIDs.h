#pragma once

// Class IDs of the navigation classes that the engine's class list does not
// carry yet. Serialized files store these numbers, so they never change.

namespace Orvex
{
constexpr int kOffMeshLinkClassID = 191;
constexpr int kNavMeshClassID = 194;
constexpr int kNavMeshAgentClassID = 195;
constexpr int kNavMeshObstacleClassID = 208;

} // namespace Orvex
