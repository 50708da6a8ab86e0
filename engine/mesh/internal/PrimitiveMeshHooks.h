#pragma once

// The mesh side of primitive game objects: built-in meshes into their mesh
// filters and the default material into their renderers.

namespace Orvex
{
void InstallPrimitiveMeshHooks();
void RemovePrimitiveMeshHooks();

} // namespace Orvex
