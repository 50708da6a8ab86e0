/*
 * Keeps a mesh's vertex streams and indices in pooled GL buffers and draws them. Each stream has a
 * ring of three buffers and a CPU shadow; a write that would hit a buffer still in flight moves on
 * to the next slot. Every draw goes through DrawInternal, which uses a cached vertex array from
 * GetVertexArray or, failing that, sets the attributes directly. Vertex arrays record buffer
 * names, so UpdateVertexData and Recreate drop them along with the buffers. The CPU copies also
 * let Recreate refill new buffers after the context is lost.
 */
#include "engine/gfx/gles3/GLES3VBO.h"

#include "engine/base/MemoryManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/VertexAttributesGLES2.h"
#include "engine/gfx/gles3/DataBufferGLES30.h"
#include "engine/gfx/internal/GfxTicks.h"

#include <cstring>

namespace Orvex
{
namespace
{

// Attribute i feeds assignment target kTargetOfAttribute[i].
const int kTargetOfAttribute[kMaxVertexAttributesGLES3] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};

GLenum AttributeType(int format)
{
    switch (format)
    {
    case kChannelFormatFloat16:
        return GL_HALF_FLOAT;
    case kChannelFormatColor:
        return GL_UNSIGNED_BYTE;
    case kChannelFormatByte:
        return GL_BYTE;
    default:
        return GL_FLOAT;
    }
}

GLboolean AttributeNormalized(int attribute, int format)
{
    // Attribute 0 keeps its raw numbers whatever the format: a byte of 127 arrives as 127.0 there
    // and as 1.0 in the other attributes, where normalizing maps signed bytes to -1..1 and colours
    // to 0..1.
    return attribute != 0 && (format == kChannelFormatColor || format == kChannelFormatByte) ? GL_TRUE : GL_FALSE;
}

// The shared attribute tracking counts in assignment targets.
uint32_t TargetsOfAttributes(uint32_t mask)
{
    // Attribute and target numbers differ: a mask of 0b1001, attributes 0 and 3, becomes targets 1
    // and 5, or 34.
    uint32_t targets = 0;
    for (int i = 0; i < kMaxVertexAttributesGLES3; ++i)
        if (mask & (1u << i))
            targets |= 1u << kTargetOfAttribute[i];
    return targets;
}

// VertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the
// caller has to bind setup.buffers[i] first; the offset is in bytes into that buffer.
void PointAttribute(const VertexAttributeSetupGLES3& setup, int i)
{
    gl().VertexAttribPointer(static_cast<GLuint>(i), setup.dimensions[i], AttributeType(setup.formats[i]),
                             AttributeNormalized(i, setup.formats[i]), setup.strides[i],
                             reinterpret_cast<const void*>(setup.offsets[i]));
}

void CountUpload(bool index, uint32_t bytes)
{
    GfxDeviceStats::Counters& counters = GetRealGfxDevice()->GetFrameStats().GetCounters();
    if (index)
    {
        ++counters.indexBufferUploads;
        counters.indexBufferBytes += static_cast<int32_t>(bytes);
    }
    else
    {
        ++counters.vertexBufferUploads;
        counters.vertexBufferBytes += static_cast<int32_t>(bytes);
    }
}

} // namespace

// Switches on or off just the attributes that differ from the tracked targets. That tracking
// describes the default vertex array, so no other may be bound here; GetVertexArray enables
// attributes in its own arrays without touching it.
void BindVertexAttributesGLES3(const VertexAttributeSetupGLES3& setup)
{
    // Binding 0 makes the real state agree with `bound`, which then saves a bind for neighbouring
    // attributes from the same buffer.
    gl().BindBuffer(GL_ARRAY_BUFFER, 0);
    const uint32_t enabledTargets = GetEnabledVertexAttributeTargets();
    GLuint bound = 0;
    for (int i = 0; i < kMaxVertexAttributesGLES3; ++i)
    {
        const bool enabled = (enabledTargets & (1u << kTargetOfAttribute[i])) != 0;
        if (setup.mask & (1u << i))
        {
            if (!enabled)
                gl().EnableVertexAttribArray(static_cast<GLuint>(i));
            if (setup.buffers[i] != bound)
            {
                gl().BindBuffer(GL_ARRAY_BUFFER, setup.buffers[i]);
                bound = setup.buffers[i];
            }
            PointAttribute(setup, i);
        }
        else if (enabled)
            gl().DisableVertexAttribArray(static_cast<GLuint>(i));
    }
    SetEnabledVertexAttributeTargets(TargetsOfAttributes(setup.mask));
}

