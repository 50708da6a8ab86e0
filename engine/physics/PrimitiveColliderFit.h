#pragma once

// Fits a collider made before its game object's mesh to that mesh: a box
// collider takes the mesh's bounds, a mesh collider the mesh itself. Used
// when primitive game objects are built.

namespace Orvex
{
class Component;
class Object;

void FitColliderToMesh(Component& collider, Object* mesh);

} // namespace Orvex
