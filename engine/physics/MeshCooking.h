#pragma once

// Cooking of engine meshes for collision: the mesh's vertices and triangles
// (strips turned into lists), optionally moved through a scale matrix, cooked
// into the kit's convex or triangle-mesh format, and kit meshes created from
// cooked streams. Every failure answers false or null and the mesh is left
// without collision data.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace platform::physics
{
class CollisionMesh;
class Stream;
} // namespace platform::physics

namespace Orvex
{
class ICollisionMesh;
class MemoryStream;

// Topologies of a sub-mesh that give collision triangles.
enum CollisionTopology : int
{
    kCollisionTopologyTriangles = 0,
    kCollisionTopologyTriangleStrip = 1,
};

bool ExtractCollisionData(ICollisionMesh& mesh, std::vector<Vector3f>& vertices, std::vector<std::uint32_t>& triangles);
// transformFlags: 0 leaves the vertices; otherwise they go through transform, and bit 4 (mirroring) flips the winding.
bool CookMesh(ICollisionMesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags,
              platform::physics::Stream& stream);
platform::physics::CollisionMesh* CreateMeshFromStream(bool convex, platform::physics::Stream& stream);
platform::physics::CollisionMesh* CookAndCreateMesh(ICollisionMesh& mesh, bool convex, const Matrix4x4f& transform,
                                                    int transformFlags);
// A new stream, returned even when cooking failed.
MemoryStream* CookMeshToStream(ICollisionMesh& mesh, bool convex);

} // namespace Orvex
