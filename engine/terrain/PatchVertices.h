#pragma once

// The 17 x 17 vertices of a drawn patch (position, normal, one texture
// coordinate over the whole terrain) and their upload into a patch's vertex
// buffer together with the stitched strip of its edge mask.

#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector3.h"

#include <cstdint>

namespace Orvex
{
class Heightmap;
class TerrainPatchRenderer;
class VBO;
struct QuadTreeNode;

struct TerrainVertex
{
    Vector3f position;
    Vector3f normal;
    Vector2f uv;
};
static_assert(sizeof(TerrainVertex) == 32);

// Writes 289 vertices, v(i, j) at 17 * i + j; border normals come from the
// neighbouring terrains when the renderer knows them.
void FillPatchVertices(const Heightmap& map, TerrainVertex* out, int px, int py, int level,
                       const TerrainPatchRenderer* neighbours);
void BuildPatchVertexBuffer(const Heightmap& map, VBO& buffer, QuadTreeNode& node,
                            const TerrainPatchRenderer* neighbours);
void BuildPatchIndexBuffer(VBO& buffer, QuadTreeNode& node, int edgeMask);

} // namespace Orvex
