// Batching and CPU skinning jobs shared by every device.

#include "engine/base/JobScheduler.h"
#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GeometryServices.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/internal/GfxTicks.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Orvex
{
namespace
{

// State of the one dynamic batch in progress. BeginDynamicBatching resets it, DynamicBatchMesh
// gathers indices into it, and EndDynamicBatching draws it. Only indices are copied here; the
// vertices stay in the VBO that is passed at the end.
struct DynamicBatch
{
    uint16_t* indices = nullptr;
    ChannelAssigns channels;
    uint32_t indexCount = 0;
    uint32_t vertexTotal = 0;
    int meshCount = 0;
    int topology = 0;
    // Starts at the largest value so that std::min takes the first mesh's firstVertex;
    // highestVertexEnd starts at 0 for the matching std::max.
    uint32_t lowestVertex = std::numeric_limits<uint32_t>::max();
    uint32_t highestVertexEnd = 0;
    int64_t startTime = 0;
    bool inBatch = false;
};

// State of the one static batch in progress. Unlike a dynamic batch, it writes transformed
// vertices as well as indices into a chunk obtained from the DynamicVBO. While active is false,
// the add and end calls leave it untouched.
struct StaticBatch
{
    ChannelAssigns channels;
    uint32_t channelMask = 0;
    uint32_t vertexLimit = 0;
    // Counted after quads are expanded to triangles, so it can be larger than the index count
    // given to BeginStaticBatching.
    uint32_t indexLimit = 0;
    uint32_t stride = 0;
    uint8_t* vertexStart = nullptr;
    // Moves forward by vertexCount * stride for each accepted mesh, while vertexStart stays at the
    // beginning for GetStaticBatchContents.
    uint8_t* vertexWrite = nullptr;
    uint16_t* indexStart = nullptr;
    uint32_t verticesWritten = 0;
    uint32_t indicesWritten = 0;
    int meshCount = 0;
    int topology = 0;
    int64_t startTime = 0;
    bool quads = false;
    bool active = false;
};

// One skinning task. The job gets a pointer to this entry, so it must keep its address until
// EndSkinning has waited for the group.
struct SkinEntry
{
    SkinMeshInfo info;
    // May be null; the job then uses the destination fields of info just as the caller filled
    // them, and nothing is mapped or unmapped.
    VBO* vbo;
};

// These are shared by all GfxDevice objects, not kept per device, so one batch of each kind can be
// open at a time.
DynamicBatch g_DynamicBatch;
StaticBatch g_StaticBatch;
std::vector<SkinEntry> g_SkinEntries;
// -1 means there is no job group, in which case SkinMesh runs each job itself.
int g_SkinGroup = -1;

// Appends indices (adding `offset` to each) with the strip joins that keep
// separate strips apart; returns the indices written, or 0 when they would
// pass `limit`.
uint32_t AppendIndices(uint16_t* out, uint32_t written, uint32_t limit, const uint16_t* in, uint32_t count,
                       int topology, uint16_t offset, bool join)
{
    const bool strip = topology == kPrimitiveTriangleStrip;
    // A joined strip of 5 indices needs 5 + 2 + 1 = 8 slots: two for the join and one to make the
    // count even. Lists need just count.
    const uint32_t needed = count + (strip && join ? 2 : 0) + (strip && (count & 1) ? 1 : 0);
    // Nothing has been written at this point, so a refused mesh leaves the buffer as it was. An
    // empty mesh also returns 0, which is why callers test their own count before reporting an
    // error.
    if (count == 0 || written + needed > limit)
        return 0;
    if (!strip)
    {
        // Lists need no joins: a straight offset copy the compiler can vectorise.
        uint16_t* __restrict to = out + written;
        // __restrict promises that the two buffers do not overlap, so the input must never be a
        // part of the batch's own index buffer.
        const uint16_t* __restrict from = in;
        for (uint32_t i = 0; i < count; ++i)
            to[i] = static_cast<uint16_t>(from[i] + offset);
        return count;
    }
    uint32_t cursor = written;
    if (strip && join)
    {
        // Repeating the last old index and the first new one makes triangles of zero area between
        // the strips. With 1 2 3 4 followed by 7 8 9 10, the result is 1 2 3 4 4 7 7 8 9 10. It
        // reads the slot before cursor, so a join needs an index already written.
        out[cursor] = out[cursor - 1];
        out[cursor + 1] = static_cast<uint16_t>(in[0] + offset);
        cursor += 2;
    }
    for (uint32_t i = 0; i < count; ++i)
        out[cursor++] = static_cast<uint16_t>(in[i] + offset);
    if (strip && (count & 1))
    {
        // Padding to an even length makes the next strip start at an even position, which keeps
        // its triangle winding. After 5 indices, the padding gives 6 and the join 8, so the next
        // strip begins at position 8.
        out[cursor] = out[cursor - 1];
        ++cursor;
    }
    return cursor - written;
}

// Quads have no case of their own: both callers turn them into triangles before asking.
int ChunkKindOfTopology(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip:
        return kDynamicChunkIndexedStrip;
    case kPrimitiveLines:
        return kDynamicChunkLines;
    case kPrimitivePoints:
        return kDynamicChunkPoints;
    default:
        return kDynamicChunkTriangles;
    }
}

int SkinJob(void* data)
{
    SkinEntry& entry = *static_cast<SkinEntry*>(data);
    GetGeometryServices().skinMesh(entry.info);
    return 0;
}

} // namespace

