#pragma once

// Merges submeshes of several meshes into one target mesh, each moved by
// its own matrix: what scripts' Mesh.CombineMeshes and static batching ask
// for. Costs one pass over the used vertices and indices.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector4.h"

#include <cstdint>
#include <string>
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

// Indices are 16-bit: the most vertices a mesh (and so a combined one) holds.
constexpr uint32_t kMaxCombinedVertices = 65535;

// Refusals (an unreadable target or source, the target among the sources,
// more vertices than 16-bit indices address) are logged and leave the target
// unchanged; false then. A channel present in any used mesh is present in the
// result; meshes without it contribute defaults ((0,1,0) normals, white
// colours). mergeSubMeshes: all indices in one submesh; otherwise one submesh
// per record, in order (empty for a record without a usable mesh). A record
// whose matrix mirrors contributes its triangles in reverse order, keeping
// them front-facing.
bool CombineMeshes(const std::vector<CombineInstanceRecord>& records, Mesh& target, bool mergeSubMeshes,
                   bool useMatrices);

// The two steps on their own, as static batching uses them. The vertex step
// fills target with every usable record's vertices (refused, false, past
// kMaxCombinedVertices); the index step sets its submeshes, taking each
// record's vertexOffset as its base when useInstanceOffsets, else the running
// vertex count.
bool CombineMeshVertices(const std::vector<CombineInstanceRecord>& records, const std::string& name, Mesh& target,
                         bool useMatrices);
void CombineMeshIndices(const std::vector<CombineInstanceRecord>& records, Mesh& target, bool mergeSubMeshes,
                        bool useInstanceOffsets);

} // namespace Orvex