void DisableAllVertexAttributesGLES3()
{
    DisableAllVertexAttributes();
}

GLES3VBO::GLES3VBO() = default;

GLES3VBO::~GLES3VBO()
{
    Cleanup();
}

int GLES3VBO::StreamBinding(int stream) const
{
    return m_StreamModes[stream] == kStreamModeDynamic ? kDataBufferDynamicVertex : kDataBufferStaticVertex;
}

void GLES3VBO::ReleaseStreams()
{
    for (Stream& stream : m_Streams3)
    {
        for (DataBufferGLES30*& buffer : stream.buffers)
        {
            ReleaseDataBuffer(buffer);
            buffer = nullptr;
        }
        if (stream.shadow != nullptr)
            ORVEX_FREE(kMemVertexData, stream.shadow);
        stream.shadow = nullptr;
    }
}

// An array with name 0 has nothing in GL to delete; Recreate relies on this after a lost context.
// Resetting m_NextVertexArray also lets a full cache make arrays again.
void GLES3VBO::ClearVertexArrays()
{
    for (VertexArrayEntry& entry : m_VertexArrays)
    {
        if (entry.array != nullptr)
        {
            if (entry.array->name != 0)
                gl().DeleteVertexArrays(1, &entry.array->name);
            delete entry.array;
        }
        entry = VertexArrayEntry();
    }
    m_NextVertexArray = 0;
}

// Replaces all vertex data. The vertex arrays go together with the old buffers whose names they
// recorded, or a later draw could read from a buffer that is no longer this mesh's.
void GLES3VBO::UpdateVertexData(const VertexBufferData& data)
{
    ReleaseStreams();
    ClearVertexArrays();
    std::memcpy(m_Streams, data.streams, sizeof(m_Streams));
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& info = data.streams[s];
        Stream& stream = m_Streams3[s];
        stream.channelMask = info.channelMask;
        stream.stride = info.stride;
        if (info.channelMask == 0)
            continue;
        const uint32_t size = data.vertexCount * info.stride;
        DataBufferGLES30* buffer = AcquireDataBuffer(GetDataBufferPool(), static_cast<int>(size), StreamBinding(s));
        stream.buffers[stream.ring] = buffer;
        // The shadow serves writes when buffer mapping is off and the refill in Recreate. A size
        // of 0 still asks for one byte, so the allocation is not zero-sized.
        stream.shadow = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, size > 0 ? size : 1, 16));
        if (data.buffer != nullptr)
        {
            buffer->Upload(0, static_cast<int>(size), data.buffer + info.offset);
            std::memcpy(stream.shadow, data.buffer + info.offset, size);
            CountUpload(false, size);
        }
        else
            buffer->EnsureCapacity(static_cast<int>(size));
    }
    std::memcpy(m_Channels, data.channels, sizeof(m_Channels));
    m_VertexCount = data.vertexCount;
}

void GLES3VBO::UpdateIndexData(const IndexBufferData& data)
{
    const uint32_t count = data.indices != nullptr ? data.count : 0;
    const int size = static_cast<int>(count * 2);
    // A buffer the GPU may still read is exchanged for another from the pool, so that refilling
    // does not wait for earlier draws. Vertex arrays need no clearing here: DrawInternal compares
    // buffer serials and rebinds.
    if (m_IndexBuffer != nullptr && m_IndexBuffer->IsInFlight())
    {
        ReleaseDataBuffer(m_IndexBuffer);
        m_IndexBuffer = nullptr;
    }
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = AcquireDataBuffer(GetDataBufferPool(), size,
                                          m_IndicesDynamic ? kDataBufferDynamicIndex : kDataBufferStaticIndex);
    m_IndexBuffer->Recreate(size, data.indices);
    CountUpload(true, static_cast<uint32_t>(size));
    m_Indices.assign(data.indices, data.indices + count);
}

