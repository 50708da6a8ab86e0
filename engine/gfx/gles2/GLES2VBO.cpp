/*
 * Uploads vertex and index data to GL buffers and draws from them, or straight from client memory
 * when the data is dynamic and small. The update functions make that choice and store it in two
 * flags, which drawing, mapping and loss handling then follow. Mapping a dynamic stream moves on
 * to the next of three buffers, and unmapping and drawing use whichever buffer was mapped last.
 * After a lost context, Recreate forgets the old names and runs the same upload code again.
 */
#include "engine/gfx/gles2/GLES2VBO.h"

#include "engine/base/MemoryManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/VertexAttributesGLES2.h"

#include <GLES2/gl2ext.h>

#include <cstring>

namespace Orvex
{
namespace
{

// In bytes and inclusive, for vertices and indices alike: dynamic data of 1024 bytes stays in
// client memory, 1025 goes to a buffer.
constexpr uint32_t kClientDrawLimit = 1024;

void CountUpload(int32_t& uploads, int32_t& bytes, uint32_t size)
{
    ++uploads;
    bytes += static_cast<int32_t>(size);
}

} // namespace

GLES2VBO::GLES2VBO() = default;

GLES2VBO::~GLES2VBO()
{
    Cleanup();
}

bool GLES2VBO::ShouldUseVertexBuffer() const
{
    return !(HasStreamWithMode(kStreamModeDynamic) && m_DataSize <= kClientDrawLimit);
}

void GLES2VBO::UpdateVertexData(const VertexBufferData& data)
{
    // Read before BufferData, which may change m_DataSize. Only growth forces new storage; equal
    // or smaller data is written into the existing store.
    const uint32_t oldSize = m_DataSize;
    static const bool kAllModes[3] = {true, true, true};
    BufferData(data, kAllModes);
    std::memcpy(m_Streams, data.streams, sizeof(m_Streams));
    std::memcpy(m_DrawChannels, data.channels, sizeof(m_DrawChannels));
    UpdateVertexBuffer(oldSize < m_DataSize);
}

void GLES2VBO::UpdateVertexBuffer(bool recreate)
{
    const bool dynamic = HasStreamWithMode(kStreamModeDynamic);
    const int wanted = dynamic ? 3 : 1;
    // A freshly generated name has no storage, and BufferSubData would fail on it, so both
    // generating branches force recreate. Names are generated even if the data ends up drawn from
    // client memory.
    if (m_VertexBuffers[0] == 0)
    {
        gl().GenBuffers(wanted, m_VertexBuffers);
        recreate = true;
    }
    else if (dynamic && m_VertexBuffers[1] == 0)
    {
        gl().GenBuffers(2, m_VertexBuffers + 1);
        recreate = true;
    }
    else if (!dynamic && m_VertexBuffers[1] != 0)
    {
        gl().DeleteBuffers(2, m_VertexBuffers + 1);
        m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
    }
    m_VertexUsage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    m_UsesVertexBuffer = ShouldUseVertexBuffer();
    if (m_UsesVertexBuffer)
    {
        GfxDeviceStats::Counters& counters = GetRealGfxDevice()->GetFrameStats().GetCounters();
        // Each buffer in the rotation gets the full data, so whichever becomes current is
        // complete.
        for (int index = 0; index < wanted; ++index)
        {
            gl().BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[index]);
            if (recreate)
                gl().BufferData(GL_ARRAY_BUFFER, m_DataSize, m_Data, m_VertexUsage);
            else
                gl().BufferSubData(GL_ARRAY_BUFFER, 0, m_DataSize, m_Data);
            CountUpload(counters.vertexBufferUploads, counters.vertexBufferBytes, m_DataSize);
        }
        if (!HasStreamWithMode(kStreamModeDynamic) && !HasStreamWithMode(kStreamModeWritePersist))
            UnloadSourceVertices();
    }
    // While a buffer is bound, GL reads vertex attribute pointers as offsets into it, which would
    // break later draws from client memory.
    gl().BindBuffer(GL_ARRAY_BUFFER, 0);
    m_CurrentBuffer = 0;
}