void GfxDevice::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    // Unlinking comes first so that the registry is not left with a pointer to a deleted buffer.
    UnlinkVBO(m_VBORegistry, vbo);
    delete vbo;
}

void GfxDevice::AddBatchingStats(int triangles, int vertices, int objects)
{
    // AddBatch takes the object count first, an order different from this method's parameters. All
    // are integers, so the compiler would not notice a swap.
    m_Stats.AddBatch(objects, triangles, vertices);
}

void GfxDevice::BeginDynamicBatching(const ChannelAssigns& channels, int topology)
{
    DynamicBatch& batch = g_DynamicBatch;
    // Allocated on first use and kept for later batches. The factor 2 is the size in bytes of a
    // 16-bit index.
    if (batch.indices == nullptr)
        batch.indices = static_cast<uint16_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, kMaxDynamicBatchIndices * 2, 32));
    batch.startTime = GetGfxTicks();
    batch.channels = channels;
    batch.indexCount = batch.vertexTotal = 0;
    batch.meshCount = 0;
    batch.lowestVertex = std::numeric_limits<uint32_t>::max();
    batch.highestVertexEnd = 0;
    batch.topology = topology;
    batch.inBatch = true;
}

int GfxDevice::DynamicBatchMesh(uint32_t firstVertex, uint32_t vertexCount, uint32_t indexByteOffset,
                                const uint16_t* indices, uint32_t indexCount)
{
    DynamicBatch& batch = g_DynamicBatch;
    if (!batch.inBatch)
        return batch.meshCount;
    // The offset is 0 because the indices keep referring to the shared VBO. indexByteOffset is in
    // bytes, hence the division by 2 to get an element position.
    const uint32_t appended =
        AppendIndices(batch.indices, batch.indexCount, kMaxDynamicBatchIndices, indices + indexByteOffset / 2,
                      indexCount, batch.topology, 0, batch.indexCount > 0);
    if (appended == 0 && indexCount > 0)
    {
        ErrorString("Dynamic batch is full; the mesh is left out");
        return batch.meshCount;
    }
    batch.indexCount += appended;
    batch.vertexTotal += vertexCount;
    // The range spans all meshes, gaps included, while vertexTotal counts only what they use.
    // Meshes at 100 to 150 and 400 to 420 give the range 100 to 420 but a total of 70.
    batch.lowestVertex = std::min(batch.lowestVertex, firstVertex);
    batch.highestVertexEnd = std::max(batch.highestVertexEnd, firstVertex + vertexCount);
    return ++batch.meshCount;
}

