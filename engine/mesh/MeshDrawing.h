#pragma once

// Drawing a mesh at once, outside the render loops: one submesh or all of
// them with a given matrix (Graphics.DrawMeshNow and the render-loop path).

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"

namespace Orvex
{
class ChannelAssigns;
class Mesh;
class VBO;

// A subset past the last submesh draws the last one.
void DrawMeshSubset(VBO& vbo, const Mesh& mesh, const ChannelAssigns& channels, int subset);
// Through the mesh's shared buffer; nothing when it has none.
void DrawMeshSubsetShared(const ChannelAssigns& channels, Mesh& mesh, int subset);
// The current camera's view and the matrix as world matrix (its type the
// flag), subset -1 for every submesh; the device's view and world come back after.
void DrawMeshWithMatrix(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subset,
                        int worldOnlyFlag);
// At a position and rotation with unit scale.
void DrawMeshNow(const ChannelAssigns& channels, Mesh& mesh, const Vector3f& position, const Quaternionf& rotation,
                 int subset);
void DrawMeshNowWithMatrix(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subset);

} // namespace Orvex