void GLES2VBO::UpdateIndexData(const IndexBufferData& data)
{
    // Only the pointer is kept, so the caller's array has to outlive its use here: quad draws,
    // client memory draws and Recreate all read it again.
    m_SourceIndices = data.indices;
    m_SourceIndexCount = data.count;
    UpdateIndexBuffer();
}

void GLES2VBO::UpdateIndexBuffer()
{
    m_IndexUsage = m_IndicesDynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // Indices are 16 bits wide, so a dynamic set of 512 takes 1024 bytes and stays in client
    // memory.
    m_UsesIndexBuffer = !(m_IndicesDynamic && m_SourceIndexCount * 2 <= kClientDrawLimit);
    if (m_UsesIndexBuffer)
    {
        const uint32_t size = m_SourceIndices != nullptr ? m_SourceIndexCount * 2 : 0;
        if (m_IndexBuffer == 0)
            gl().GenBuffers(1, &m_IndexBuffer);
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
        gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, size, m_SourceIndices, m_IndexUsage);
        GfxDeviceStats::Counters& counters = GetRealGfxDevice()->GetFrameStats().GetCounters();
        CountUpload(counters.indexBufferUploads, counters.indexBufferBytes, size);
        m_IndexBufferSize = size;
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    else if (m_IndexBuffer != 0)
    {
        gl().DeleteBuffers(1, &m_IndexBuffer);
        m_IndexBuffer = 0;
    }
}

void GLES2VBO::Draw(const ChannelAssigns& channels, GLuint indexBuffer, const void* indices, uint32_t indexCount,
                    int topology, uint32_t vertexCount)
{
    const GLuint vertexBuffer = m_UsesVertexBuffer ? m_VertexBuffers[m_CurrentBuffer] : 0;
    DrawIndexedGLES2(*this, m_Streams, m_DrawChannels, vertexBuffer, indexBuffer, channels, indices, indexCount,
                     topology, vertexCount);
}

void GLES2VBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                       uint32_t, uint32_t vertexCount)
{
    if (topology == kPrimitiveQuads)
    {
        // Indices past the source array are never read.
        const uint32_t available = m_SourceIndices != nullptr && firstIndexByte / 2 < m_SourceIndexCount
                                       ? m_SourceIndexCount - firstIndexByte / 2
                                       : 0;
        // GL ES has no quad primitive, so each four indices become six, or 12 bytes. With 12
        // source indices, firstIndexByte 8 and indexCount 10, 8 are available, giving 2 quads and
        // 12 triangle indices; leftover indices are dropped.
        const uint32_t quads = (indexCount < available ? indexCount : available) / 4;
        if (quads == 0)
            return;
        auto* converted = static_cast<uint16_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, quads * 12, 16));
        ConvertQuadIndicesToTriangles(m_SourceIndices + firstIndexByte / 2, static_cast<int>(quads * 4), converted,
                                      quads * 12);
        Draw(channels, 0, converted, quads * 6, kPrimitiveTriangles, vertexCount);
        // Freeing at once is possible because GL reads client memory indices during the draw call
        // itself.
        ORVEX_FREE(kMemVertexData, converted);
        return;
    }
    const GLuint indexBuffer = m_UsesIndexBuffer ? m_IndexBuffer : 0;
    // With an index buffer bound the pointer argument is a byte offset, hence the null base.
    const uint8_t* base = indexBuffer != 0 ? nullptr : reinterpret_cast<const uint8_t*>(m_SourceIndices);
    Draw(channels, indexBuffer, base + firstIndexByte, indexCount, topology, vertexCount);
}

void GLES2VBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                 int topology, uint32_t, uint32_t, uint32_t drawVertexCount)
{
    Draw(channels, 0, indices, indexCount, topology, drawVertexCount);
}