// Draws indices that are not the mesh's own, trying three sources in order: a kept buffer that
// already holds them, space in the shared index stream when mapping is available, and finally a
// pooled buffer used for this one draw. vertexCount goes only into the statistics.
void GLES3VBO::DrawTemporaryIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t count,
                                    int topology, uint32_t vertexCount)
{
    if (count == 0)
        return;
    if (DataBufferGLES30* kept = m_KeptIndices.Find(indices, count))
    {
        DrawInternal(kept, channels, topology, count, 0, vertexCount);
        return;
    }
    uintptr_t offset = 0;
    DataBufferGLES30* stream = GetGraphicsCaps().useBufferMapping
                                   ? GetDataBufferPool().GetIndexStream().Write(indices, count, offset)
                                   : nullptr;
    if (stream != nullptr)
    {
        DrawInternal(stream, channels, topology, count, offset, vertexCount);
        return;
    }
    // Without mapping, a buffer of their own: a write into a buffer drawn from may wait on the GPU.
    DataBufferGLES30* buffer =
        AcquireDataBuffer(GetDataBufferPool(), static_cast<int>(count * 2), kDataBufferDynamicIndex);
    buffer->Recreate(static_cast<int>(count * 2), indices);
    DrawInternal(buffer, channels, topology, count, 0, vertexCount);
    ReleaseDataBuffer(buffer);
}

// GL ES has no quads, so they are turned into triangles from the CPU copy of the indices; other
// topologies draw straight from m_IndexBuffer at the byte offset.
void GLES3VBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                       uint32_t, uint32_t vertexCount)
{
    if (topology != kPrimitiveQuads)
    {
        DrawInternal(m_IndexBuffer, channels, topology, indexCount, firstIndexByte, vertexCount);
        return;
    }
    // Indices past the copy are never read.
    const uint32_t first = firstIndexByte / 2;
    const uint32_t available = first < m_Indices.size() ? static_cast<uint32_t>(m_Indices.size()) - first : 0;
    // With 40 indices held, firstIndexByte 24 and indexCount 32, first is 12 and available 28, so
    // 7 quads are drawn, as 42 indices in 84 bytes. Leftover indices that do not fill a quad are
    // dropped.
    const uint32_t quads = (indexCount < available ? indexCount : available) / 4;
    if (quads == 0)
        return;
    std::vector<uint16_t> converted(quads * 6);
    ConvertQuadIndicesToTriangles(m_Indices.data() + first, static_cast<int>(quads * 4), converted.data(), quads * 12);
    DrawTemporaryIndices(channels, converted.data(), quads * 6, kPrimitiveTriangles, vertexCount);
}

void GLES3VBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                 int topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t)
{
    DrawTemporaryIndices(channels, indices, indexCount, topology, vertexRangeEnd - vertexRangeBegin);
}

