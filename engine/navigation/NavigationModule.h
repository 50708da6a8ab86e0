#pragma once

// Start-up and shutdown of the navigation module. The navigation core
// (tiles, mesh, queries) registers no classes and fills no hooks of its own;
// meshes and queries are made and destroyed by their owners.

namespace Orvex
{

void StartNavigation();
void ShutdownNavigation();

} // namespace Orvex
