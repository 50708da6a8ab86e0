/*
 * Keeps vertex buffers in a circular doubly linked registry and holds a CPU copy of their vertex
 * streams. BufferData lays the selected streams out in one block, and the map and channel getters
 * then hand out addresses or offsets from that layout. Stream modes must be set before BufferData,
 * which reads them to choose what to copy.
 */
#include "engine/gfx/VBO.h"

#include "engine/base/MemoryManager.h"

#include <cstring>

namespace Orvex
{
// The destructor cannot reach the registry's head pointer, so a buffer that is the head has to go
// through UnlinkVBO first.
VBO::~VBO()
{
    // The device unlinks before it deletes; a buffer deleted directly must
    // not leave its neighbours pointing at it.
    if (registryNext != nullptr && registryNext != this)
    {
        registryPrevious->registryNext = registryNext;
        registryNext->registryPrevious = registryPrevious;
    }
}

// Reads the base class's m_Streams, which BufferData does not fill; the copy's own layout is in
// m_CopyStreams.
bool VBO::HasStreamWithMode(int mode) const
{
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (m_StreamModes[stream] == mode && m_Streams[stream].channelMask != 0)
            return true;
    return false;
}

void UnlinkVBO(VBO*& head, VBO* vbo)
{
    // A null link means not in a registry, so unlinking twice does nothing.
    if (vbo->registryNext == nullptr)
        return;
    // A sole member points at itself, and removing it empties the registry.
    if (vbo->registryNext == vbo)
        head = nullptr;
    else
    {
        vbo->registryPrevious->registryNext = vbo->registryNext;
        vbo->registryNext->registryPrevious = vbo->registryPrevious;
        if (head == vbo)
            head = vbo->registryNext;
    }
    vbo->registryNext = vbo->registryPrevious = nullptr;
}

void LinkVBO(VBO*& head, VBO* vbo)
{
    // Must come before the head test: if this buffer was the only member, head becomes null here.
    UnlinkVBO(head, vbo);
    if (head == nullptr)
        vbo->registryNext = vbo->registryPrevious = vbo;
    else
    {
        vbo->registryNext = head;
        // The head's previous link is the tail, and it must be read before the last assignment
        // replaces it. Linking C into the ring A, B gives C, A, B.
        vbo->registryPrevious = head->registryPrevious;
        head->registryPrevious->registryNext = vbo;
        head->registryPrevious = vbo;
    }
    head = vbo;
}

BufferedVBO::~BufferedVBO()
{
    UnloadSourceVertices();
}

void BufferedVBO::BufferData(const VertexBufferData& data, const bool copyModes[3])
{
    std::memcpy(m_Channels, data.channels, sizeof(m_Channels));
    uint32_t runningSize = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const StreamInfo& given = data.streams[stream];
        const int mode = m_StreamModes[stream];
        if (mode >= 0 && mode < 3 && copyModes[mode] && given.channelMask != 0)
        {
            m_CopyStreams[stream] = given;
            // Offsets in the copy count from m_Data, not from the caller's block, whose offsets
            // are read again when copying.
            m_CopyStreams[stream].offset = runningSize;
            // Rounds each stream up to 16 bytes: 3 vertices of stride 12 take 36 bytes, so the
            // next stream starts at 48.
            runningSize += (given.stride * data.vertexCount + 15u) & ~15u;
        }
        else
            m_CopyStreams[stream] = StreamInfo{};
    }
    // Any change of size, smaller ones included, replaces the block and ends pointers from earlier
    // maps. The 16 extra bytes keep the request above zero when no stream is selected.
    if (runningSize + 16 != m_AllocatedSize)
    {
        UnloadSourceVertices();
        m_Data = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, runningSize + 16, 32));
        m_AllocatedSize = runningSize + 16;
    }
    m_DataSize = runningSize;
    m_VertexCount = data.vertexCount;
    // Without source data the layout and block are ready but unwritten; the caller can write them
    // through MapVertexStream.
    if (data.buffer == nullptr)
        return;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const StreamInfo& copy = m_CopyStreams[stream];
        if (copy.channelMask == 0)
            continue;
        const size_t bytes = size_t(copy.stride) * data.vertexCount;
        const size_t sourceOffset = data.streams[stream].offset;
        // A stream that claims more bytes than the caller's block holds is
        // copied only as far as the block goes.
        const size_t available = sourceOffset < data.bufferSize ? data.bufferSize - sourceOffset : 0;
        // In a 100-byte source block, a stream at offset 80 that needs 36 bytes gets 20, and one
        // starting at 100 or later gets none.
        std::memcpy(m_Data + copy.offset, data.buffer + sourceOffset, bytes < available ? bytes : available);
    }
}

bool BufferedVBO::MapVertexStream(VertexStreamData& out, int stream)
{
    if (m_StreamModes[stream] == kStreamModeNoAccess || m_Data == nullptr)
        return false;
    const StreamInfo& copy = m_CopyStreams[stream];
    out.buffer = m_Data + copy.offset;
    out.channelMask = copy.channelMask;
    out.stride = copy.stride;
    out.vertexCount = m_VertexCount;
    m_StreamMapped[stream] = 1;
    return true;
}

// Clears only the flag; the written bytes are already in the CPU copy, and nothing is sent to the
// GPU here.
void BufferedVBO::UnmapVertexStream(int stream)
{
    m_StreamMapped[stream] = 0;
}

void BufferedVBO::UnloadSourceVertices()
{
    if (m_Data != nullptr)
        ORVEX_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
    // Zero makes the next BufferData allocate again. The stream layout and vertex count stay as
    // they were.
    m_AllocatedSize = 0;
}

const uint8_t* BufferedVBO::GetChannelDataAndStride(int channel, uint32_t& outStride) const
{
    const ChannelInfo& info = m_Channels[channel];
    if (!info.IsValid() || m_Data == nullptr || info.stream >= kMaxVertexStreams)
    {
        outStride = 0;
        return nullptr;
    }
    const StreamInfo& stream = m_CopyStreams[info.stream];
    outStride = stream.stride;
    // A channel 12 bytes into a stream that starts at 48 begins at byte 60 of the block.
    return m_Data + stream.offset + info.offset;
}

void BufferedVBO::GetChannelDataAndStrides(const void* outPointers[kShaderChannelCount],
                                           uint32_t outStrides[kShaderChannelCount]) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        outPointers[channel] = GetChannelDataAndStride(channel, outStrides[channel]);
}

// Needs only the layout, not m_Data, so it still answers after UnloadSourceVertices.
void BufferedVBO::GetChannelOffsetsAndStrides(const void* outOffsets[kShaderChannelCount],
                                              uint32_t outStrides[kShaderChannelCount]) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = m_Channels[channel];
        if (!info.IsValid() || info.stream >= kMaxVertexStreams)
        {
            outOffsets[channel] = nullptr;
            outStrides[channel] = 0;
            continue;
        }
        const StreamInfo& stream = m_CopyStreams[info.stream];
        outStrides[channel] = stream.stride;
        outOffsets[channel] = reinterpret_cast<const void*>(uintptr_t(stream.offset) + info.offset);
    }
}

} // namespace Orvex