// Works out which buffer, offset, stride and format feed each attribute. The result holds the
// buffer names of the current ring slots, so it goes stale once a ring moves.
void GLES3VBO::BuildAttributeSetup(const ChannelAssigns& channels, VertexAttributeSetupGLES3& setup) const
{
    std::memset(&setup, 0, sizeof(setup));
    uint32_t available = 0;
    for (const Stream& stream : m_Streams3)
        available |= stream.channelMask;
    auto setFromChannel = [&](int attribute, int channel)
    {
        const ChannelInfo& info = m_Channels[channel];
        const Stream& stream = m_Streams3[info.stream];
        setup.formats[attribute] = info.format;
        setup.dimensions[attribute] = info.format == kChannelFormatColor ? 4 : info.dimension;
        setup.offsets[attribute] = info.offset;
        setup.strides[attribute] = static_cast<uint16_t>(stream.stride);
        setup.buffers[attribute] = stream.buffers[stream.ring] != nullptr ? stream.buffers[stream.ring]->GetName() : 0;
        setup.mask |= 1u << attribute;
    };
    const uint32_t targets = channels.GetTargetMap();
    for (int i = 0; i < kMaxVertexAttributesGLES3; ++i)
    {
        const int target = kTargetOfAttribute[i];
        if (!(targets & (1u << target)))
            continue;
        const int channel = channels.GetSourceForTarget(target);
        if (channel >= 0 && channel < kShaderChannelCount && (available & (1u << channel)))
            setFromChannel(i, channel);
    }
    GfxDevice* device = GetRealGfxDevice();
    const int units = GetGraphicsCaps().maxTexUnits;
    // Texture units that generate coordinates take the position (first pass) or the normal (second
    // pass) in place of what the assignment chose; unit 2 goes to attribute 5. The normal pass
    // runs last, so it wins when a unit asks for both. The cap of 8 units keeps the attribute at
    // 10 or below.
    for (int pass = 0; pass < 2 && device != nullptr; ++pass)
    {
        const int channel = pass == 0 ? kShaderChannelVertex : kShaderChannelNormal;
        const bool required = pass == 0 ? device->IsPositionRequiredForTexGen() : device->IsNormalRequiredForTexGen();
        if (!required || !(available & (1u << channel)))
            continue;
        for (int unit = 0; unit < units && unit < 8; ++unit)
        {
            const bool needs =
                pass == 0 ? device->IsPositionRequiredForTexGen(unit) : device->IsNormalRequiredForTexGen(unit);
            if (needs)
                setFromChannel(3 + unit, channel);
        }
    }
}

GLES3VBO::VertexArray* GLES3VBO::GetVertexArray(const ChannelAssigns& channels)
{
    GfxDevice* device = GetRealGfxDevice();
    // Generated coordinates depend on device state that the key does not hold, so such draws get
    // no cached array.
    if (device->IsPositionRequiredForTexGen() || device->IsNormalRequiredForTexGen())
        return nullptr;
    // One byte per stream: rings 1, 0, 2, 0 give 0x01000200. A ring that moves on changes the key,
    // since an array is tied to the buffers it was built with.
    const uint32_t key =
        m_Streams3[0].ring << 24 | m_Streams3[1].ring << 16 | m_Streams3[2].ring << 8 | m_Streams3[3].ring;
    for (VertexArrayEntry& entry : m_VertexArrays)
    {
        if (entry.key == key && entry.array != nullptr && entry.channels == channels)
            return entry.array;
    }
    VertexArrayEntry& slot = m_VertexArrays[m_NextVertexArray];
    // A full cache stops making vertex arrays until it is cleared.
    if (slot.array != nullptr)
        return nullptr;
    auto* array = new VertexArray();
    BuildAttributeSetup(channels, array->setup);
    gl().GenVertexArrays(1, &array->name);
    gl().BindVertexArray(array->name);
    GLuint bound = 0;
    for (int i = 0; i < kMaxVertexAttributesGLES3; ++i)
    {
        if (!(array->setup.mask & (1u << i)))
            continue;
        if (array->setup.buffers[i] != bound)
        {
            gl().BindBuffer(GL_ARRAY_BUFFER, array->setup.buffers[i]);
            bound = array->setup.buffers[i];
        }
        gl().EnableVertexAttribArray(static_cast<GLuint>(i));
        PointAttribute(array->setup, i);
    }
    gl().BindVertexArray(0);
    gl().BindBuffer(GL_ARRAY_BUFFER, 0);
    slot.key = key;
    slot.channels = channels;
    slot.array = array;
    m_NextVertexArray = (m_NextVertexArray + 1) % 8;
    return array;
}

int GLES3VBO::GetVertexArrayCount() const
{
    int count = 0;
    for (const VertexArrayEntry& entry : m_VertexArrays)
        count += entry.array != nullptr ? 1 : 0;
    return count;
}

