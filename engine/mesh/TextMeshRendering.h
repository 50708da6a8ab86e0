#pragma once

// Draws text meshes through the mesh renderer path: each TextMesh gets a
// Mesh of its own (made on first use, engine-internal, never saved) that
// takes a copy of its laid-out text each time it is handed to the game
// object's MeshRenderer, and goes when the TextMesh does.

namespace Orvex
{
class Component;
class Mesh;
class TextMesh;

// Copies the text mesh's geometry into its own Mesh and gives that to the
// renderer (a MeshRenderer; other components are left alone).
void SetTextMeshOnRenderer(Component& meshRenderer, TextMesh& textMesh);
// Destroys the text mesh's own Mesh, if it has one.
void ReleaseTextMeshMesh(TextMesh& textMesh);
// The text mesh's own Mesh, or null.
Mesh* FindTextMeshMesh(const TextMesh& textMesh);

} // namespace Orvex
