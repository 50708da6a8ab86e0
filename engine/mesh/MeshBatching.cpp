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
#include <unordered_map>
#include <vector>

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

// Resolve for the node after `previous`: a run of one mesh and submesh resolves as its first
// node did (nothing runs in between that could change the mesh or lose its buffer), so only the
// renderer and static batch key are taken anew. True in `same` when the run goes on.
bool ResolveNext(const BatchInstance& node, const BatchInstance& previous, const NodeMesh& resolved, uint32_t channels,
                 NodeMesh& out, bool& same)
{
    same = node.mesh == previous.mesh && node.submesh == previous.submesh;
    if (!same)
        return Resolve(node, channels, out);
    out = resolved;
    out.renderer = &MeshRendererOf(node);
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
        bool same = false;
        if (!ResolveNext(nodes[j], nodes[j - 1], group.back(), channels, next, same) ||
            nodes[j].transformType != nodes[0].transformType || next.staticKey != first.staticKey ||
            next.sub.topology != first.sub.topology || next.vbo != first.vbo || next.avail != first.avail ||
            total + BatchIndexCost(next.sub) > kMaxStaticBatchIndices)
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
        bool same = false;
        // The mesh test passed for the node before when the run goes on.
        if (!ResolveNext(nodes[j], nodes[j - 1], group.back(), channels, next, same) ||
            nodes[j].transformType != nodes[0].transformType || next.staticKey != 0 ||
            next.sub.topology != first.sub.topology ||
            (!same && !CanDynamicBatchMesh(*next.mesh, channels, next.sub.vertexCount)) ||
            indexTotal + BatchIndexCost(next.sub) > kMaxDynamicBatchMeshIndices ||
            vertexTotal + next.sub.vertexCount >= kMaxDynamicBatchVertices || next.avail != first.avail)
            break;
        indexTotal += BatchIndexCost(next.sub);
        vertexTotal += next.sub.vertexCount;
        group.push_back(next);
    }
    return static_cast<int>(group.size());
}

// Most scenery stands still: a dynamic batch of the same meshes with the same vertex and index data at the
// same matrices comes out of the CPU transform as the frame before, byte for byte. Such a batch is kept
// (after it was seen alike twice, so that moving ones cost no copy) and drawn again from what was kept.
// Kept batches are found by their first renderer; what they hold is only compared, never followed.
struct KeptMember
{
    const Mesh* mesh;
    uint32_t firstVertex;
    uint32_t vertexCount;
    uint32_t firstByte;
    uint32_t indexCount;
    Matrix4x4f matrix;
};

// Consecutive members of one mesh: the mesh's vertex layout, vertices and indices as they were.
struct KeptRun
{
    const Mesh* mesh = nullptr;
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    uint32_t vertexCount = 0;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
};

struct KeptBatch
{
    std::vector<KeptMember> members;
    std::vector<KeptRun> runs;
    bool drawable = false;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    int meshCount = 0;
    uint64_t used = 0;
    size_t bytes = 0;
};

struct KeptBatchKey
{
    const void* renderer;
    int32_t submesh;
    uint32_t members;
    uint32_t channels;
    int32_t topology;
    bool operator==(const KeptBatchKey&) const = default;
};

