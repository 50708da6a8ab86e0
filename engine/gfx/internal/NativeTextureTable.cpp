/*
 * Finds, adds and removes integer pairs in one flat array, with Probe doing the search for both
 * find and insert. Erasing only marks a bucket, so m_Elements counts live entries plus tombstones
 * and the live count is m_Elements - m_Deleted. All resizing waits for ResizeDelta, which insert
 * calls before it probes, because a rehash moves entries and makes earlier positions stale.
 * Keeping the used buckets at half or less leaves an empty one to stop each probe.
 */
#include "engine/gfx/internal/NativeTextureTable.h"

namespace Orvex
{
NativeTextureTable::NativeTextureTable(std::uint32_t emptyKey, std::uint32_t deletedKey)
    : m_EmptyKey(emptyKey), m_DeletedKey(deletedKey), m_Buckets(kMinBuckets, Entry(emptyKey, 0))
{
    ResetThresholds();
}

void NativeTextureTable::ResetThresholds()
{
    // Both products are truncated: 32 buckets give an enlarge threshold of 16 and a shrink
    // threshold of 6.
    m_EnlargeThreshold = static_cast<std::size_t>(static_cast<double>(m_Buckets.size()) * 0.5);
    m_ShrinkThreshold = static_cast<std::size_t>(static_cast<double>(m_Buckets.size()) * 0.2);
    m_ConsiderShrink = false;
}

std::uint32_t NativeTextureTable::Hash(std::uint32_t a)
{
    a = (a + 0x7ED55D16u) + (a << 12);
    a = (a ^ 0xC761C23Cu) ^ (a >> 19);
    a = (a + 0x165667B1u) + (a << 5);
    a = (a + 0xD3A2646Cu) ^ (a << 9);
    a = (a + 0xFD7046C5u) + (a << 3);
    a = (a ^ 0xB55A4F09u) ^ (a >> 16);
    return a;
}

std::pair<std::size_t, std::size_t> NativeTextureTable::Probe(std::uint32_t key) const
{
    // The mask works as a modulo only because the bucket count is a power of two.
    const std::size_t mask = m_Buckets.size() - 1;
    std::size_t position = Hash(key) & mask;
    std::size_t firstDeleted = End();
    for (std::size_t i = 1; m_Buckets[position].first != m_EmptyKey; ++i)
    {
        if (m_Deleted > 0 && m_Buckets[position].first == m_DeletedKey)
        {
            // The first tombstone is remembered for reuse, but the walk goes on, since the key may
            // still sit further along the chain.
            if (firstDeleted == End())
                firstDeleted = position;
        }
        else if (m_Buckets[position].first == key)
            return {position, End()};
        // Steps of 1, 2, 3 give offsets 0, 1, 3, 6 from the start, which reach every bucket of a
        // power-of-two table.
        position = (position + i) & mask;
    }
    return {End(), firstDeleted != End() ? firstDeleted : position};
}

std::size_t NativeTextureTable::find(std::uint32_t key) const
{
    if (m_Elements == m_Deleted || key == m_EmptyKey || key == m_DeletedKey)
        return End();
    return Probe(key).first;
}

std::pair<std::size_t, bool> NativeTextureTable::insert(std::uint32_t key, std::uint32_t value)
{
    if (key == m_EmptyKey || key == m_DeletedKey)
        return {End(), false};
    ResizeDelta(1, 0);
    const auto [found, at] = Probe(key);
    if (found != End())
        return {found, false};
    // Reusing a tombstone leaves m_Elements alone, as that bucket was already counted; only a
    // fresh bucket raises it.
    if (m_Buckets[at].first == m_DeletedKey)
        --m_Deleted;
    else
        ++m_Elements;
    m_Buckets[at] = Entry(key, value);
    return {at, true};
}

bool NativeTextureTable::erase(std::uint32_t key)
{
    const std::size_t at = find(key);
    if (at == End())
        return false;
    // Marking the bucket empty instead would cut the probe chain and hide keys placed beyond it.
    m_Buckets[at] = Entry(m_DeletedKey, 0);
    ++m_Deleted;
    m_ConsiderShrink = true;
    return true;
}

void NativeTextureTable::ResizeDelta(std::size_t delta, std::size_t minBuckets)
{
    if (m_ConsiderShrink)
    {
        const std::size_t live = m_Elements - m_Deleted;
        if (live < m_ShrinkThreshold && m_Buckets.size() > kMinBuckets)
        {
            std::size_t size = m_Buckets.size() / 2;
            // With 256 buckets and 20 live entries, 128 is still too sparse (20 < 25.6) but 64 is
            // not (20 >= 12.8), so 64 is chosen.
            while (static_cast<double>(live) < 0.2 * static_cast<double>(size) && size > kMinBuckets)
                size /= 2;
            Rehash(size);
        }
        m_ConsiderShrink = false;
    }
    if (m_Buckets.size() > minBuckets && m_Elements + delta <= m_EnlargeThreshold)
        return;
    std::size_t needed = kMinBuckets;
    while (needed < minBuckets || needed / 2 <= m_Elements + delta)
        needed *= 2;
    if (m_Buckets.size() >= needed)
        return;
    std::size_t size = kMinBuckets;
    // Tombstones are left out here because the rehash drops them. With 32 buckets, 16 used and 10
    // of those deleted, the 17th entry causes a rehash at the same size, not a doubling.
    while (size < minBuckets || size / 2 <= m_Elements + delta - m_Deleted)
        size *= 2;
    Rehash(size);
}

void NativeTextureTable::Rehash(std::size_t requested)
{
    const std::size_t live = m_Elements - m_Deleted;
    std::size_t size = kMinBuckets;
    while (size < requested || size / 2 <= live)
        size *= 2;
    std::vector<Entry> old(size, Entry(m_EmptyKey, 0));
    old.swap(m_Buckets);
    m_Elements = 0;
    m_Deleted = 0;
    const std::size_t mask = size - 1;
    for (const Entry& entry : old)
    {
        if (entry.first == m_EmptyKey || entry.first == m_DeletedKey)
            continue;
        std::size_t position = Hash(entry.first) & mask;
        // Live keys are distinct and the new array has no tombstones, so the first empty bucket
        // will do without comparing keys.
        for (std::size_t i = 1; m_Buckets[position].first != m_EmptyKey; ++i)
            position = (position + i) & mask;
        m_Buckets[position] = entry;
        ++m_Elements;
    }
    ResetThresholds();
}

void NativeTextureTable::swap(NativeTextureTable& other)
{
    std::swap(m_EmptyKey, other.m_EmptyKey);
    std::swap(m_DeletedKey, other.m_DeletedKey);
    m_Buckets.swap(other.m_Buckets);
    std::swap(m_Elements, other.m_Elements);
    std::swap(m_Deleted, other.m_Deleted);
    // The thresholds follow the bucket arrays, so both tables recompute them; this also drops a
    // pending shrink check on either side.
    ResetThresholds();
    other.ResetThresholds();
}

std::size_t NativeTextureTable::SkipEmptyAndDeleted(std::size_t position) const
{
    while (position < End() &&
           (m_Buckets[position].first == m_EmptyKey || (m_Deleted > 0 && m_Buckets[position].first == m_DeletedKey)))
        ++position;
    return position;
}

} // namespace Orvex
