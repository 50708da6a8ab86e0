#pragma once

// Entry of the terrain module: registers the terrain data asset (whose class
// start installs the terrain manager) and the terrain collider.

namespace Orvex
{
void RegisterTerrainClasses();
void StartTerrainModule();
void ShutdownTerrainModule();

} // namespace Orvex
