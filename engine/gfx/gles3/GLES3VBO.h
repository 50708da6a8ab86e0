#pragma once

// The OpenGL ES 3.0 static vertex buffer: one pooled GL buffer per stream
// (three in rotation once the GPU may still read the current one), indices
// in a pooled buffer, CPU shadow copies of every stream and of the indices,
// and a small cache of vertex array objects per buffer. Its first stream can
// receive transform-feedback skinning output.

#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/gles3/KeptIndexListsGLES30.h"

#include <GLES3/gl3.h>

#include <vector>

namespace Orvex
{
class DataBufferGLES30;

enum
{
    kMaxVertexAttributesGLES3 = 11,
};

// What one draw binds: per attribute its buffer, offset, format, dimension
// and stride (attribute 0 position, 1 colour, 2 normal, 3-10 texture
// coordinates 0-7).
struct VertexAttributeSetupGLES3
{
    uint32_t mask;
    GLuint buffers[kMaxVertexAttributesGLES3];
    uintptr_t offsets[kMaxVertexAttributesGLES3];
    uint8_t formats[kMaxVertexAttributesGLES3];
    uint8_t dimensions[kMaxVertexAttributesGLES3];
    uint16_t strides[kMaxVertexAttributesGLES3];
};

// Binds attributes without a vertex array object.
void BindVertexAttributesGLES3(const VertexAttributeSetupGLES3& setup);
void DisableAllVertexAttributesGLES3();

class GLES3VBO : public VBO
{
public:
    GLES3VBO();
    ~GLES3VBO() override;

    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const IndexBufferData& data) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                           uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamData& out, int stream) override;
    void UnmapVertexStream(int stream) override;
    bool IsVertexBufferLost() const override { return false; }
    bool IsUsingSourceVertices() const override { return false; }
    bool IsUsingSourceIndices() const override { return true; }
    int GetRuntimeMemorySize() const override;
    void MarkBuffersLost() override { Recreate(); }
    // Returns every buffer to the pool and frees the copies.
    void Cleanup();

    // The buffer transform feedback writes stream 0 into.
    GLuint GetSkinningOutputBuffer();
    // Vertex array objects cached now.
    int GetVertexArrayCount() const;
    // Index lists made on the CPU held in buffers of their own now.
    int GetKeptIndexListCount() const { return m_KeptIndices.GetKeptCount(); }
    uint32_t GetRingIndex(int stream) const { return m_Streams3[stream].ring; }
    // The stream's current GL buffer (null when the stream is absent).
    const DataBufferGLES30* GetStreamBuffer(int stream) const
    {
        return m_Streams3[stream].buffers[m_Streams3[stream].ring];
    }

private:
    struct Stream
    {
        uint32_t channelMask;
        uint32_t stride;
        uint32_t ring;
        DataBufferGLES30* buffers[3];
        uint8_t* shadow;
    };
    struct VertexArray
    {
        VertexAttributeSetupGLES3 setup;
        GLuint name;
        // The index buffer the array holds bound (its serial; 0: none): the vertex buffer's
        // own stays bound between draws, as it lives as long as the array.
        uint32_t indexSerial = 0;
    };
    struct VertexArrayEntry
    {
        uint32_t key = 0xFFFFFFFFu;
        ChannelAssigns channels;
        VertexArray* array = nullptr;
    };

    int StreamBinding(int stream) const;
    void ReleaseStreams();
    void ClearVertexArrays();
    void BuildAttributeSetup(const ChannelAssigns& channels, VertexAttributeSetupGLES3& setup) const;
    VertexArray* GetVertexArray(const ChannelAssigns& channels);
    void DrawInternal(DataBufferGLES30* indexBuffer, const ChannelAssigns& channels, int topology, uint32_t count,
                      uintptr_t offset, uint32_t vertexCount);
    // Draws indices made for this draw alone.
    void DrawTemporaryIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t count, int topology,
                              uint32_t vertexCount);

    Stream m_Streams3[kMaxVertexStreams] = {};
    KeptIndexListsGLES30 m_KeptIndices;
    ChannelInfo m_Channels[kShaderChannelCount] = {};
    uint32_t m_VertexCount = 0;
    std::vector<uint16_t> m_Indices;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    VertexArrayEntry m_VertexArrays[8];
    uint32_t m_NextVertexArray = 0;
};

} // namespace Orvex
