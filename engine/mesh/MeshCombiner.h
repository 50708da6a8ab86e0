#pragma once

// Merges submeshes of several meshes into one target mesh, each moved by
// its own matrix: what scripts' Mesh.CombineMeshes and static batching ask
// for. Costs one pass over the used vertices and indices.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector4.h"

#include <vector>

namespace Orvex
{
class Mesh;

// One mesh instance handed to the combiner.
struct CombineInstanceRecord
{
    Mesh* mesh = nullptr; // null: left out with a warning
    int subMeshIndex = 0; // the submesh of mesh to take
    Matrix4x4f transform; // applied to mesh's vertices when matrices are used
    Vector4f lightmapTilingOffset{1, 1, 0, 0};
    int vertexOffset = 0;
};

// Refusals (an unreadable target or source, the target among the sources)
// are logged and leave the target unchanged. A channel present in any used
// mesh is present in the result; meshes without it contribute zeros (white
// for colours). mergeSubMeshes: all indices in one submesh; otherwise one
// submesh per used record, in order.
void CombineMeshes(const std::vector<CombineInstanceRecord>& records, Mesh& target, bool mergeSubMeshes,
                   bool useMatrices);

} // namespace Orvex
