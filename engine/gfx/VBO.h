#pragma once

// A vertex buffer as meshes and other geometry owners see it: they hand it
// their vertex and index data, map streams to write vertices in place, and
// draw ranges of it. The device makes them (CreateVBO) and keeps every live
// one in a registry so that a lost context can mark them all lost.
// BufferedVBO keeps a CPU copy of the vertex streams beside the GPU data.

#include "engine/gfx/VertexData.h"

namespace Orvex
{
class ChannelAssigns;

class VBO
{
public:
    VBO() = default;
    virtual ~VBO();
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;

    virtual void UpdateVertexData(const VertexBufferData& data) = 0;
    virtual void UpdateIndexData(const IndexBufferData& data) = 0;
    virtual void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                         uint32_t firstVertex, uint32_t vertexCount) = 0;
    virtual void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                   int topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                   uint32_t drawVertexCount) = 0;
    virtual void Recreate() {}
    virtual bool MapVertexStream(VertexStreamData& out, int stream) = 0;
    virtual void UnmapVertexStream(int stream) = 0;
    virtual bool IsVertexStreamMapped(int stream) const { return m_StreamMapped[stream] != 0; }
    virtual bool IsVertexBufferLost() const = 0;
    virtual bool IsIndexBufferLost() const { return false; }
    // True: the caller must keep its vertex data block alive.
    virtual bool IsUsingSourceVertices() const { return false; }
    virtual bool IsUsingSourceIndices() const { return false; }
    virtual void UnloadSourceVertices() {}
    virtual void SetVertexStreamMode(int stream, int mode) { m_StreamModes[stream] = static_cast<uint8_t>(mode); }
    virtual void SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
    virtual int GetRuntimeMemorySize() const = 0;
    // The context's objects are gone; the owner sees the buffer lost.
    virtual void MarkBuffersLost() {}
    virtual void SetAsSkinningTarget() {}

    // Some stream has this mode and holds channels.
    bool HasStreamWithMode(int mode) const;
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    int GetStreamMode(int stream) const { return m_StreamModes[stream]; }
    bool AreIndicesDynamic() const { return m_IndicesDynamic; }

    // The device's registry (a circular list owned by the device).
    VBO* registryPrevious = nullptr;
    VBO* registryNext = nullptr;
    // Written by the mesh that owns the buffer; not read by the device.
    uint8_t ownerFlags = 0;

protected:
    StreamInfo m_Streams[kMaxVertexStreams] = {};
    uint8_t m_StreamModes[kMaxVertexStreams] = {};
    uint8_t m_StreamMapped[kMaxVertexStreams] = {};
    bool m_IndicesDynamic = false;
};

// Links a buffer at the front of a registry whose head is `head` (which may be
// null); unlinks it first when it is linked elsewhere.
void LinkVBO(VBO*& head, VBO* vbo);
void UnlinkVBO(VBO*& head, VBO* vbo);

class BufferedVBO : public VBO
{
public:
    ~BufferedVBO() override;

    bool MapVertexStream(VertexStreamData& out, int stream) override;
    void UnmapVertexStream(int stream) override;
    void UnloadSourceVertices() override;
    int GetRuntimeMemorySize() const override { return static_cast<int>(m_AllocatedSize); }

    // Copies the streams whose mode is selected into the CPU copy.
    void BufferData(const VertexBufferData& data, const bool copyModes[3]);
    // Null and 0 for an absent channel.
    const uint8_t* GetChannelDataAndStride(int channel, uint32_t& outStride) const;
    void GetChannelDataAndStrides(const void* outPointers[kShaderChannelCount],
                                  uint32_t outStrides[kShaderChannelCount]) const;
    // Byte offsets into a GL buffer holding the copy.
    void GetChannelOffsetsAndStrides(const void* outOffsets[kShaderChannelCount],
                                     uint32_t outStrides[kShaderChannelCount]) const;

    const uint8_t* GetCopyData() const { return m_Data; }
    uint32_t GetCopyDataSize() const { return m_DataSize; }
    uint32_t GetCopyVertexCount() const { return m_VertexCount; }
    const StreamInfo& GetCopyStream(int stream) const { return m_CopyStreams[stream]; }
    const ChannelInfo& GetCopyChannel(int channel) const { return m_Channels[channel]; }

protected:
    ChannelInfo m_Channels[kShaderChannelCount] = {};
    StreamInfo m_CopyStreams[kMaxVertexStreams] = {};
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_AllocatedSize = 0;
};

} // namespace Orvex
