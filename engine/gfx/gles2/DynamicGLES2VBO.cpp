/*
 * Lends out client memory for vertices and indices and draws straight from it. GetChunk fixes the
 * layout and hands out pointers, the caller fills them, ReleaseChunk turns the final counts into
 * one address per channel, and DrawChunk passes those addresses to GL and issues the draw.
 * DrawClientChunk runs the same last two steps on memory of the caller. Both routes share the
 * kind, channel mask, stride and offsets, so only one chunk is current at a time, and a zero
 * channel mask means there is nothing to draw.
 */
#include "engine/gfx/gles2/DynamicGLES2VBO.h"

#include "engine/base/MemoryManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles2/VertexAttributesGLES2.h"
#include "engine/gfx/internal/GfxTicks.h"

namespace Orvex
{
namespace
{

// Rounds up to a multiple of step: 1600 with step 1024 gives 2048, while 0 stays 0.
uint32_t RoundUp(uint32_t value, uint32_t step)
{
    return (value + step - 1) / step * step;
}

// Grows a client block; the old contents are not kept.
void Reserve(uint8_t*& block, uint32_t& capacity, uint32_t bytes)
{
    // Blocks never shrink. A block that is already large enough keeps its address; growing one
    // makes every pointer into the old block invalid.
    if (capacity >= bytes)
        return;
    if (block != nullptr)
        ORVEX_FREE(kMemVertexData, block);
    block = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, bytes, 32));
    capacity = bytes;
}

} // namespace

DynamicGLES2VBO::DynamicGLES2VBO()
{
    Reserve(m_Vertices, m_VertexCapacity, 8096);
    Reserve(m_Indices, m_IndexCapacity, 4096);
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    ORVEX_FREE(kMemVertexData, m_Vertices);
    ORVEX_FREE(kMemVertexData, m_Indices);
    // The GL buffer is deleted only while a device exists, whereas the client blocks are freed in
    // any case.
    if (m_QuadIndexBuffer != 0 && IsGfxDevice())
        gl().DeleteBuffers(1, &m_QuadIndexBuffer);
    if (m_QuadIndices != nullptr)
        ORVEX_FREE(kMemVertexData, m_QuadIndices);
}

bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int kind,
                               void** outVertices, void** outIndices)
{
    m_ChunkLent = true;
    m_Kind = kind;
    m_ChannelMask = channelMask;
    m_Stride = static_cast<uint32_t>(GetVertexStride(channelMask));
    // A maxVertices of 0 still gets room for 8 vertices. With position and colour the stride is
    // 16, so 100 vertices need 1600 bytes and reserve 2048.
    const uint32_t vertexBytes = RoundUp(m_Stride * (maxVertices != 0 ? maxVertices : 8), 1024);
    Reserve(m_Vertices, m_VertexCapacity, vertexBytes);
    *outVertices = m_Vertices;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    // Strips are drawn in vertex order and quads through the shared index buffer, so neither gets
    // index memory and the caller receives a null index pointer.
    if (kind != kDynamicChunkTriangleStrip && kind != kDynamicChunkQuads && maxIndices > 0)
    {
        Reserve(m_Indices, m_IndexCapacity, RoundUp(maxIndices * 2, 1024));
        if (outIndices != nullptr)
            *outIndices = m_Indices;
    }
    return true;
}

uint8_t* DynamicGLES2VBO::ReserveClientVertices(size_t bytes)
{
    // Growth can move the block that GetChunk lends out, so addresses taken from it earlier must
    // not be used after this call.
    Reserve(m_Vertices, m_VertexCapacity, RoundUp(static_cast<uint32_t>(bytes), 1024));
    return m_Vertices;
}

void DynamicGLES2VBO::ReleaseChunk(uint32_t vertices, uint32_t indices)
{
    m_ChunkLent = false;
    m_DrawIndices = m_Indices;
    // The result can be ignored here: a chunk with nothing to draw has its channel mask cleared,
    // and DrawChunk returns early on that.
    SetChannelOffsets(m_Vertices, vertices, indices);
}

void DynamicGLES2VBO::DrawClientChunk(const ChannelAssigns& channels, uint32_t channelMask, int kind,
                                      const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                                      uint32_t indexCount)
{
    m_Kind = kind;
    m_ChannelMask = channelMask;
    m_Stride = static_cast<uint32_t>(GetVertexStride(channelMask));
    m_DrawIndices = indices;
    if (SetChannelOffsets(static_cast<const uint8_t*>(vertices), vertexCount, indexCount))
        DrawChunk(channels);
    // The caller's memory is not the chunk's: nothing may draw it again.
    m_ChannelMask = 0;
    m_DrawIndices = m_Indices;
}

// Reads m_Kind and m_ChannelMask, so callers set both first. The counts are stored even when the
// chunk is rejected.
bool DynamicGLES2VBO::SetChannelOffsets(const uint8_t* vertices, uint32_t vertexCount, uint32_t indexCount)
{
    m_VertexCount = vertexCount;
    m_IndexCount = indexCount;
    const bool indexed = m_Kind != kDynamicChunkTriangleStrip && m_Kind != kDynamicChunkQuads;
    // A quad chunk past the shared index buffer cannot be drawn whole.
    if (vertexCount == 0 || (indexed && indexCount == 0) ||
        (m_Kind == kDynamicChunkQuads && vertexCount / 4 > kMaxQuads))
    {
        m_ChannelMask = 0;
        return false;
    }
    // Channels are interleaved in enum order. With position, colour and the first texture
    // coordinates they start at +0, +12 and +16 of a 24-byte vertex.
    uintptr_t offset = reinterpret_cast<uintptr_t>(vertices);
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (m_ChannelMask & (1u << channel))
        {
            m_ChannelOffsets[channel] = offset;
            offset += static_cast<uintptr_t>(GetVertexChannelSize(channel));
        }
        else
            m_ChannelOffsets[channel] = 0;
    }
    return true;
}

