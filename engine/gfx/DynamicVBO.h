#pragma once

// The device's one buffer for geometry made anew for every draw (batches,
// sprites, immediate shapes, generated quads). A caller takes a chunk, writes
// its vertices (channels interleaved in channel order) and indices, releases
// it with the counts it wrote, and draws it once. One chunk at a time.

#include <cstdint>

namespace Orvex
{
class ChannelAssigns;

enum DynamicChunkKind
{
    kDynamicChunkTriangles = 0, // indexed
    kDynamicChunkTriangleStrip = 1,
    kDynamicChunkQuads = 2, // four vertices per quad, no indices
    kDynamicChunkIndexedStrip = 3,
    kDynamicChunkLines = 4,
    kDynamicChunkPoints = 5,
};

class DynamicVBO
{
public:
    virtual ~DynamicVBO() = default;

    // False: no memory; the caller draws nothing.
    virtual bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind, void** outVertices,
                          void** outIndices) = 0;
    virtual void ReleaseChunk(uint32_t vertices, uint32_t indices) = 0;
    virtual void DrawChunk(const ChannelAssigns& channels) = 0;
    // Draws vertices and indices laid out as a chunk's but held by the caller, as a chunk of them would draw.
    virtual void DrawClientChunk(const ChannelAssigns& channels, uint32_t channelMask, int kind, const void* vertices,
                                 uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount);
    // The context lost its objects.
    virtual void Recreate() {}

    // The topology the device draws a chunk kind as.
    static int TopologyOfKind(int kind);

protected:
    uint32_t m_ChannelMask = 0;
    uint32_t m_Stride = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_IndexCount = 0;
    bool m_ChunkLent = false;
};

} // namespace Orvex
