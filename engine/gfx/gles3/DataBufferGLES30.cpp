#include "engine/gfx/gles3/DataBufferGLES30.h"

#include "engine/base/Log.h"
#include "engine/gfx/GlDispatch.h"

#include <algorithm>

namespace Orvex
{
namespace
{

struct BindingTarget
{
    GLenum target;
    GLenum usage;
};

const BindingTarget kBindings[kDataBufferBindingCount] = {
    {GL_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY},
    {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
};

bool IsValidBinding(int binding)
{
    return binding >= 0 && binding < kDataBufferBindingCount;
}

uint32_t g_LastSerial = 0;

// Frames a buffer stays reserved after its last draw.
constexpr uint32_t kFramesInFlight = 2;
constexpr uint32_t kEvictionInterval = 10;
constexpr float kEvictionAge = 59.0f;
// One frame of age per 6000 bytes, at most 50.
constexpr float kPenaltyPerByte = 0.00016666666f;
constexpr float kMaxPenalty = 50.0f;

} // namespace

void GetDataBufferTargetAndUsage(int binding, GLenum& outTarget, GLenum& outUsage)
{
    if (IsValidBinding(binding))
    {
        outTarget = kBindings[binding].target;
        outUsage = kBindings[binding].usage;
        return;
    }
    PrintConsole("ERROR: Invalid DataBufferGLES30 binding: %d", binding);
    PrintConsole("ERROR: Invalid DataBufferGLES30 usage: %d", binding);
    outTarget = GL_COPY_WRITE_BUFFER;
    outUsage = GL_DYNAMIC_DRAW;
}

DataBufferGLES30::DataBufferGLES30(DataBufferPoolGLES30& pool, int size, int binding)
    : m_Pool(pool), m_Serial(++g_LastSerial), m_Size(size), m_Binding(binding)
{
    GLenum target = 0;
    GLenum usage = 0;
    GetDataBufferTargetAndUsage(binding, target, usage);
    m_Target = static_cast<uint16_t>(target);
    m_Usage = static_cast<uint16_t>(usage);
    gl().GenBuffers(1, &m_Name);
}

DataBufferGLES30::~DataBufferGLES30()
{
    if (m_Name != 0)
        gl().DeleteBuffers(1, &m_Name);
}

void DataBufferGLES30::Recreate(int size, const void* data)
{
    gl().BindBuffer(m_Target, m_Name);
    gl().BufferData(m_Target, size, data, m_Usage);
    gl().BindBuffer(m_Target, 0);
    m_Size = size;
    m_DefinitionFrame = m_Pool.GetFrame();
    m_StorageDefined = true;
}

void DataBufferGLES30::EnsureCapacity(int size)
{
    if (!m_StorageDefined || m_Size < size)
        Recreate(size, nullptr);
}

void DataBufferGLES30::Upload(int offset, int size, const void* data)
{
    if (!m_StorageDefined)
    {
        if (offset == 0 && size == m_Size)
        {
            Recreate(size, data);
            m_LastUpdateFrame = m_Pool.GetFrame();
            return;
        }
        Recreate(m_Size, nullptr);
    }
    gl().BindBuffer(m_Target, m_Name);
    gl().BufferSubData(m_Target, offset, size, data);
    gl().BindBuffer(m_Target, 0);
    m_LastUpdateFrame = m_Pool.GetFrame();
}

void* DataBufferGLES30::MapRange(int offset, int size, GLbitfield access)
{
    if (!m_StorageDefined)
        Recreate(m_Size, nullptr);
    gl().BindBuffer(m_Target, m_Name);
    void* pointer = gl().MapBufferRange(m_Target, offset, size, access);
    gl().BindBuffer(m_Target, 0);
    return pointer;
}

void DataBufferGLES30::FlushRange(int offset, int size)
{
    gl().BindBuffer(m_Target, m_Name);
    gl().FlushMappedBufferRange(m_Target, offset, size);
    gl().BindBuffer(m_Target, 0);
}

void DataBufferGLES30::Unmap()
{
    gl().BindBuffer(m_Target, m_Name);
    gl().UnmapBuffer(m_Target);
    gl().BindBuffer(m_Target, 0);
    m_LastUpdateFrame = m_Pool.GetFrame();
}

void DataBufferGLES30::MarkUpdated()
{
    m_LastUpdateFrame = m_Pool.GetFrame();
}

void DataBufferGLES30::MarkUsed()
{
    m_LastUseFrame = m_Pool.GetFrame();
}

bool DataBufferGLES30::IsInFlight() const
{
    return m_Pool.GetFrame() - m_LastUseFrame < kFramesInFlight;
}

DataBufferPoolGLES30::~DataBufferPoolGLES30()
{
    // At process exit the context is gone: nothing to delete in GL.
    Clear();
}

DataBufferGLES30* DataBufferPoolGLES30::Acquire(int size, int binding)
{
    if (IsValidBinding(binding))
    {
        std::multimap<int32_t, DataBufferGLES30*>& free = m_Free[binding];
        auto it = free.lower_bound(size);
        // Sizes in 64 bits: twice a large request must not wrap.
        if (it != free.end() && static_cast<int64_t>(it->first) < 2 * static_cast<int64_t>(size))
        {
            DataBufferGLES30* buffer = it->second;
            free.erase(it);
            return buffer;
        }
    }
    return new DataBufferGLES30(*this, size, binding);
}

void DataBufferPoolGLES30::Release(DataBufferGLES30* buffer)
{
    if (buffer == nullptr)
        return;
    if (buffer->IsInFlight())
        m_InFlight.push_back(buffer);
    else
        InsertFree(buffer);
}

void DataBufferPoolGLES30::InsertFree(DataBufferGLES30* buffer)
{
    // A buffer of an invalid binding has no free list to wait in.
    if (!IsValidBinding(buffer->GetBinding()))
    {
        delete buffer;
        return;
    }
    m_Free[buffer->GetBinding()].emplace(buffer->GetSize(), buffer);
}

void DataBufferPoolGLES30::OnFrameEnd()
{
    ++m_Frame;
    for (size_t i = 0; i < m_InFlight.size();)
    {
        DataBufferGLES30* buffer = m_InFlight[i];
        if (buffer->IsInFlight())
        {
            ++i;
            continue;
        }
        m_InFlight[i] = m_InFlight.back();
        m_InFlight.pop_back();
        InsertFree(buffer);
    }
    if (m_Frame % kEvictionInterval == 0)
        Evict();
}

void DataBufferPoolGLES30::Evict()
{
    for (std::multimap<int32_t, DataBufferGLES30*>& free : m_Free)
    {
        for (auto it = free.begin(); it != free.end();)
        {
            DataBufferGLES30* buffer = it->second;
            const float age = static_cast<float>(m_Frame - buffer->GetLastUseFrame());
            const float penalty = std::min(static_cast<float>(buffer->GetSize()) * kPenaltyPerByte, kMaxPenalty);
            if (age + penalty >= kEvictionAge)
            {
                it = free.erase(it);
                delete buffer;
            }
            else
                ++it;
        }
    }
}

void DataBufferPoolGLES30::Clear()
{
    m_IndexStream.Forget();
    for (DataBufferGLES30* buffer : m_InFlight)
    {
        buffer->DetachName();
        delete buffer;
    }
    m_InFlight.clear();
    for (std::multimap<int32_t, DataBufferGLES30*>& free : m_Free)
    {
        for (auto& entry : free)
        {
            entry.second->DetachName();
            delete entry.second;
        }
        free.clear();
    }
}

void DataBufferPoolGLES30::DeleteAll()
{
    m_IndexStream.Delete();
    for (DataBufferGLES30* buffer : m_InFlight)
        delete buffer;
    m_InFlight.clear();
    for (std::multimap<int32_t, DataBufferGLES30*>& free : m_Free)
    {
        for (auto& entry : free)
            delete entry.second;
        free.clear();
    }
}

size_t DataBufferPoolGLES30::GetFreeCount(int binding) const
{
    return IsValidBinding(binding) ? m_Free[binding].size() : 0;
}

DataBufferPoolGLES30& GetDataBufferPool()
{
    static DataBufferPoolGLES30* pool = new DataBufferPoolGLES30();
    return *pool;
}

DataBufferGLES30* AcquireDataBuffer(DataBufferPoolGLES30& pool, int size, int binding)
{
    return pool.Acquire(size, binding);
}

void ReleaseDataBuffer(DataBufferGLES30* buffer)
{
    if (buffer != nullptr)
        buffer->GetPool().Release(buffer);
}

} // namespace Orvex
