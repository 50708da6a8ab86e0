/*
 * Ties a device buffer's lifetime to a ComputeBuffer object and counts the objects alive. The
 * constructor registers the object and, if there is a device, creates its buffer; the destructor
 * undoes both. A device ID of 0 means there is no device buffer, and uploads and count copies then
 * do nothing. The set of live objects is the only state shared between instances.
 */
#include "engine/render/ComputeBuffer.h"

#include "engine/gfx/GfxDevice.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace Orvex
{
namespace
{
// Scripts' finalizers destroy buffers on the runtime's own thread: the list is locked.
std::mutex s_ListMutex;
std::unordered_set<const ComputeBuffer*> s_Live;
} // namespace

ComputeBuffer::ComputeBuffer(int count, int stride, int type) : m_Count(count), m_Stride(stride), m_Type(type)
{
    {
        // The inner scope releases the list before the device calls, so other threads do not wait
        // on them.
        std::lock_guard<std::mutex> lock(s_ListMutex);
        s_Live.insert(this);
    }
    if (IsGfxDevice())
    {
        GfxDevice& device = *GetGfxDevice();
        m_DeviceID = device.CreateComputeBufferID();
        device.CreateComputeBuffer(m_DeviceID, count, stride, static_cast<uint32_t>(type));
    }
}

ComputeBuffer::~ComputeBuffer()
{
    // The device is tested again because it may have gone since construction.
    if (m_DeviceID != 0 && IsGfxDevice())
    {
        GetGfxDevice()->DestroyComputeBuffer(m_DeviceID);
        GetGfxDevice()->UnregisterComputeBuffer(m_DeviceID);
    }
    m_DeviceID = 0;
    std::lock_guard<std::mutex> lock(s_ListMutex);
    s_Live.erase(this);
}

size_t ComputeBuffer::UploadBytes(int count, int stride, size_t size)
{
    // Also keeps the modulo below from dividing by zero and negative values from turning into huge
    // sizes.
    if (stride <= 0 || count <= 0)
        return 0;
    // Widened before multiplying, so a large count times stride does not overflow int.
    const size_t capacity = size_t(count) * size_t(stride);
    const size_t bytes = std::min(capacity, size);
    // Drops a trailing partial element: 10 elements of 16 bytes given 100 bytes send 96, and given
    // 200 send 160.
    return bytes - bytes % size_t(stride);
}

size_t ComputeBuffer::SetData(const void* data, size_t size)
{
    if (data == nullptr || size == 0 || m_DeviceID == 0 || !IsGfxDevice())
        return 0;
    const size_t bytes = UploadBytes(m_Count, m_Stride, size);
    if (bytes > 0)
        GetGfxDevice()->SetComputeBufferData(m_DeviceID, data, bytes);
    return bytes;
}

bool ComputeBuffer::CopyCount(const ComputeBuffer* source, const ComputeBuffer* destination, uint32_t offset)
{
    if (source == nullptr || destination == nullptr || source->m_DeviceID == 0 || destination->m_DeviceID == 0)
        return false;
    // One shared bit is enough: type 4 passes, type 1 does not.
    if ((source->m_Type & kCountableTypes) == 0 || !IsGfxDevice())
        return false;
    GetGfxDevice()->CopyComputeBufferCount(source->m_DeviceID, destination->m_DeviceID, offset);
    return true;
}

int ComputeBuffer::GetLiveCount()
{
    std::lock_guard<std::mutex> lock(s_ListMutex);
    return static_cast<int>(s_Live.size());
}

} // namespace Orvex
