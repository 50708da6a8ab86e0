/*
 * Feeds the device's batching with simple coloured quads and counts the runs it hands over. The
 * installed service table leads mesh and kind-4 runs into one shared routine, which opens a static
 * batch, adds each quad with its own matrix and closes it, or draws the entries singly when no
 * batch opens. The vertex routines do the transforming on the CPU. The run counters are file-wide
 * state, cleared by each install.
 */
#include "tests/support/gfx/StandInBatching.h"

#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDevice.h"

#include <cstring>

namespace Orvex
{
namespace
{

StandInBatchRuns s_Runs;

StandInVertex Transformed(const StandInVertex& vertex, const Matrix4x4f& matrix)
{
    // Starting from a copy carries the colour over; only the position is transformed.
    StandInVertex out = vertex;
    const Vector3f p = matrix.MultiplyPoint3(Vector3f(vertex.x, vertex.y, vertex.z));
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    return out;
}

uint32_t TransformVertices(const BatchVertexSource& source, uint8_t* destination, const Matrix4x4f& matrix,
                           uint32_t firstVertex, uint32_t vertexCount, uint32_t)
{
    // The cast comes before the addition, so firstVertex counts whole vertices: 4 starts 64 bytes
    // in, at 16 bytes each.
    const auto* vertices = reinterpret_cast<const StandInVertex*>(source.data) + firstVertex;
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        const StandInVertex out = Transformed(vertices[i], matrix);
        std::memcpy(destination + i * sizeof(StandInVertex), &out, sizeof(out));
    }
    return vertexCount;
}

void TransformSprite(const void* sprite, uint8_t* destination, const Matrix4x4f& matrix, uint32_t vertexCount, bool,
                     bool)
{
    const auto& vertices = static_cast<const StandInSprite*>(sprite)->vertices;
    // Whichever count is smaller ends the loop, so a sprite is not read past its last vertex.
    for (uint32_t i = 0; i < vertexCount && i < vertices.size(); ++i)
    {
        const StandInVertex out = Transformed(vertices[i], matrix);
        std::memcpy(destination + i * sizeof(StandInVertex), &out, sizeof(out));
    }
}

// One static batch for the whole run, as the mesh code batches small meshes.
void BatchRun(const BatchInstance* entries, int count, const ChannelAssigns& channels)
{
    // Recorded before the batch is tried, so runs that fall back to single draws are noted too.
    s_Runs.lastRunLength = count;
    GfxDevice& device = *GetGfxDevice();
    // Room is asked for the whole run up front, 4 vertices and 6 indices a quad: a run of 3 needs
    // 12 and 18.
    if (!device.BeginStaticBatching(channels, kStandInChannelMask, uint32_t(count) * 4, uint32_t(count) * 6,
                                    kPrimitiveTriangles))
    {
        DrawBatchInstancesOneByOne(entries, count, channels);
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        // The cast is unchecked: every renderer in a run must be a StandInQuadRenderer.
        const auto& renderer = static_cast<const StandInQuadRenderer&>(*entries[i].renderer);
        device.StaticBatchMesh(entries[i].matrix, renderer.Source(), 0, 4, 0, StandInQuadRenderer::kIndices, 6);
    }
    // The first entry's transform type stands for the whole run, so a run needs at least one
    // entry.
    device.EndStaticBatching(entries[0].transformType);
}

void BatchMeshRun(const BatchInstance* entries, int count, const ChannelAssigns& channels)
{
    ++s_Runs.meshRuns;
    BatchRun(entries, count, channels);
}

void BatchKind4Run(const BatchInstance* entries, int count, const ChannelAssigns& channels)
{
    ++s_Runs.kind4Runs;
    BatchRun(entries, count, channels);
}

void NoSkinning(SkinMeshInfo&)
{
}

const GeometryServices kStandInServices = {&TransformVertices, &TransformSprite, &BatchMeshRun,
                                           &BatchKind4Run,     &NoSkinning,      &NoSkinning};

} // namespace

const uint16_t StandInQuadRenderer::kIndices[6] = {0, 1, 2, 0, 2, 3};

StandInQuadRenderer::StandInQuadRenderer(int kind, float size, const uint8_t rgba[4], int renderMode)
    : m_Kind(kind), m_RenderMode(renderMode)
{
    // A size of 2 gives h = 1, with corners running from (-1, -1) round to (-1, 1).
    const float h = size / 2;
    const float corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (int i = 0; i < 4; ++i)
    {
        m_Vertices[i] = {corners[i][0], corners[i][1], 0.0f, {rgba[0], rgba[1], rgba[2], rgba[3]}};
    }
    lastWorldMatrix.SetIdentity();
}

BatchVertexSource StandInQuadRenderer::Source() const
{
    BatchVertexSource source = {};
    source.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    // The colour begins at byte 12, right after the three position floats.
    source.channels[kShaderChannelColor] = {0, 12, kChannelFormatColor, 4};
    source.streams[0] = {kStandInChannelMask, 0, 0, sizeof(StandInVertex), 0};
    // Points into this renderer instead of copying, so the renderer must outlive any use of the
    // source.
    source.data = reinterpret_cast<const uint8_t*>(m_Vertices);
    source.vertexCount = 4;
    return source;
}

void StandInQuadRenderer::RenderSubmesh(int submesh, const ChannelAssigns& channels)
{
    // The call, submesh and matrix are recorded before a chunk is requested, so a refused chunk
    // still counts as a call.
    ++renderCalls;
    lastSubmesh = submesh;
    GfxDevice& device = *GetGfxDevice();
    lastWorldMatrix = device.GetWorldMatrix();
    DynamicVBO& dynamic = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!dynamic.GetChunk(kStandInChannelMask, 4, 6, kDynamicChunkTriangles, &vertices, &indices))
        return;
    std::memcpy(vertices, m_Vertices, sizeof(m_Vertices));
    std::memcpy(indices, kIndices, sizeof(kIndices));
    dynamic.ReleaseChunk(4, 6);
    dynamic.DrawChunk(channels);
}

void InstallStandInGeometryServices()
{
    s_Runs = StandInBatchRuns{};
    SetGeometryServices(&kStandInServices);
}

StandInBatchRuns& GetStandInBatchRuns()
{
    return s_Runs;
}

} // namespace Orvex
