/*
 * Turns a quadtree node into drawable data in two independent halves. The vertex half samples the
 * heightmap at the node's level into a temporary array, describes its layout and hands it to the
 * buffer; the index half hands over the cached strip for an edge mask. Both write their counts
 * back into the node, which is what a later draw reads. The vertex order must match PatchVertex,
 * since the strips index by it.
 */
#include "engine/terrain/PatchVertices.h"

#include "engine/gfx/VBO.h"
#include "engine/mesh/VertexData.h"
#include "engine/terrain/Heightmap.h"
#include "engine/terrain/PatchMeshes.h"
#include "engine/terrain/TerrainPatchRenderer.h"

#include <cstddef>
#include <vector>

namespace Orvex
{
namespace
{
constexpr int kTopologyStrip = 1;
}

void FillPatchVertices(const Heightmap& map, TerrainVertex* out, int px, int py, int level,
                       const TerrainPatchRenderer* neighbours)
{
    // Distance in height samples between adjacent vertices: level 0 uses each sample, level 2 each
    // fourth one (s = 4). The patch origin scales by s too, so px and py count patches of this
    // level.
    const int s = 1 << level;
    const Vector3f& scale = map.GetScale();
    const float du = 1.0f / static_cast<float>(map.GetWidth() - 1);
    const float dv = 1.0f / static_cast<float>(map.GetHeight() - 1);
    const std::vector<std::int16_t>& heights = map.GetHeights();
    for (int i = 0; i < kPatchVertexSide; ++i)
        for (int j = 0; j < kPatchVertexSide; ++j)
        {
            const int x = (kPatchSteps * px + i) * s;
            const int y = (kPatchSteps * py + j) * s;
            TerrainVertex& v = out[17 * i + j];
            // Heights are stored x-major, one run of GetHeight() samples per x. The index is
            // unchecked, so the node must lie within the map.
            const float h = heights[static_cast<size_t>(x) * map.GetHeight() + y];
            v.position = Vector3f(x * scale.x, h * scale.y / kHeightSampleMax, y * scale.z);
            v.normal = map.SampleNormalAcrossNeighbours(x, y, neighbours);
            // Same expression on both sides of a patch edge: shared edges get identical coordinates.
            v.uv = Vector2f(static_cast<float>(kPatchSteps * px * s) * du + static_cast<float>(i * s) * du,
                            static_cast<float>(kPatchSteps * py * s) * dv + static_cast<float>(j * s) * dv);
        }
}

void BuildPatchVertexBuffer(const Heightmap& map, VBO& buffer, QuadTreeNode& node,
                            const TerrainPatchRenderer* neighbours)
{
    // Local to this call: data.buffer points into this array, which is gone once the function
    // returns.
    std::vector<TerrainVertex> vertices(kPatchVertexCount);
    FillPatchVertices(map, vertices.data(), node.px, node.py, node.level, neighbours);
    VertexBufferData data{};
    data.channels[kShaderChannelVertex] = {0, offsetof(TerrainVertex, position), kChannelFormatFloat, 3};
    data.channels[kShaderChannelNormal] = {0, offsetof(TerrainVertex, normal), kChannelFormatFloat, 3};
    data.channels[kShaderChannelTexCoord0] = {0, offsetof(TerrainVertex, uv), kChannelFormatFloat, 2};
    // Both texture channels read the same uv bytes, so the second set costs no vertex memory, but
    // it still needs its own bit in channelMask.
    data.channels[kShaderChannelTexCoord1] = data.channels[kShaderChannelTexCoord0];
    data.streams[0].channelMask = kChannelMaskPosition | kChannelMaskNormal | kChannelMaskUV0 | kChannelMaskUV1;
    data.streams[0].stride = sizeof(TerrainVertex);
    data.buffer = reinterpret_cast<const std::uint8_t*>(vertices.data());
    data.bufferSize = static_cast<std::uint32_t>(vertices.size() * sizeof(TerrainVertex));
    data.vertexCount = kPatchVertexCount;
    buffer.UpdateVertexData(data);
    node.vertexCount = kPatchVertexCount;
    node.localBounds = map.PatchBounds(node.px, node.py, node.level);
}

void BuildPatchIndexBuffer(VBO& buffer, QuadTreeNode& node, int edgeMask)
{
    const std::vector<std::uint16_t>& strip = GetPatchIndexStrip(edgeMask);
    IndexBufferData data{};
    data.indices = strip.data();
    data.count = static_cast<std::uint32_t>(strip.size());
    // The topology is passed as a bit here (1 << 1 = 2), while node.topology below keeps the plain
    // value 1 for the draw call.
    data.topologyMask = 1u << kTopologyStrip;
    buffer.UpdateIndexData(data);
    node.indexCount = static_cast<int>(strip.size());
    node.topology = kTopologyStrip;
}

} // namespace Orvex
