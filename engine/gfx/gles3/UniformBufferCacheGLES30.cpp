/*
 * Holds the blocks in two parallel vectors: index i in m_Keys and in m_Entries is the same block,
 * so both must grow and empty together. A block is registered once; then a draw resets the
 * bindings, looks blocks up by name and size, writes into the CPU copies and ends with Flush,
 * which sends them to GL. An index stays valid until Clear or Forget, since entries are not
 * removed singly.
 */
#include "engine/gfx/gles3/UniformBufferCacheGLES30.h"

#include "engine/base/MemoryManager.h"
#include "engine/gfx/GlDispatch.h"

#include <cstring>

namespace Orvex
{
UniformBufferCacheGLES30::~UniformBufferCacheGLES30()
{
    // The device clears the cache while its context is current; what is
    // left here has no context any more.
    Forget();
}

// Linear scan; name and size must both match, so a name registered with 64 and with 128 bytes has
// two entries.
int UniformBufferCacheGLES30::Find(int nameID, int size) const
{
    const UniformBufferKey key = {nameID, size};
    for (size_t i = 0; i < m_Keys.size(); ++i)
    {
        if (m_Keys[i] == key)
            return static_cast<int>(i);
    }
    return -1;
}

void UniformBufferCacheGLES30::SetConstantBufferInfo(int nameID, int size)
{
    if (size <= 0 || Find(nameID, size) >= 0)
        return;
    UniformBufferEntry entry = {};
    entry.data = static_cast<uint8_t*>(ORVEX_MALLOC(kMemGfxDevice, static_cast<size_t>(size)));
    std::memset(entry.data, 0, static_cast<size_t>(size));
    gl().GenBuffers(1, &entry.buffer);
    gl().BindBuffer(GL_UNIFORM_BUFFER, entry.buffer);
    gl().BufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    entry.bindingIndex = -1;
    // The GL storage was created without contents, so the block starts dirty and the first Flush
    // uploads the zeroed copy.
    entry.dirty = 1;
    m_Keys.push_back({nameID, size});
    m_Entries.push_back(entry);
}

int UniformBufferCacheGLES30::FindAndBind(int nameID, int bindingIndex, int size)
{
    const int index = Find(nameID, size);
    if (index >= 0 && bindingIndex >= 0)
        m_Entries[static_cast<size_t>(index)].bindingIndex = static_cast<int16_t>(bindingIndex);
    return index;
}

void UniformBufferCacheGLES30::UpdateData(int index, int offset, const void* source, int length)
{
    // This also absorbs the -1 that FindAndBind returns for an unknown block.
    if (index < 0 || static_cast<size_t>(index) >= m_Entries.size() || offset < 0 || length <= 0)
        return;
    // A program's offsets come from the driver; a bad one must not write past the copy.
    if (static_cast<int64_t>(offset) + length > m_Keys[static_cast<size_t>(index)].size)
        return;
    UniformBufferEntry& entry = m_Entries[static_cast<size_t>(index)];
    uint8_t* destination = entry.data + offset;
    // Equal bytes leave the flag as it is, so an earlier change still waiting for Flush is not
    // lost.
    if (std::memcmp(destination, source, static_cast<size_t>(length)) == 0)
        return;
    std::memcpy(destination, source, static_cast<size_t>(length));
    entry.dirty = 1;
}

void UniformBufferCacheGLES30::ResetBindings()
{
    for (UniformBufferEntry& entry : m_Entries)
        entry.bindingIndex = -1;
}

void UniformBufferCacheGLES30::Flush()
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        UniformBufferEntry& entry = m_Entries[i];
        // A dirty block goes up whole even when it is not bound, so its buffer is current when a
        // later draw binds it.
        if (entry.dirty)
        {
            gl().BindBuffer(GL_UNIFORM_BUFFER, entry.buffer);
            gl().BufferData(GL_UNIFORM_BUFFER, m_Keys[i].size, entry.data, GL_DYNAMIC_DRAW);
        }
        // Bound at every flush: others (the skinning passes) bind index 0 behind the cache's back.
        if (entry.bindingIndex >= 0)
            gl().BindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(entry.bindingIndex), entry.buffer);
        entry.dirty = 0;
    }
}

void UniformBufferCacheGLES30::Clear()
{
    for (UniformBufferEntry& entry : m_Entries)
    {
        if (entry.buffer != 0)
            gl().DeleteBuffers(1, &entry.buffer);
        entry.buffer = 0;
    }
    Forget();
}

void UniformBufferCacheGLES30::Forget()
{
    // Frees CPU memory without GL calls, which lets the destructor run with no context.
    for (UniformBufferEntry& entry : m_Entries)
        ORVEX_FREE(kMemGfxDevice, entry.data);
    m_Entries.clear();
    m_Keys.clear();
}

} // namespace Orvex