void DynamicGLES2VBO::BindQuadIndexBuffer()
{
    if (m_QuadIndices == nullptr)
    {
        // Six 16-bit indices make 12 bytes a quad. The client copy is kept after the upload, so
        // the GL buffer can be made again once Recreate has zeroed its id.
        m_QuadIndices = static_cast<uint16_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, kMaxQuads * 12, 16));
        for (uint32_t quad = 0; quad < kMaxQuads; ++quad)
        {
            // The last quad ends at index 16379 * 4 + 3 = 65519, which still fits 16 bits; a
            // larger kMaxQuads must respect that limit.
            const uint16_t v = static_cast<uint16_t>(quad * 4);
            uint16_t* out = m_QuadIndices + quad * 6;
            // Both triangles keep the winding of the quad and end on its first vertex.
            out[0] = v + 1;
            out[1] = v + 2;
            out[2] = v;
            out[3] = v + 2;
            out[4] = v + 3;
            out[5] = v;
        }
    }
    if (m_QuadIndexBuffer == 0)
    {
        gl().GenBuffers(1, &m_QuadIndexBuffer);
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
        gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, kMaxQuads * 12, m_QuadIndices, GL_STATIC_DRAW);
        return;
    }
    gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
}

void DynamicGLES2VBO::DrawChunk(const ChannelAssigns& channels)
{
    if (m_ChannelMask == 0)
        return;
    // With no array buffer bound, GL takes attribute pointers as client addresses; with one bound
    // it would read them as offsets into that buffer. The same holds for the element buffer and
    // m_DrawIndices below.
    gl().BindBuffer(GL_ARRAY_BUFFER, 0);
    if (m_Kind == kDynamicChunkQuads)
        BindQuadIndexBuffer();
    else
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    GfxDevice& device = *GetRealGfxDevice();
    device.SetNextDrawTopology(TopologyOfKind(m_Kind));
    device.SetNextDrawVertexColor((m_ChannelMask & (1u << kShaderChannelColor)) != 0);
    device.BeforeDrawCall(false);

    // Dimensions and types must agree with GetVertexChannelSize, which spaced the offsets: three
    // floats are 12 bytes, four unsigned bytes are 4.
    static const int kDimensions[kShaderChannelCount] = {3, 3, 4, 2, 2, 4};
    static const GLenum kTypes[kShaderChannelCount] = {GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE,
                                                       GL_FLOAT, GL_FLOAT, GL_FLOAT};
    const void* pointers[kShaderChannelCount];
    uint32_t strides[kShaderChannelCount];
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        pointers[channel] = reinterpret_cast<const void*>(m_ChannelOffsets[channel]);
        strides[channel] = m_Stride;
    }
    // The last argument is the set of source channels for which the chunk holds no data; their
    // pointers are null.
    SetupVertexAttributes(channels, pointers, strides, kDimensions, kTypes, channels.GetSourceMap() & ~m_ChannelMask);

    const int64_t start = GetGfxTicks();
    const GLsizei vertices = static_cast<GLsizei>(m_VertexCount);
    const GLsizei indices = static_cast<GLsizei>(m_IndexCount);
    int primitives = 0;
    switch (m_Kind)
    {
    case kDynamicChunkTriangleStrip:
        gl().DrawArrays(GL_TRIANGLE_STRIP, 0, vertices);
        primitives = vertices - 2;
        break;
    case kDynamicChunkQuads:
        // Four vertices become 6 indices and 2 triangles. The null pointer is offset 0 in the
        // bound quad index buffer.
        gl().DrawElements(GL_TRIANGLES, vertices / 2 * 3, GL_UNSIGNED_SHORT, nullptr);
        primitives = vertices / 2;
        break;
    case kDynamicChunkIndexedStrip:
        gl().DrawElements(GL_TRIANGLE_STRIP, indices, GL_UNSIGNED_SHORT, m_DrawIndices);
        primitives = indices - 2;
        break;
    case kDynamicChunkLines:
        gl().DrawElements(GL_LINES, indices, GL_UNSIGNED_SHORT, m_DrawIndices);
        primitives = indices / 2;
        break;
    case kDynamicChunkPoints:
        gl().DrawElements(GL_POINTS, indices, GL_UNSIGNED_SHORT, m_DrawIndices);
        primitives = indices;
        break;
    default:
        gl().DrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT, m_DrawIndices);
        primitives = indices / 3;
        break;
    }
    // Unbinding keeps later draws with client-side indices from having their pointers read as
    // offsets into the quad buffer.
    if (m_Kind == kDynamicChunkQuads)
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.AddDrawCall(primitives, vertices);
    stats.GetCounters().drawTime += GetGfxTicks() - start;
}

} // namespace Orvex