bool GLES2VBO::MapVertexStream(VertexStreamData& out, int stream)
{
    // Moving to the next buffer before writing avoids waiting for draws that may still read the
    // previous one. The order is 0, 1, 2, 0.
    m_CurrentBuffer = HasStreamWithMode(kStreamModeDynamic) ? (m_CurrentBuffer + 1) % 3 : 0;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const StreamInfo& copy = m_CopyStreams[stream];
    const uint32_t offset = copy.offset;
    const uint32_t size = m_VertexCount * copy.stride;
    // True for a single stream that fills the buffer, such as 100 vertices of stride 32 in 3200
    // bytes. Without range mapping, only this case can be mapped directly.
    const bool whole = offset == 0 && size == m_DataSize;
    if (!m_UsesVertexBuffer || (!caps.hasMapBufferRange && !(whole && caps.hasMapBuffer)))
        return BufferedVBO::MapVertexStream(out, stream);

    gl().BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentBuffer]);
    uint8_t* pointer = nullptr;
    if (caps.hasMapBufferRange && GetGlesEntryPoints().glMapBufferRange != nullptr)
    {
        // Invalidation lets the driver drop the old contents, so the caller has to write every
        // byte it needs and must not read old values.
        const GLbitfield access =
            GL_MAP_WRITE_BIT | (whole ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_INVALIDATE_RANGE_BIT);
        pointer = static_cast<uint8_t*>(GetGlesEntryPoints().glMapBufferRange(GL_ARRAY_BUFFER, offset, size, access));
    }
    else if (GetGlesExtensionEntryPoints().glMapBufferOES != nullptr)
    {
        auto* base =
            static_cast<uint8_t*>(GetGlesExtensionEntryPoints().glMapBufferOES(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES));
        pointer = base != nullptr ? base + offset : nullptr;
    }
    if (pointer == nullptr)
        return false;
    out.buffer = pointer;
    out.channelMask = copy.channelMask;
    out.stride = copy.stride;
    out.vertexCount = m_VertexCount;
    // Writes through the mapped pointer reach only the GL store, so the CPU copy would be out of
    // date.
    UnloadSourceVertices();
    m_StreamMapped[stream] = 1;
    m_WholeBufferMapped = whole && caps.hasMapBuffer;
    return true;
}

void GLES2VBO::UnmapVertexStream(int stream)
{
    // Relies on m_CurrentBuffer being unchanged since the map, so a map and its unmap must not
    // have another map between them. Data in client memory needs no upload.
    m_StreamMapped[stream] = 0;
    if (!m_UsesVertexBuffer)
        return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    gl().BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentBuffer]);
    // Has to mirror the choice made in MapVertexStream: a direct mapping is released, while data
    // written to the CPU copy is uploaded in full.
    if ((caps.hasMapBufferRange || (caps.hasMapBuffer && m_WholeBufferMapped)) &&
        GetGlesEntryPoints().glUnmapBuffer != nullptr)
        GetGlesEntryPoints().glUnmapBuffer(GL_ARRAY_BUFFER);
    else if (m_Data != nullptr)
        gl().BufferSubData(GL_ARRAY_BUFFER, 0, m_DataSize, m_Data);
    gl().BindBuffer(GL_ARRAY_BUFFER, 0);
    m_WholeBufferMapped = false;
}

// Drops the names without deleting them, since they belong to a context that is gone. Setting both
// flags makes the two lost checks return true, even for data that was drawn from client memory.
void GLES2VBO::MarkBuffersLost()
{
    m_VertexBuffers[0] = m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
    m_IndexBuffer = 0;
    if (!m_UsesVertexBuffer)
    {
        UnloadSourceVertices();
        m_UsesVertexBuffer = true;
    }
    m_UsesIndexBuffer = true;
}

void GLES2VBO::Recreate()
{
    // Must come first: with the names at zero, the update functions generate new ones.
    MarkBuffersLost();
    if (m_DataSize >= 1)
        UpdateVertexBuffer(true);
    if (m_IndexBufferSize >= 1)
        UpdateIndexBuffer();
}

void GLES2VBO::Cleanup()
{
    const int count = HasStreamWithMode(kStreamModeDynamic) ? 3 : 1;
    if (m_VertexBuffers[0] != 0 || m_VertexBuffers[1] != 0)
        gl().DeleteBuffers(count, m_VertexBuffers);
    // Zeroed names let the destructor run this again after an explicit call without deleting
    // anything twice.
    m_VertexBuffers[0] = m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
    if (m_IndexBuffer != 0)
        gl().DeleteBuffers(1, &m_IndexBuffer);
    m_IndexBuffer = 0;
    if (IsGfxDevice())
    {
        gl().BindBuffer(GL_ARRAY_BUFFER, 0);
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

} // namespace Orvex
