/*
 * Keeps each buffer linked into a process-wide list from construction to destruction and forwards
 * its data operations to the device under an ID. An ID of 0 means released: data calls and count
 * copies then return early, yet the object stays in the list until it is destroyed.
 */
#include "engine/gfx/ComputeBuffer.h"

#include "engine/gfx/GfxDevice.h"

namespace Orvex
{
namespace
{

ComputeBuffer* g_First = nullptr;
ComputeBuffer* g_Last = nullptr;

} // namespace

ComputeBuffer::ComputeBuffer(int count, int stride, uint32_t type) : m_Count(count), m_Stride(stride), m_Type(type)
{
    // Appending at the tail keeps the list in creation order.
    m_Previous = g_Last;
    if (g_Last != nullptr)
        g_Last->m_Next = this;
    else
        g_First = this;
    g_Last = this;
    // Without a device the buffer stays released.
    if (GfxDevice* device = GetGfxDevice())
    {
        m_BufferID = device->CreateComputeBufferID();
        device->CreateComputeBuffer(m_BufferID, count, stride, type);
    }
}

ComputeBuffer::~ComputeBuffer()
{
    Release();
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        g_First = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
    else
        g_Last = m_Previous;
}

void ComputeBuffer::Release()
{
    // Makes a repeated release harmless, including the one from the destructor after an explicit
    // call.
    if (m_BufferID == 0)
        return;
    if (GfxDevice* device = GetGfxDevice())
    {
        device->DestroyComputeBuffer(m_BufferID);
        device->UnregisterComputeBuffer(m_BufferID);
    }
    m_BufferID = 0;
}

size_t ComputeBuffer::ClampedBytes(size_t byteCount) const
{
    // Guards the division below against a zero stride and keeps negative values from turning into
    // huge sizes.
    if (m_Stride <= 0 || m_Count <= 0)
        return 0;
    const size_t stride = static_cast<size_t>(m_Stride);
    const size_t capacity = stride * static_cast<size_t>(m_Count);
    const size_t bytes = byteCount < capacity ? byteCount : capacity;
    // Integer division drops a partial element. With 10 elements of 12 bytes, a request for 50
    // bytes gives 48, 500 gives 120, and 5 gives 0.
    return bytes / stride * stride;
}

void ComputeBuffer::SetData(const void* data, size_t byteCount)
{
    if (data == nullptr || byteCount == 0 || m_BufferID == 0)
        return;
    GetGfxDevice()->SetComputeBufferData(m_BufferID, data, ClampedBytes(byteCount));
}

void ComputeBuffer::GetData(void* data, size_t byteCount)
{
    if (data == nullptr || byteCount == 0 || m_BufferID == 0)
        return;
    GetGfxDevice()->GetComputeBufferData(m_BufferID, data, ClampedBytes(byteCount));
}

void ComputeBuffer::CopyCount(ComputeBuffer* source, ComputeBuffer* destination, uint32_t destinationOffset)
{
    if (source == nullptr || source->m_BufferID == 0 || destination == nullptr || destination->m_BufferID == 0)
        return;
    if ((source->m_Type & (kComputeBufferAppend | kComputeBufferCounter)) == 0)
        return;
    GetGfxDevice()->CopyComputeBufferCount(source->m_BufferID, destination->m_BufferID, destinationOffset);
}

ComputeBuffer* ComputeBuffer::GetFirst()
{
    return g_First;
}

ComputeBuffer* ComputeBuffer::GetNext() const
{
    return m_Next;
}

} // namespace Orvex
