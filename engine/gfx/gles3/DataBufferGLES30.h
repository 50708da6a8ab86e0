#pragma once

// OpenGL ES 3.0 buffer objects (vertices, indices, transform-feedback output,
// uniform blocks) and the one process-wide pool that recycles them. A user
// acquires a buffer of at least a size for a binding and releases it when
// done; the pool holds back buffers the GPU may still read (used within the
// last two frames) and deletes buffers idle too long, large ones sooner.
// Time is counted in frames advanced by the 3.0 device's EndFrame.
// Main thread only.

#include "engine/gfx/gles3/IndexStreamGLES30.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Orvex
{
class DataBufferPoolGLES30;

enum DataBufferBinding
{
    kDataBufferStaticVertex = 0,
    kDataBufferDynamicVertex = 1,
    kDataBufferTransformFeedback = 2,
    kDataBufferStaticIndex = 3,
    kDataBufferDynamicIndex = 4,
    kDataBufferStaticUniform = 5,
    kDataBufferDynamicUniform = 6,
    kDataBufferBindingCount = 7,
};

// GL target and usage of a binding; an invalid one prints two errors and
// gives a dynamic GL_COPY_WRITE_BUFFER.
void GetDataBufferTargetAndUsage(int binding, GLenum& outTarget, GLenum& outUsage);

class DataBufferGLES30
{
public:
    DataBufferGLES30(DataBufferPoolGLES30& pool, int size, int binding);
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // (Re)defines the storage with glBufferData; data may be null.
    void Recreate(int size, const void* data);
    void Orphan(int size) { Recreate(size, nullptr); }
    void EnsureCapacity(int size);
    void Upload(int offset, int size, const void* data);
    void* MapRange(int offset, int size, GLbitfield access);
    void FlushRange(int offset, int size);
    void Unmap();

    void MarkUpdated();
    void MarkUsed();
    // Drawn from within the last two frames.
    bool IsInFlight() const;
    // Forgets the GL name without deleting it (the context lost it).
    void DetachName() { m_Name = 0; }

    DataBufferPoolGLES30& GetPool() const { return m_Pool; }
    GLuint GetName() const { return m_Name; }
    // Never the same for two buffers of a process (a GL name is reused once deleted).
    uint32_t GetSerial() const { return m_Serial; }
    int GetSize() const { return m_Size; }
    int GetBinding() const { return m_Binding; }
    GLenum GetTarget() const { return m_Target; }
    GLenum GetUsage() const { return m_Usage; }
    bool IsStorageDefined() const { return m_StorageDefined; }
    uint32_t GetLastUseFrame() const { return m_LastUseFrame; }
    uint32_t GetLastUpdateFrame() const { return m_LastUpdateFrame; }

private:
    DataBufferPoolGLES30& m_Pool;
    GLuint m_Name = 0;
    uint32_t m_Serial = 0;
    int32_t m_Size = 0;
    int32_t m_Binding = 0;
    uint16_t m_Target = 0;
    uint16_t m_Usage = 0;
    bool m_StorageDefined = false;
    uint32_t m_DefinitionFrame = 0;
    uint32_t m_LastUpdateFrame = 0;
    uint32_t m_LastUseFrame = 0;
};

class DataBufferPoolGLES30
{
public:
    DataBufferPoolGLES30() = default;
    ~DataBufferPoolGLES30();
    DataBufferPoolGLES30(const DataBufferPoolGLES30&) = delete;
    DataBufferPoolGLES30& operator=(const DataBufferPoolGLES30&) = delete;

    // A pooled buffer of the binding whose size lies in [size, 2 x size),
    // or a new one of exactly size with its storage undefined.
    DataBufferGLES30* Acquire(int size, int binding);
    void Release(DataBufferGLES30* buffer);
    // Advances the frame, returns buffers no longer in flight to the free
    // lists and, every tenth frame, deletes buffers idle too long.
    void OnFrameEnd();
    // The context lost its objects: frees every pooled buffer without
    // deleting GL names.
    void Clear();
    // The device and its context go: deletes every pooled buffer.
    void DeleteAll();

    // Where indices made for one draw are written.
    IndexStreamGLES30& GetIndexStream() { return m_IndexStream; }

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetFreeCount(int binding) const;
    size_t GetInFlightCount() const { return m_InFlight.size(); }

private:
    void InsertFree(DataBufferGLES30* buffer);
    void Evict();

    uint32_t m_Frame = 0;
    std::vector<DataBufferGLES30*> m_InFlight;
    std::multimap<int32_t, DataBufferGLES30*> m_Free[kDataBufferBindingCount];
    IndexStreamGLES30 m_IndexStream{*this};
};

DataBufferPoolGLES30& GetDataBufferPool();
DataBufferGLES30* AcquireDataBuffer(DataBufferPoolGLES30& pool, int size, int binding);
void ReleaseDataBuffer(DataBufferGLES30* buffer);

} // namespace Orvex