void GfxDevice::EndDynamicBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType)
{
    DynamicBatch& batch = g_DynamicBatch;
    // One matrix serves the whole batch, so its meshes must share the same transform.
    SetWorldMatrixAndType(matrix, transformType);
    vbo.DrawCustomIndexed(batch.channels, batch.indices, batch.indexCount, batch.topology, batch.lowestVertex,
                          batch.highestVertexEnd, batch.vertexTotal);
    m_Stats.AddBatch(batch.meshCount, GetPrimitiveCount(static_cast<int>(batch.indexCount), batch.topology),
                     static_cast<int>(batch.vertexTotal));
    // The time runs from BeginDynamicBatching, so it includes whatever the caller did between the
    // two calls.
    m_Stats.GetCounters().batchingTime += GetGfxTicks() - batch.startTime;
    batch.inBatch = false;
}

bool GfxDevice::BeginStaticBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t vertexCount,
                                    uint32_t indexCount, int topology)
{
    StaticBatch& batch = g_StaticBatch;
    batch.startTime = GetGfxTicks();
    batch.channels = channels;
    batch.channelMask = channelMask;
    batch.vertexLimit = vertexCount;
    // Each quad of 4 indices becomes two triangles with 6, so 8 quad indices reserve 12. Dividing
    // first drops an incomplete last quad.
    batch.indexLimit = topology == kPrimitiveQuads ? indexCount / 4 * 6 : indexCount;
    batch.verticesWritten = batch.indicesWritten = 0;
    batch.meshCount = 0;
    batch.quads = topology == kPrimitiveQuads;
    // Quads are written as triangles.
    batch.topology = topology == kPrimitiveQuads ? kPrimitiveTriangles : topology;
    batch.stride = static_cast<uint32_t>(GetVertexStride(channelMask & 0x3F));
    void* vertices = nullptr;
    void* indices = nullptr;
    batch.active = GetDynamicVBO().GetChunk(channelMask, vertexCount, batch.indexLimit,
                                            ChunkKindOfTopology(batch.topology), &vertices, &indices);
    batch.vertexStart = static_cast<uint8_t*>(vertices);
    batch.vertexWrite = batch.vertexStart;
    batch.indexStart = static_cast<uint16_t*>(indices);
    if (batch.indexStart == nullptr)
        batch.active = false;
    return batch.active;
}

int GfxDevice::StaticBatchMesh(const Matrix4x4f& matrix, const BatchVertexSource& vertices, uint32_t firstVertex,
                               uint32_t vertexCount, uint32_t indexByteOffset, const uint16_t* indices,
                               uint32_t indexCount)
{
    StaticBatch& batch = g_StaticBatch;
    if (!batch.active)
        return batch.meshCount;
    // Vertices from data are checked against the mesh and the chunk.
    if (vertexCount > batch.vertexLimit - batch.verticesWritten || firstVertex > vertices.vertexCount ||
        vertexCount > vertices.vertexCount - firstVertex)
    {
        ErrorString("Static batch mesh vertices out of range; the mesh is left out");
        return batch.meshCount;
    }
    // Declared outside the if block because source points into it until AppendIndices has copied
    // the indices.
    std::vector<uint16_t> converted;
    const uint16_t* source = indices + indexByteOffset / 2;
    uint32_t count = indexCount;
    if (batch.quads)
    {
        converted.resize(indexCount / 4 * 6);
        count = static_cast<uint32_t>(ConvertQuadIndicesToTriangles(source, static_cast<int>(indexCount),
                                                                    converted.data(), converted.size() * 2));
        source = converted.data();
    }
    // The subtraction may wrap, and the 16-bit addition wraps it back. With 10 vertices written
    // and firstVertex 100, the offset is 65446, and index 103 becomes 65549, which is stored as
    // 13.
    const uint16_t offset = static_cast<uint16_t>(batch.verticesWritten - firstVertex);
    const uint32_t appended = AppendIndices(batch.indexStart, batch.indicesWritten, batch.indexLimit, source, count,
                                            batch.topology, offset, batch.meshCount > 0);
    if (appended == 0 && count > 0)
    {
        ErrorString("Static batch indices out of range; the mesh is left out");
        return batch.meshCount;
    }
    // Runs only once the indices have been accepted, and before the counters move, so a mesh that
    // is left out takes no vertex space.
    GetGeometryServices().transformVerticesIntoBatch(vertices, batch.vertexWrite, matrix, firstVertex, vertexCount,
                                                     batch.channelMask);
    batch.indicesWritten += appended;
    batch.vertexWrite += size_t(vertexCount) * batch.stride;
    batch.verticesWritten += vertexCount;
    return ++batch.meshCount;
}

