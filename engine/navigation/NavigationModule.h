#pragma once

namespace Orvex
{
// Start-up and shutdown of the navigation module. The navigation core
// (tiles, mesh, queries) registers no classes and fills no hooks of its own;
// meshes and queries are made and destroyed by their owners.

void StartNavigation();
void ShutdownNavigation();

} // namespace Orvex