void GLES3VBO::DrawInternal(DataBufferGLES30* indexBuffer, const ChannelAssigns& channels, int topology, uint32_t count,
                            uintptr_t offset, uint32_t vertexCount)
{
    if (indexBuffer == nullptr || count == 0)
        return;
    GfxDevice& device = *GetRealGfxDevice();
    VertexArray* array = GetVertexArray(channels);
    device.SetNextDrawVertexColor(channels.GetSourceForTarget(ChannelAssigns::kTargetColor) == kShaderChannelColor);
    device.SetNextDrawTopology(topology);
    device.BeforeDrawCall(false);
    if (array != nullptr)
    {
        // The array is bound only after BeforeDrawCall, so that nothing that call binds is
        // recorded in it.
        gl().BindVertexArray(array->name);
        // The element buffer stays bound inside the array between draws, so it is rebound only on
        // a change. Serials are compared rather than names because GL can give a deleted buffer's
        // name to a new one.
        if (array->indexSerial != indexBuffer->GetSerial())
        {
            gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer->GetName());
            array->indexSerial = indexBuffer->GetSerial();
        }
    }
    else
    {
        VertexAttributeSetupGLES3 setup;
        BuildAttributeSetup(channels, setup);
        BindVertexAttributesGLES3(setup);
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer->GetName());
    }
    const int64_t start = GetGfxTicks();
    gl().DrawElements(GetGLPrimitiveMode(topology), static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                      reinterpret_cast<const void*>(offset));
    device.GetFrameStats().AddDrawCall(GetPrimitiveCount(static_cast<int>(count), topology),
                                       static_cast<int>(vertexCount));
    device.GetFrameStats().GetCounters().drawTime += GetGfxTicks() - start;
    // Another index buffer (an index stream's) may go before the array does: the array lets it go.
    if (array == nullptr || indexBuffer != m_IndexBuffer)
    {
        // If there is an array it is still bound here, so the 0 goes into its own state; the
        // cleared serial tells its next draw that no index buffer is attached.
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        if (array != nullptr)
            array->indexSerial = 0;
    }
    if (array != nullptr)
        gl().BindVertexArray(0);
    // Marked once the draw is issued; MapVertexStream, UpdateIndexData and GetSkinningOutputBuffer
    // ask IsInFlight before they reuse a buffer.
    for (Stream& stream : m_Streams3)
        if (stream.buffers[stream.ring] != nullptr)
            stream.buffers[stream.ring]->MarkUsed();
    indexBuffer->MarkUsed();
}

// Hands out memory for the whole of stream s, m_VertexCount * stride bytes. If the current buffer
// is in flight the ring moves on, by one slot at most, and an empty slot is filled from the pool.
// With mapping the caller has to write every vertex, since the map discards the old contents.
bool GLES3VBO::MapVertexStream(VertexStreamData& out, int s)
{
    Stream& stream = m_Streams3[s];
    const int size = static_cast<int>(m_VertexCount * stream.stride);
    if (stream.buffers[stream.ring] != nullptr && stream.buffers[stream.ring]->IsInFlight())
    {
        stream.ring = (stream.ring + 1) % 3;
        if (stream.buffers[stream.ring] == nullptr)
            stream.buffers[stream.ring] = AcquireDataBuffer(GetDataBufferPool(), size, StreamBinding(s));
    }
    DataBufferGLES30* buffer = stream.buffers[stream.ring];
    uint8_t* pointer = nullptr;
    if (GetGraphicsCaps().useBufferMapping && buffer != nullptr)
        pointer = static_cast<uint8_t*>(buffer->MapRange(0, size, GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_WRITE_BIT));
    else
        pointer = stream.shadow;
    out.buffer = pointer;
    out.channelMask = stream.channelMask;
    out.stride = stream.stride;
    out.vertexCount = m_VertexCount;
    m_StreamMapped[s] = 1;
    return true;
}

// Takes the buffer from the current slot, so the ring must not move between the map and this call.
// Without mapping the writes went to the shadow, and the whole stream is uploaded from it.
void GLES3VBO::UnmapVertexStream(int s)
{
    Stream& stream = m_Streams3[s];
    DataBufferGLES30* buffer = stream.buffers[stream.ring];
    m_StreamMapped[s] = 0;
    if (buffer == nullptr)
        return;
    if (GetGraphicsCaps().useBufferMapping)
        buffer->Unmap();
    else if (stream.shadow != nullptr)
        buffer->Upload(0, static_cast<int>(m_VertexCount * stream.stride), stream.shadow);
}

