#pragma once

#include <cstdint>

namespace Orvex
{
class ChannelAssigns;

// A per-device vertex buffer for geometry generated every frame: a chunk of
// vertex (and 16-bit index) memory is lent out, filled, finished and drawn.
class DynamicVBO
{
public:
    enum RenderMode
    {
        kDrawIndexedTriangles = 0,
        kDrawTriangleStrip = 1,
        kDrawQuads = 2, // four vertices each, drawn as two triangles
        kDrawIndexedTriangleStrip = 3,
        kDrawIndexedLines = 4,
        kDrawIndexedPoints = 5,
    };

    virtual ~DynamicVBO() = default;

    // Writable memory for up to maxVertices vertices of the channels in
    // channelMask (and maxIndices indices for the indexed modes).
    virtual bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode mode,
                              void** outVertices, uint16_t** outIndices) = 0;
    virtual void FinishChunk(uint32_t vertexCount, uint32_t indexCount) = 0;
    virtual void RenderChunk(const ChannelAssigns& channels) = 0;
    // After the graphics context was recreated.
    virtual void RecreateBuffers() {}

protected:
    uint32_t m_LastChunkChannelMask = 0;
    uint32_t m_LastChunkStride = 0;
    uint32_t m_LastChunkVertices = 0;
    uint32_t m_LastChunkIndices = 0;
    bool m_ChunkLent = false; // handed out and not yet finished
};

} // namespace Orvex
