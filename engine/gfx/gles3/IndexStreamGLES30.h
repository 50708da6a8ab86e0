#pragma once

// Indices made on the CPU for one draw, written one after another into one
// buffer instead of a buffer each. When the buffer is full it is orphaned
// (the driver keeps the old storage for draws still reading it) and writing
// starts again at its front, so a write never waits on the GPU and never
// touches a region a queued draw reads. It grows while it fills more than
// once a frame. Main thread only.

#include <GLES3/gl3.h>

#include <cstdint>

namespace Orvex
{
class DataBufferGLES30;
class DataBufferPoolGLES30;

class IndexStreamGLES30
{
public:
    explicit IndexStreamGLES30(DataBufferPoolGLES30& pool) : m_Pool(pool) {}
    ~IndexStreamGLES30();
    IndexStreamGLES30(const IndexStreamGLES30&) = delete;
    IndexStreamGLES30& operator=(const IndexStreamGLES30&) = delete;

    // Writes the indices and gives the buffer to draw them from and their
    // byte offset in it; null when there is nothing to write or the buffer
    // cannot be mapped.
    DataBufferGLES30* Write(const uint16_t* indices, uint32_t count, uintptr_t& outOffset);
    // The context lost its objects: forgets the buffer without deleting it.
    void Forget();
    // The context goes: deletes the buffer.
    void Delete();

    int GetCapacity() const { return m_Capacity; }

private:
    DataBufferPoolGLES30& m_Pool;
    DataBufferGLES30* m_Buffer = nullptr;
    int m_Capacity = 0;
    int m_Head = 0;
    uint32_t m_OrphanFrame = 0;
};

} // namespace Orvex
