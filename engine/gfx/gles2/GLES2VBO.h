/*
 * Declares a vertex buffer that picks GL storage or client memory separately for vertices and
 * indices. The uses flags record that choice and the names record what exists in GL, so a flag
 * that is set beside a zero name means the buffer was lost. UpdateVertexData and UpdateIndexData
 * come before drawing, and each successful MapVertexStream is paired with UnmapVertexStream.
 */
#pragma once

// The OpenGL ES 2.0 static vertex buffer: vertex data in one GL buffer (three
// in rotation for dynamic streams), indices in one, with the CPU copy kept
// for streams the owner maps. Small dynamic data is drawn from client memory.

#include "engine/gfx/VBO.h"

#include <GLES2/gl2.h>

namespace Orvex
{
class GLES2VBO : public BufferedVBO
{
public:
    GLES2VBO();
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const IndexBufferData& data) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                           uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamData& out, int stream) override;
    void UnmapVertexStream(int stream) override;
    // Client memory cannot be lost with the context, so a zero name counts only while a buffer is
    // in use.
    bool IsVertexBufferLost() const override { return m_VertexBuffers[m_CurrentBuffer] == 0 && m_UsesVertexBuffer; }
    bool IsIndexBufferLost() const override { return m_IndexBuffer == 0 && m_UsesIndexBuffer; }
    bool IsUsingSourceVertices() const override { return m_VertexBuffers[0] == 0; }
    bool IsUsingSourceIndices() const override { return m_IndexBuffer == 0; }
    int GetRuntimeMemorySize() const override { return 0; }
    void MarkBuffersLost() override;
    // Releases every GL buffer.
    void Cleanup();

    GLuint GetVertexBufferName(int index) const { return m_VertexBuffers[index]; }
    GLuint GetIndexBufferName() const { return m_IndexBuffer; }
    GLenum GetVertexUsage() const { return m_VertexUsage; }
    bool UsesVertexBuffer() const { return m_UsesVertexBuffer; }
    bool UsesIndexBuffer() const { return m_UsesIndexBuffer; }

private:
    void UpdateVertexBuffer(bool recreate);
    void UpdateIndexBuffer();
    bool ShouldUseVertexBuffer() const;
    void Draw(const ChannelAssigns& channels, GLuint indexBuffer, const void* indices, uint32_t indexCount,
              int topology, uint32_t vertexCount);

    ChannelInfo m_DrawChannels[kShaderChannelCount] = {};
    // Not owned; points at the array passed to UpdateIndexData.
    const uint16_t* m_SourceIndices = nullptr;
    uint32_t m_SourceIndexCount = 0;
    // Only the first is used unless a stream is dynamic; zero means no buffer.
    GLuint m_VertexBuffers[3] = {};
    int m_CurrentBuffer = 0;
    GLuint m_IndexBuffer = 0;
    // Bytes last uploaded; Recreate uses it to decide whether indices need restoring.
    uint32_t m_IndexBufferSize = 0;
    GLenum m_VertexUsage = GL_STATIC_DRAW;
    GLenum m_IndexUsage = GL_STATIC_DRAW;
    bool m_UsesVertexBuffer = false;
    bool m_UsesIndexBuffer = false;
    // Set by a direct map of the entire buffer, so that unmapping works without range mapping
    // support.
    bool m_WholeBufferMapped = false;
};

} // namespace Orvex