int GfxDevice::DynamicBatchSprite(const Matrix4x4f& matrix, const void* sprite, uint32_t vertexCount,
                                  const uint16_t* indices, uint32_t indexCount)
{
    StaticBatch& batch = g_StaticBatch;
    if (!batch.active)
        return batch.meshCount;
    // Counts and indices come from sprite data: none may reach past the chunk.
    bool inRange = vertexCount <= batch.vertexLimit - batch.verticesWritten && (indexCount == 0 || indices != nullptr);
    // Indices are 16 bits wide once offset by the vertices already written.
    for (uint32_t i = 0; inRange && i < indexCount; ++i)
        inRange = indices[i] < vertexCount && indices[i] + batch.verticesWritten <= 0xFFFFu;
    if (!inRange)
    {
        ErrorString("Sprite vertices or indices out of range; the sprite is left out");
        return batch.meshCount;
    }
    const uint16_t offset = static_cast<uint16_t>(batch.verticesWritten);
    const uint32_t appended = AppendIndices(batch.indexStart, batch.indicesWritten, batch.indexLimit, indices,
                                            indexCount, batch.topology, offset, batch.meshCount > 0);
    if (appended == 0 && indexCount > 0)
    {
        ErrorString("Static batch indices out of range; the sprite is left out");
        return batch.meshCount;
    }
    const bool hasNormals = (batch.channelMask & (1u << kShaderChannelNormal)) != 0;
    const bool hasTangents = (batch.channelMask & (1u << kShaderChannelTangent)) != 0;
    GetGeometryServices().transformSpriteIntoBatch(sprite, batch.vertexWrite, matrix, vertexCount, hasNormals,
                                                   hasTangents);
    batch.indicesWritten += appended;
    batch.vertexWrite += size_t(vertexCount) * batch.stride;
    batch.verticesWritten += vertexCount;
    return ++batch.meshCount;
}

void GfxDevice::EndStaticBatching(int transformType)
{
    StaticBatch& batch = g_StaticBatch;
    if (!batch.active)
        return;
    DynamicVBO& dynamic = GetDynamicVBO();
    // Passes the counts really written, which can be lower than those reserved when meshes were
    // left out.
    dynamic.ReleaseChunk(batch.verticesWritten, batch.indicesWritten);
    // Each mesh was transformed by its own matrix as it was added, so the draw must not apply
    // another one.
    Matrix4x4f identity;
    identity.SetIdentity();
    SetWorldMatrixAndType(identity, transformType);
    dynamic.DrawChunk(batch.channels);
    m_Stats.AddBatch(batch.meshCount, GetPrimitiveCount(static_cast<int>(batch.indicesWritten), batch.topology),
                     static_cast<int>(batch.verticesWritten));
    m_Stats.GetCounters().batchingTime += GetGfxTicks() - batch.startTime;
    batch.active = false;
}

// Must be called before EndStaticBatching, which clears active. The pointers lead into the chunk
// itself, so a caller wanting to keep the batch for DrawKeptStaticBatch has to copy the data.
bool GfxDevice::GetStaticBatchContents(const uint8_t*& vertices, uint32_t& vertexCount, uint32_t& stride,
                                       const uint16_t*& indices, uint32_t& indexCount, int& meshCount) const
{
    const StaticBatch& batch = g_StaticBatch;
    if (!batch.active)
        return false;
    vertices = batch.vertexStart;
    vertexCount = batch.verticesWritten;
    stride = batch.stride;
    indices = batch.indexStart;
    indexCount = batch.indicesWritten;
    meshCount = batch.meshCount;
    return true;
}

