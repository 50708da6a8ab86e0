#include "engine/mesh/MeshBatching.h"

#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VBO.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/player/BuildSettings.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Orvex
{
namespace
{
struct NodeMesh
{
    MeshRenderer* renderer = nullptr;
    Mesh* mesh = nullptr;
    VBO* vbo = nullptr;
    SubMesh sub;
    uint32_t avail = 0;
    int staticKey = 0;
};

// Kind-1 entries of the batch list are mesh renderers.
MeshRenderer& MeshRendererOf(const BatchInstance& node)
{
    return static_cast<MeshRenderer&>(static_cast<Renderer&>(*node.renderer));
}

// False when the node has no mesh to draw or no vertex buffer. Reads the mesh and static batch
// key the batch list copied, not the renderer: the batch's renderers come in draw order, not
// memory order, and each line of one read here would be a cache miss.
bool Resolve(const BatchInstance& node, uint32_t channels, NodeMesh& out)
{
    out.renderer = &MeshRendererOf(node);
    out.mesh = node.mesh;
    if (out.mesh == nullptr || out.mesh->GetSubMeshCount() == 0)
        return false;
    out.vbo = out.mesh->GetSharedVBO(kChannelMaskAll & out.mesh->GetAvailableChannels());
    if (out.vbo == nullptr)
        return false;
    const uint32_t last = out.mesh->GetSubMeshCount() - 1;
    out.sub = out.mesh->GetSubMesh(std::min<uint32_t>(static_cast<uint32_t>(std::max(node.submesh, 0)), last));
    out.avail = out.mesh->GetAvailableChannels() & channels;
    out.staticKey = node.staticBatchKey;
    return true;
}

// Indices a submesh takes in a batch: strips need room to be joined.
uint32_t BatchIndexCost(const SubMesh& sub)
{
    return sub.indexCount + (sub.topology == kTopologyTriangleStrip ? 3 : 0);
}

bool DynamicBatchingEnabled()
{
    const BuildSettings* settings = GetBuildSettings();
    return settings == nullptr || settings->EnableDynamicBatching();
}

void DrawOneByOne(const BatchInstance* nodes, int count, const ChannelAssigns& channels, float inverseScale)
{
    GfxDevice& device = *GetGfxDevice();
    for (int i = 0; i < count; ++i)
    {
        NodeMesh resolved;
        if (!Resolve(nodes[i], channels.GetSourceMap(), resolved))
            continue;
        device.SetInverseScale(inverseScale);
        device.SetWorldMatrixAndType(nodes[i].matrix, nodes[i].transformType);
        resolved.renderer->Render(nodes[i].submesh, channels);
    }
}

// Nodes of one combined mesh: one draw over its vertex buffer.
int StaticGroup(const BatchInstance* nodes, int count, const NodeMesh& first, uint32_t channels,
                std::vector<NodeMesh>& group)
{
    group.assign(1, first);
    uint32_t total = BatchIndexCost(first.sub);
    for (int j = 1; j < count; ++j)
    {
        NodeMesh next;
        if (!Resolve(nodes[j], channels, next) || nodes[j].transformType != nodes[0].transformType ||
            next.staticKey != first.staticKey || next.sub.topology != first.sub.topology || next.vbo != first.vbo ||
            next.avail != first.avail || total + BatchIndexCost(next.sub) > kMaxStaticBatchIndices)
            break;
        total += BatchIndexCost(next.sub);
        group.push_back(next);
    }
    return static_cast<int>(group.size());
}

bool DrawStaticGroup(const BatchInstance* nodes, const std::vector<NodeMesh>& group, const ChannelAssigns& channels)
{
    IndexBufferData indices{};
    group[0].mesh->FillIndexBufferData(indices);
    if (group.size() < 2 || indices.indices == nullptr)
        return false;
    GfxDevice& device = *GetGfxDevice();
    device.BeginDynamicBatching(channels, group[0].sub.topology);
    for (const NodeMesh& node : group)
        device.DynamicBatchMesh(node.sub.firstVertex, node.sub.vertexCount, node.sub.firstByte, indices.indices,
                                node.sub.indexCount);
    device.EndDynamicBatching(*group[0].vbo, nodes[0].matrix, nodes[0].transformType);
    return true;
}

bool CanStartDynamicGroup(const NodeMesh& node, uint32_t channels)
{
    const uint32_t indices = node.sub.indexCount + (node.sub.topology == kTopologyTriangleStrip ? 1 : 0);
    return node.staticKey == 0 && DynamicBatchingEnabled() && node.sub.topology != kTopologyLineStrip &&
           CanDynamicBatchMesh(*node.mesh, channels, node.sub.vertexCount) && indices < kMaxDynamicBatchMeshIndices;
}

// Small meshes transformed on the CPU into one buffer.
int DynamicGroup(const BatchInstance* nodes, int count, const NodeMesh& first, uint32_t channels,
                 std::vector<NodeMesh>& group, uint32_t& indexTotal, uint32_t& vertexTotal)
{
    group.assign(1, first);
    indexTotal = BatchIndexCost(first.sub);
    vertexTotal = first.sub.vertexCount;
    for (int j = 1; j < count; ++j)
    {
        NodeMesh next;
        if (!Resolve(nodes[j], channels, next) || nodes[j].transformType != nodes[0].transformType ||
            next.staticKey != 0 || next.sub.topology != first.sub.topology ||
            !CanDynamicBatchMesh(*next.mesh, channels, next.sub.vertexCount) ||
            indexTotal + BatchIndexCost(next.sub) > kMaxDynamicBatchMeshIndices ||
            vertexTotal + next.sub.vertexCount >= kMaxDynamicBatchVertices || next.avail != first.avail)
            break;
        indexTotal += BatchIndexCost(next.sub);
        vertexTotal += next.sub.vertexCount;
        group.push_back(next);
    }
    return static_cast<int>(group.size());
}

bool DrawDynamicGroup(const BatchInstance* nodes, const std::vector<NodeMesh>& group, const ChannelAssigns& channels,
                      uint32_t indexTotal, uint32_t vertexTotal)
{
    GfxDevice& device = *GetGfxDevice();
    const uint32_t avail = group[0].avail;
    if (!device.BeginStaticBatching(channels, avail, vertexTotal, indexTotal, group[0].sub.topology))
        return false;
    // Runs of one mesh are common (the same prop many times): its layout is read once per run.
    const Mesh* sourceMesh = nullptr;
    BatchVertexSource source{};
    IndexBufferData indices{};
    for (size_t i = 0; i < group.size(); ++i)
    {
        const NodeMesh& node = group[i];
        if (node.mesh != sourceMesh)
        {
            sourceMesh = node.mesh;
            VertexBufferData vertices{};
            node.mesh->FillVertexBufferData(avail, vertices);
            std::copy(std::begin(vertices.channels), std::end(vertices.channels), source.channels);
            std::copy(std::begin(vertices.streams), std::end(vertices.streams), source.streams);
            source.data = vertices.buffer;
            source.vertexCount = vertices.vertexCount;
            indices = IndexBufferData{};
            node.mesh->FillIndexBufferData(indices);
        }
        device.StaticBatchMesh(nodes[i].matrix, source, node.sub.firstVertex, node.sub.vertexCount, node.sub.firstByte,
                               indices.indices, node.sub.indexCount);
    }
    // Uniform scale is baked into the vertices but their normals keep their length.
    int type = nodes[group.size() - 1].transformType;
    if ((type & 3) == 1)
        type = (type & ~3) | 2;
    device.SetInverseScale(1.0f);
    device.EndStaticBatching(type);
    return true;
}

} // namespace

bool CanDynamicBatchMesh(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    if (mesh.GetStreamCompression() != 0 || mesh.GetIndexCount() == 0)
        return false;
    const uint32_t used = static_cast<uint32_t>(std::popcount(channelMask));
    return vertexCount <= kMaxDynamicBatchSubMeshVertices && vertexCount * used <= kMaxDynamicBatchVertexChannels;
}

void RenderMeshRendererBatch(const BatchInstance* nodes, int count, const ChannelAssigns& channelAssigns)
{
    GfxDevice& device = *GetGfxDevice();
    const float inverseScale = device.GetInverseScale().w;
    const uint32_t channels = channelAssigns.GetSourceMap();
    std::vector<NodeMesh> group;
    int i = 0;
    while (i < count)
    {
        NodeMesh first;
        if (!Resolve(nodes[i], channels, first))
        {
            ++i;
            continue;
        }
        int taken = 1;
        if (first.staticKey != 0)
        {
            taken = StaticGroup(nodes + i, count - i, first, channels, group);
            if (!DrawStaticGroup(nodes + i, group, channelAssigns))
                DrawOneByOne(nodes + i, taken, channelAssigns, inverseScale);
        }
        else if (CanStartDynamicGroup(first, channels))
        {
            uint32_t indexTotal = 0, vertexTotal = 0;
            taken = DynamicGroup(nodes + i, count - i, first, channels, group, indexTotal, vertexTotal);
            if (indexTotal == 0 || vertexTotal == 0)
            {
                // Nothing to draw.
            }
            else if (taken < 2 || !DrawDynamicGroup(nodes + i, group, channelAssigns, indexTotal, vertexTotal))
                DrawOneByOne(nodes + i, taken, channelAssigns, inverseScale);
        }
        else
            DrawOneByOne(nodes + i, 1, channelAssigns, inverseScale);
        i += taken;
    }
    device.SetInverseScale(inverseScale);
}

} // namespace Orvex
