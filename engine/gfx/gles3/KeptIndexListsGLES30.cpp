/*
 * Keeps repeated index lists in static buffers, looked up by content. Find compares a list with
 * the remembered ones; a match gets a buffer on its second sighting, while a new list only
 * replaces the slot used longest ago. Release and Forget both empty the slots but differ in what
 * becomes of the buffers.
 */
#include "engine/gfx/gles3/KeptIndexListsGLES30.h"

#include "engine/gfx/gles3/DataBufferGLES30.h"

#include <cstring>

namespace Orvex
{
namespace
{
uint64_t HashIndices(const uint16_t* indices, uint32_t count)
{
    // Mixing in the count separates lists that differ only in length; four indices are hashed at a
    // time, then the rest singly.
    uint64_t hash = 0xCBF29CE484222325ull ^ count;
    uint32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        uint64_t word = 0;
        std::memcpy(&word, indices + i, sizeof word);
        hash = (hash ^ word) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    for (; i < count; ++i)
        hash = (hash ^ indices[i]) * 0x100000001B3ull;
    return hash;
}
} // namespace

DataBufferGLES30* KeptIndexListsGLES30::Find(const uint16_t* indices, uint32_t count)
{
    if (indices == nullptr || count == 0 || count > kMostIndices)
        return nullptr;
    const uint64_t hash = HashIndices(indices, count);
    ++m_Clock;
    Entry* oldest = &m_Entries[0];
    for (Entry& entry : m_Entries)
    {
        // The hash only rules entries out quickly; the full comparison decides, so a collision
        // cannot return the wrong indices.
        if (entry.hash == hash && entry.indices.size() == count &&
            std::memcmp(entry.indices.data(), indices, size_t(count) * 2) == 0)
        {
            entry.used = m_Clock;
            if (entry.buffer == nullptr)
            {
                const int bytes = static_cast<int>(count * 2);
                entry.buffer = AcquireDataBuffer(GetDataBufferPool(), bytes, kDataBufferStaticIndex);
                entry.buffer->Recreate(bytes, indices);
            }
            return entry.buffer;
        }
        // Empty slots have used 0 and the clock is at least 1 by now, so they are filled before a
        // remembered list is dropped.
        if (entry.used < oldest->used)
            oldest = &entry;
    }
    // First drawn now: remembered, in the slot drawn longest ago.
    ReleaseDataBuffer(oldest->buffer);
    // A null buffer marks a list seen once, which the next match turns into a kept one.
    oldest->buffer = nullptr;
    oldest->indices.assign(indices, indices + count);
    oldest->hash = hash;
    oldest->used = m_Clock;
    return nullptr;
}

void KeptIndexListsGLES30::Release()
{
    for (Entry& entry : m_Entries)
    {
        ReleaseDataBuffer(entry.buffer);
        entry = Entry{};
    }
}

void KeptIndexListsGLES30::Forget()
{
    for (Entry& entry : m_Entries)
    {
        if (entry.buffer != nullptr)
        {
            entry.buffer->DetachName();
            delete entry.buffer;
        }
        entry = Entry{};
    }
}

int KeptIndexListsGLES30::GetKeptCount() const
{
    int kept = 0;
    for (const Entry& entry : m_Entries)
        kept += entry.buffer != nullptr ? 1 : 0;
    return kept;
}

} // namespace Orvex
