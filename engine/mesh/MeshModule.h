#pragma once

// Entry of the mesh module: records Mesh, Renderer, MeshFilter and
// MeshRenderer, and fills the render module's renderer update step, the
// text meshes' renderer hooks and navigation's object bounds, and installs
// the graphics device's GPU skinning path.

namespace Orvex
{
void RegisterMeshClasses();
void StartMeshModule();
void ShutdownMeshModule();

} // namespace Orvex
