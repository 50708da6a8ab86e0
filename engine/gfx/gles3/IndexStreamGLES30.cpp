/*
 * Appends 16-bit index lists to one dynamic buffer and hands back that buffer with the byte offset
 * to draw from. Write makes the buffer on first use and advances m_Head past each list; a list
 * that does not fit orphans the storage and starts again at 0. Delete returns to the empty state,
 * from which Write can begin anew.
 */
#include "engine/gfx/gles3/IndexStreamGLES30.h"

#include "engine/gfx/gles3/DataBufferGLES30.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{

constexpr int kInitialCapacity = 64 * 1024;
// Past this the buffer is orphaned more than once a frame rather than grown.
constexpr int kMaxCapacity = 4 * 1024 * 1024;

} // namespace

IndexStreamGLES30::~IndexStreamGLES30()
{
    Delete();
}

DataBufferGLES30* IndexStreamGLES30::Write(const uint16_t* indices, uint32_t count, uintptr_t& outOffset)
{
    // The upper bound also ends the doubling below: 64 KiB doubled six times is exactly the 4 MiB
    // limit.
    if (indices == nullptr || count == 0 || count > static_cast<uint32_t>(kMaxCapacity / 2))
        return nullptr;
    const int bytes = static_cast<int>(count * 2);
    // Four-byte steps keep every offset aligned for any index reader.
    const int step = (bytes + 3) & ~3;
    if (m_Buffer == nullptr)
        m_Buffer = new DataBufferGLES30(m_Pool, 0, kDataBufferDynamicIndex);
    if (!m_Buffer->IsStorageDefined() || m_Head + step > m_Capacity)
    {
        const bool fullTwiceThisFrame = m_Buffer->IsStorageDefined() && m_OrphanFrame == m_Pool.GetFrame();
        int capacity = std::max(m_Capacity, kInitialCapacity);
        if (fullTwiceThisFrame)
            capacity = std::min(capacity * 2, kMaxCapacity);
        while (capacity < step)
            capacity *= 2;
        m_Buffer->Orphan(capacity);
        m_Capacity = capacity;
        m_Head = 0;
        m_OrphanFrame = m_Pool.GetFrame();
    }
    // Unsynchronized is allowed because nothing has been written at or past m_Head since the last
    // orphaning.
    void* pointer = m_Buffer->MapRange(m_Head, bytes,
                                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (pointer == nullptr)
        return nullptr;
    std::memcpy(pointer, indices, static_cast<size_t>(bytes));
    m_Buffer->Unmap();
    outOffset = static_cast<uintptr_t>(m_Head);
    // Moves only after a successful copy: 3 indices fill 6 bytes and advance it by 8.
    m_Head += step;
    return m_Buffer;
}

void IndexStreamGLES30::Forget()
{
    if (m_Buffer != nullptr)
        m_Buffer->DetachName();
    Delete();
}

void IndexStreamGLES30::Delete()
{
    delete m_Buffer;
    m_Buffer = nullptr;
    m_Capacity = 0;
    m_Head = 0;
}

} // namespace Orvex
