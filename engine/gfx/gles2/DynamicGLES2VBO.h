#pragma once

// The OpenGL ES 2.0 dynamic buffer: chunks live in client memory and draw
// with client-side vertex arrays; the only GL buffer is the shared quad
// index buffer, made on the first quad chunk.

#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/VertexData.h"

#include <GLES2/gl2.h>

namespace Orvex
{
class DynamicGLES2VBO : public DynamicVBO
{
public:
    // Quads the shared quad index buffer holds.
    static constexpr uint32_t kMaxQuads = 16380;

    DynamicGLES2VBO();
    ~DynamicGLES2VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t vertices, uint32_t indices) override;
    void DrawChunk(const ChannelAssigns& channels) override;
    // Points the client arrays at the caller's memory instead of copying it.
    void DrawClientChunk(const ChannelAssigns& channels, uint32_t channelMask, int kind, const void* vertices,
                         uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount) override;
    void Recreate() override { m_QuadIndexBuffer = 0; }

    // The client block grown to at least `bytes` (old contents not kept), for immediate-mode
    // vertices; a chunk drawn afterwards overwrites it.
    uint8_t* ReserveClientVertices(size_t bytes);

    GLuint GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }
    uint32_t GetVertexCapacity() const { return m_VertexCapacity; }

private:
    void BindQuadIndexBuffer();
    // The channels' addresses in a vertex block; false (nothing to draw) for an empty or undrawable one.
    bool SetChannelOffsets(const uint8_t* vertices, uint32_t vertexCount, uint32_t indexCount);

    uintptr_t m_ChannelOffsets[kShaderChannelCount] = {};
    int m_Kind = 0;
    uint16_t* m_QuadIndices = nullptr;
    GLuint m_QuadIndexBuffer = 0;
    uint8_t* m_Vertices = nullptr;
    uint32_t m_VertexCapacity = 0;
    uint8_t* m_Indices = nullptr;
    uint32_t m_IndexCapacity = 0;
    const void* m_DrawIndices = nullptr; // the chunk's indices, or the caller's
};

} // namespace Orvex