void GfxDevice::DrawKeptStaticBatch(const ChannelAssigns& channels, uint32_t channelMask, int topology,
                                    const uint8_t* vertices, uint32_t vertexCount, const uint16_t* indices,
                                    uint32_t indexCount, int meshCount, int transformType)
{
    const int64_t start = GetGfxTicks();
    // As BeginStaticBatching: quads were written as triangles.
    const int drawn = topology == kPrimitiveQuads ? kPrimitiveTriangles : topology;
    // Identity again, because the kept vertices already carry their meshes' transforms.
    Matrix4x4f identity;
    identity.SetIdentity();
    SetWorldMatrixAndType(identity, transformType);
    GetDynamicVBO().DrawClientChunk(channels, channelMask, ChunkKindOfTopology(drawn), vertices, vertexCount, indices,
                                    indexCount);
    m_Stats.AddBatch(meshCount, GetPrimitiveCount(static_cast<int>(indexCount), drawn), static_cast<int>(vertexCount));
    m_Stats.GetCounters().batchingTime += GetGfxTicks() - start;
}

void GfxDevice::BeginSkinning(int count)
{
    JobScheduler* jobs = GetJobScheduler();
    g_SkinGroup = jobs != nullptr ? jobs->BeginGroup(count) : -1;
    g_SkinEntries.clear();
    // Reserved up front: running jobs hold pointers into the list.
    g_SkinEntries.reserve(static_cast<size_t>(std::max(count, 0)));
}

// Returns true once the mesh is accepted, not when it is skinned; results are complete only after
// EndSkinning. Each failure path calls finishSkinnedMesh at once, because a rejected entry never
// reaches the list that EndSkinning walks.
bool GfxDevice::SkinMesh(const SkinMeshInfo& info, VBO* vbo)
{
    const GeometryServices& services = GetGeometryServices();
    // Works on a copy, so the mapped destination can be filled in without changing the caller's
    // info.
    SkinEntry entry{info, vbo};
    // At full capacity push_back would reallocate and move entries that running jobs still point
    // to.
    if (g_SkinEntries.size() == g_SkinEntries.capacity())
    {
        ErrorString("More skinned meshes than announced to BeginSkinning");
        services.finishSkinnedMesh(entry.info);
        return false;
    }
    if (vbo != nullptr)
    {
        VertexStreamData stream = {};
        if (!vbo->MapVertexStream(stream, 0))
        {
            services.finishSkinnedMesh(entry.info);
            return false;
        }
        entry.info.destination = stream.buffer;
        entry.info.vertexCapacity = stream.vertexCount;
        entry.info.destinationStride = stream.stride;
    }
    // The job never writes past the memory it was handed.
    if (vbo != nullptr && entry.info.vertexCount > entry.info.vertexCapacity)
    {
        ErrorString("Skinned mesh has more vertices than its target buffer");
        // The stream was mapped above, so this path has to unmap it; the failed map earlier has
        // nothing to undo.
        vbo->UnmapVertexStream(0);
        services.finishSkinnedMesh(entry.info);
        return false;
    }
    g_SkinEntries.push_back(entry);
    JobScheduler* jobs = GetJobScheduler();
    // Without a scheduler or group, or when the submission is refused, the job runs here on the
    // calling thread, so an accepted mesh is skinned either way.
    if (jobs == nullptr || g_SkinGroup < 0 || !jobs->SubmitJob(g_SkinGroup, &SkinJob, &g_SkinEntries.back()))
        SkinJob(&g_SkinEntries.back());
    return true;
}

void GfxDevice::EndSkinning()
{
    // The wait must come before everything below: jobs write into the mapped streams and read the
    // entries that are then unmapped, finished and cleared.
    if (JobScheduler* jobs = GetJobScheduler(); jobs != nullptr && g_SkinGroup >= 0)
        jobs->WaitForGroup(g_SkinGroup);
    g_SkinGroup = -1;
    const GeometryServices& services = GetGeometryServices();
    for (SkinEntry& entry : g_SkinEntries)
    {
        if (entry.vbo != nullptr)
            entry.vbo->UnmapVertexStream(0);
        services.finishSkinnedMesh(entry.info);
    }
    g_SkinEntries.clear();
}

} // namespace Orvex