// Returns a buffer of stream 0 for transform feedback to write to. A slot holding another kind of
// buffer gets one of that kind, and a slot in flight is left for the next one, where the same
// check is repeated.
GLuint GLES3VBO::GetSkinningOutputBuffer()
{
    Stream& stream = m_Streams3[0];
    const int size = static_cast<int>(stream.stride * m_VertexCount);
    auto acquireOutput = [size]()
    {
        DataBufferGLES30* buffer = AcquireDataBuffer(GetDataBufferPool(), size, kDataBufferTransformFeedback);
        buffer->EnsureCapacity(size);
        return buffer;
    };
    DataBufferGLES30*& current = stream.buffers[stream.ring];
    if (current == nullptr || current->GetBinding() != kDataBufferTransformFeedback)
    {
        ReleaseDataBuffer(current);
        current = acquireOutput();
    }
    if (current->IsInFlight())
    {
        stream.ring = (stream.ring + 1) % 3;
        DataBufferGLES30*& next = stream.buffers[stream.ring];
        if (next == nullptr || next->GetBinding() != kDataBufferTransformFeedback)
        {
            ReleaseDataBuffer(next);
            next = acquireOutput();
        }
    }
    // The slot is looked up again because `current` still refers to the one before the ring moved.
    DataBufferGLES30* buffer = stream.buffers[stream.ring];
    buffer->MarkUpdated();
    return buffer->GetName();
}

int GLES3VBO::GetRuntimeMemorySize() const
{
    int size = m_IndexBuffer != nullptr ? m_IndexBuffer->GetSize() : 0;
    for (const Stream& stream : m_Streams3)
        for (const DataBufferGLES30* buffer : stream.buffers)
            size += buffer != nullptr ? buffer->GetSize() : 0;
    return size;
}

// Rebuilds everything after the context is lost. The old buffers are detached and deleted, not
// released to the pool, since their names mean nothing in a new context.
void GLES3VBO::Recreate()
{
    m_KeptIndices.Forget();
    if (m_IndexBuffer != nullptr)
    {
        m_IndexBuffer->DetachName();
        delete m_IndexBuffer;
        m_IndexBuffer = nullptr;
    }
    if (!m_Indices.empty())
    {
        m_IndexBuffer = AcquireDataBuffer(GetDataBufferPool(), static_cast<int>(m_Indices.size() * 2),
                                          m_IndicesDynamic ? kDataBufferDynamicIndex : kDataBufferStaticIndex);
        m_IndexBuffer->Recreate(static_cast<int>(m_Indices.size() * 2), m_Indices.data());
    }
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        Stream& stream = m_Streams3[s];
        for (DataBufferGLES30*& buffer : stream.buffers)
        {
            if (buffer != nullptr)
            {
                buffer->DetachName();
                delete buffer;
            }
            buffer = nullptr;
        }
        // Just slot 0 is refilled; the others stay empty until MapVertexStream or
        // GetSkinningOutputBuffer needs them.
        stream.ring = 0;
        const int size = static_cast<int>(m_VertexCount * stream.stride);
        if (stream.channelMask != 0 && size > 0)
        {
            stream.buffers[0] = AcquireDataBuffer(GetDataBufferPool(), size, StreamBinding(s));
            stream.buffers[0]->Upload(0, size, stream.shadow);
        }
    }
    // The vertex array objects went with the context.
    for (VertexArrayEntry& entry : m_VertexArrays)
        if (entry.array != nullptr)
            entry.array->name = 0;
    // With the names zeroed above, this frees the entries without deleting names that may belong
    // to the new context.
    ClearVertexArrays();
}

void GLES3VBO::Cleanup()
{
    m_KeptIndices.Release();
    ReleaseDataBuffer(m_IndexBuffer);
    m_IndexBuffer = nullptr;
    ReleaseStreams();
    // ClearVertexArrays calls GL, so it runs only while a device exists.
    if (IsGfxDevice())
        ClearVertexArrays();
}

} // namespace Orvex