struct KeptBatchKeyHash
{
    size_t operator()(const KeptBatchKey& key) const
    {
        uint64_t h = reinterpret_cast<uintptr_t>(key.renderer) * 0x9E3779B97F4A7C15ull;
        h ^= (uint64_t(uint32_t(key.submesh)) << 32 | key.members) * 0xC2B2AE3D27D4EB4Full;
        h ^= (uint64_t(key.channels) << 32 | uint32_t(key.topology)) * 0x165667B19E3779F9ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// Batches stay only as long as their first renderer: its destruction lets them go, so nothing of a
// finished level stays and a new renderer at the same address starts afresh.
class KeptBatches
{
public:
    KeptBatch& Find(const KeptBatchKey& key)
    {
        ++m_Clock;
        auto found = m_Batches.find(key);
        if (found == m_Batches.end())
        {
            if (m_Batches.size() >= kMaxBatches || m_Bytes > kMaxBytes)
                DropUnused();
            found = m_Batches.emplace(key, KeptBatch{}).first;
            m_KeysOf[key.renderer].push_back(key);
        }
        found->second.used = m_Clock;
        return found->second;
    }
    void Resized(KeptBatch& batch)
    {
        m_Bytes -= batch.bytes;
        batch.bytes =
            batch.members.capacity() * sizeof(KeptMember) + batch.vertices.capacity() + batch.indices.capacity() * 2;
        for (const KeptRun& run : batch.runs)
            batch.bytes += sizeof(KeptRun) + run.vertices.capacity() + run.indices.capacity() * 2;
        m_Bytes += batch.bytes;
    }
    void Forget(const void* renderer)
    {
        const auto keys = m_KeysOf.find(renderer);
        if (keys == m_KeysOf.end())
            return;
        for (const KeptBatchKey& key : keys->second)
        {
            const auto found = m_Batches.find(key);
            m_Bytes -= found->second.bytes;
            m_Batches.erase(found);
        }
        m_KeysOf.erase(keys);
    }
    bool Holds(const void* renderer) const { return m_KeysOf.contains(renderer); }
    void Clear()
    {
        m_Batches.clear();
        m_KeysOf.clear();
        m_Bytes = 0;
    }

private:
    static constexpr size_t kMaxBatches = 1024;
    static constexpr size_t kMaxBytes = size_t(64) << 20;
    // Batches not drawn in the last so many batch draws are let go; all of them when that is not enough.
    static constexpr uint64_t kUnusedAfter = 4096;

    void DropUnused()
    {
        for (auto it = m_Batches.begin(); it != m_Batches.end();)
        {
            if (it->second.used + kUnusedAfter < m_Clock)
            {
                m_Bytes -= it->second.bytes;
                Unindex(it->first);
                it = m_Batches.erase(it);
            }
            else
                ++it;
        }
        if (m_Batches.size() >= kMaxBatches || m_Bytes > kMaxBytes)
            Clear();
    }
    void Unindex(const KeptBatchKey& key)
    {
        const auto keys = m_KeysOf.find(key.renderer);
        std::erase(keys->second, key);
        if (keys->second.empty())
            m_KeysOf.erase(keys);
    }

    std::unordered_map<KeptBatchKey, KeptBatch, KeptBatchKeyHash> m_Batches;
    // The keys of each first renderer's batches.
    std::unordered_map<const void*, std::vector<KeptBatchKey>> m_KeysOf;
    size_t m_Bytes = 0;
    uint64_t m_Clock = 0;
};

KeptBatches& GetKeptBatches()
{
    static KeptBatches batches;
    return batches;
}

// The vertices and indices a run of one mesh is made from.
struct RunSource
{
    BatchVertexSource vertices{};
    uint32_t vertexBytes = 0;
    IndexBufferData indices{};
};

RunSource ReadRunSource(Mesh& mesh, uint32_t channels)
{
    RunSource source;
    VertexBufferData vertices{};
    mesh.FillVertexBufferData(channels, vertices);
    std::copy(std::begin(vertices.channels), std::end(vertices.channels), source.vertices.channels);
    std::copy(std::begin(vertices.streams), std::end(vertices.streams), source.vertices.streams);
    source.vertices.data = vertices.buffer;
    source.vertices.vertexCount = vertices.vertexCount;
    source.vertexBytes = vertices.buffer != nullptr ? vertices.bufferSize : 0;
    mesh.FillIndexBufferData(source.indices);
    return source;
}

bool SameRun(const KeptRun& run, const Mesh* mesh, const RunSource& source)
{
    const uint32_t indexCount = source.indices.indices != nullptr ? source.indices.count : 0;
    return run.mesh == mesh && run.vertexCount == source.vertices.vertexCount &&
           run.vertices.size() == source.vertexBytes && run.indices.size() == indexCount &&
           std::memcmp(run.channels, source.vertices.channels, sizeof run.channels) == 0 &&
           std::memcmp(run.streams, source.vertices.streams, sizeof run.streams) == 0 &&
           (source.vertexBytes == 0 ||
            std::memcmp(run.vertices.data(), source.vertices.data, source.vertexBytes) == 0) &&
           (indexCount == 0 || std::memcmp(run.indices.data(), source.indices.indices, size_t(indexCount) * 2) == 0);
}

void KeepRun(KeptRun& run, const Mesh* mesh, const RunSource& source)
{
    run.mesh = mesh;
    std::copy(std::begin(source.vertices.channels), std::end(source.vertices.channels), run.channels);
    std::copy(std::begin(source.vertices.streams), std::end(source.vertices.streams), run.streams);
    run.vertexCount = source.vertices.vertexCount;
    run.vertices.assign(source.vertices.data, source.vertices.data + source.vertexBytes);
    const uint32_t indexCount = source.indices.indices != nullptr ? source.indices.count : 0;
    run.indices.assign(source.indices.indices, source.indices.indices + indexCount);
}

KeptMember MemberOf(const BatchInstance& node, const NodeMesh& mesh)
{
    return {mesh.mesh,          mesh.sub.firstVertex, mesh.sub.vertexCount,
            mesh.sub.firstByte, mesh.sub.indexCount,  node.matrix};
}

bool SameMember(const KeptMember& kept, const KeptMember& now)
{
    return kept.mesh == now.mesh && kept.firstVertex == now.firstVertex && kept.vertexCount == now.vertexCount &&
           kept.firstByte == now.firstByte && kept.indexCount == now.indexCount &&
           std::memcmp(kept.matrix.m_Data, now.matrix.m_Data, sizeof now.matrix.m_Data) == 0;
}

// Compares the group with what the batch kept and keeps the group where they differ. `sources` gets the
// source of each run.
bool MatchOrKeep(KeptBatch& kept, const BatchInstance* nodes, const std::vector<NodeMesh>& group, uint32_t channels,
                 std::vector<RunSource>& sources)
{
    bool same = kept.members.size() == group.size();
    for (size_t i = 0; same && i < group.size(); ++i)
        same = SameMember(kept.members[i], MemberOf(nodes[i], group[i]));
    // A group that moved keeps its meshes: only runs whose mesh data changed are copied again.
    thread_local std::vector<const Mesh*> changedRuns;
    sources.clear();
    changedRuns.clear();
    for (size_t i = 0; i < group.size(); ++i)
        if (i == 0 || group[i].mesh != group[i - 1].mesh)
        {
            sources.push_back(ReadRunSource(*group[i].mesh, channels));
            const size_t run = sources.size() - 1;
            const bool runSame = run < kept.runs.size() && SameRun(kept.runs[run], group[i].mesh, sources.back());
            changedRuns.push_back(runSame ? nullptr : group[i].mesh);
            same = same && runSame;
        }
    same = same && sources.size() == kept.runs.size();
    if (same)
        return true;
    kept.drawable = false;
    kept.vertices.clear();
    kept.indices.clear();
    kept.members.clear();
    for (size_t i = 0; i < group.size(); ++i)
        kept.members.push_back(MemberOf(nodes[i], group[i]));
    kept.runs.resize(sources.size());
    for (size_t run = 0; run < sources.size(); ++run)
        if (changedRuns[run] != nullptr)
            KeepRun(kept.runs[run], changedRuns[run], sources[run]);
    GetKeptBatches().Resized(kept);
    return false;
}

// What the open static batch wrote, kept to draw again; only a batch all of whose meshes went in.
void KeepContents(KeptBatch& kept, const GfxDevice& device, int meshes)
{
    const uint8_t* vertices = nullptr;
    const uint16_t* indices = nullptr;
    uint32_t vertexCount = 0, stride = 0, indexCount = 0;
    int meshCount = 0;
    if (!device.GetStaticBatchContents(vertices, vertexCount, stride, indices, indexCount, meshCount) ||
        meshCount != meshes)
        return;
    kept.vertices.assign(vertices, vertices + size_t(vertexCount) * stride);
    kept.indices.assign(indices, indices + indexCount);
    kept.vertexCount = vertexCount;
    kept.indexCount = indexCount;
    kept.meshCount = meshCount;
    kept.drawable = true;
    GetKeptBatches().Resized(kept);
}

bool DrawDynamicGroup(const BatchInstance* nodes, const std::vector<NodeMesh>& group, const ChannelAssigns& channels,
                      uint32_t indexTotal, uint32_t vertexTotal)
{
    GfxDevice& device = *GetGfxDevice();
    const uint32_t avail = group[0].avail;
    const int topology = group[0].sub.topology;
    // Uniform scale is baked into the vertices but their normals keep their length.
    int type = nodes[group.size() - 1].transformType;
    if ((type & 3) == 1)
        type = (type & ~3) | 2;

    thread_local std::vector<RunSource> sources;
    KeptBatch& kept = GetKeptBatches().Find(
        {nodes[0].renderer, nodes[0].submesh, static_cast<uint32_t>(group.size()), avail, topology});
    const bool same = MatchOrKeep(kept, nodes, group, avail, sources);
    if (same && kept.drawable)
    {
        device.SetInverseScale(1.0f);
        device.DrawKeptStaticBatch(channels, avail, topology, kept.vertices.data(), kept.vertexCount,
                                   kept.indices.data(), kept.indexCount, kept.meshCount, type);
        return true;
    }
    if (!device.BeginStaticBatching(channels, avail, vertexTotal, indexTotal, topology))
        return false;
    size_t run = 0;
    for (size_t i = 0; i < group.size(); ++i)
    {
        const NodeMesh& node = group[i];
        if (i > 0 && node.mesh != group[i - 1].mesh)
            ++run;
        const RunSource& source = sources[run];
        device.StaticBatchMesh(nodes[i].matrix, source.vertices, node.sub.firstVertex, node.sub.vertexCount,
                               node.sub.firstByte, source.indices.indices, node.sub.indexCount);
    }
    if (same)
        KeepContents(kept, device, static_cast<int>(group.size()));
    device.SetInverseScale(1.0f);
    device.EndStaticBatching(type);
    return true;
}

} // namespace

void ClearKeptMeshBatches()
{
    GetKeptBatches().Clear();
}

void ForgetKeptMeshBatches(const BatchableRenderer& renderer)
{
    GetKeptBatches().Forget(&renderer);
}

bool HoldsKeptMeshBatches(const BatchableRenderer* renderer)
{
    return GetKeptBatches().Holds(renderer);
}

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
    // Kept between calls, so that a steady frame's groups allocate nothing.
    thread_local std::vector<NodeMesh> group;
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
