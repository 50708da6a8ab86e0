#pragma once

// A GPU buffer for compute work as scripts see it: element count, stride
// and type, and the device-side identity every operation forwards to. The
// OpenGL ES devices give an identity and otherwise do nothing, so the object
// keeps its bookkeeping but moves no data; a device with compute support
// plugs in behind the same slots. Every live buffer is in one process-wide
// list. Main thread only.

#include <cstddef>
#include <cstdint>

namespace Orvex
{
enum ComputeBufferType : uint32_t
{
    kComputeBufferDefault = 0,
    kComputeBufferRaw = 1u << 0,
    kComputeBufferAppend = 1u << 1,
    kComputeBufferCounter = 1u << 2,
};

class ComputeBuffer
{
public:
    ComputeBuffer(int count, int stride, uint32_t type);
    ~ComputeBuffer();
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    // Sends at most count x stride bytes, rounded down to whole elements.
    void SetData(const void* data, size_t byteCount);
    // Reads at most count x stride bytes, rounded down to whole elements.
    void GetData(void* data, size_t byteCount);
    // Only buffers with a hidden counter (append, counter) have a count to copy.
    static void CopyCount(ComputeBuffer* source, ComputeBuffer* destination, uint32_t destinationOffset);
    // Gives the device identity back; later operations do nothing.
    void Release();

    int GetCount() const { return m_Count; }
    int GetStride() const { return m_Stride; }
    uint32_t GetType() const { return m_Type; }
    int GetBufferID() const { return m_BufferID; }

    // The live buffers, oldest first.
    static ComputeBuffer* GetFirst();
    ComputeBuffer* GetNext() const;

private:
    size_t ClampedBytes(size_t byteCount) const;

    int32_t m_Count;
    int32_t m_Stride;
    uint32_t m_Type;
    int32_t m_BufferID = 0;
    ComputeBuffer* m_Previous = nullptr;
    ComputeBuffer* m_Next = nullptr;
};

} // namespace Orvex
