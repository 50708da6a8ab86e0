#include "engine/core/internal/InstanceIDMap.h"

namespace Orvex
{
InstanceIDMap::InstanceIDMap(std::size_t bucketCount)
{
    std::size_t size = kMinBuckets;
    while (size < bucketCount)
        size *= 2;
    Rebuild(size);
}

std::uint32_t InstanceIDMap::Hash(std::uint32_t a)
{
    a = (a + 0x7ed55d16) + (a << 12);
    a = (a ^ 0xc761c23c) ^ (a >> 19);
    a = (a + 0x165667b1) + (a << 5);
    a = (a + 0xd3a2646c) ^ (a << 9);
    a = (a + 0xfd7046c5) + (a << 3);
    a = (a ^ 0xb55a4f09) ^ (a >> 16);
    return a;
}

// The smallest power of two, at least 32, whose half exceeds count.
std::size_t InstanceIDMap::SizeFor(std::size_t count)
{
    std::size_t size = kMinBuckets;
    while (size / 2 <= count)
        size *= 2;
    return size;
}

std::size_t InstanceIDMap::FindBucket(std::int32_t key) const
{
    const std::size_t mask = m_Buckets.size() - 1;
    std::size_t position = Hash(static_cast<std::uint32_t>(key)) & mask;
    for (std::size_t probe = 1;; ++probe)
    {
        const std::int32_t stored = m_Buckets[position].key;
        if (stored == key || stored == kEmptyKey)
            return position;
        position = (position + probe) & mask;
    }
}

Object* InstanceIDMap::Find(std::int32_t key) const
{
    const Bucket& bucket = m_Buckets[FindBucket(key)];
    return bucket.key == key ? bucket.value : nullptr;
}

bool InstanceIDMap::Contains(std::int32_t key) const
{
    return m_Buckets[FindBucket(key)].key == key;
}

void InstanceIDMap::Rebuild(std::size_t bucketCount)
{
    Buckets old;
    old.swap(m_Buckets);
    m_Buckets.assign(bucketCount, Bucket{kEmptyKey, nullptr});
    m_Elements = 0;
    m_Deleted = 0;
    m_ShrinkThreshold = static_cast<std::size_t>(bucketCount * 0.2);
    m_GrowThreshold = static_cast<std::size_t>(bucketCount * 0.5);
    for (const Bucket& bucket : old)
    {
        if (bucket.key != kEmptyKey && bucket.key != kDeletedKey)
        {
            m_Buckets[FindBucket(bucket.key)] = bucket;
            ++m_Elements;
        }
    }
}

void InstanceIDMap::ShrinkIfWanted()
{
    if (!m_ConsiderShrinking)
        return;
    m_ConsiderShrinking = false;
    const std::size_t live = GetLiveCount();
    if (live >= m_ShrinkThreshold || m_Buckets.size() <= kMinBuckets)
        return;
    std::size_t candidate = m_Buckets.size() / 2;
    while (candidate > kMinBuckets && live < static_cast<std::size_t>(candidate * 0.2))
        candidate /= 2;
    Rebuild(candidate);
}

void InstanceIDMap::Insert(std::int32_t key, Object* value)
{
    ShrinkIfWanted();
    if (m_Elements + 1 > m_GrowThreshold && SizeFor(m_Elements) > m_Buckets.size())
        Rebuild(SizeFor(GetLiveCount() + 1));

    const std::size_t mask = m_Buckets.size() - 1;
    std::size_t position = Hash(static_cast<std::uint32_t>(key)) & mask;
    std::size_t firstDeleted = SIZE_MAX;
    for (std::size_t probe = 1;; ++probe)
    {
        Bucket& bucket = m_Buckets[position];
        if (bucket.key == key)
            return; // the first object stays
        if (bucket.key == kDeletedKey && firstDeleted == SIZE_MAX)
            firstDeleted = position;
        if (bucket.key == kEmptyKey)
            break;
        position = (position + probe) & mask;
    }
    if (firstDeleted != SIZE_MAX)
    {
        m_Buckets[firstDeleted] = Bucket{key, value};
        --m_Deleted;
        return;
    }
    m_Buckets[position] = Bucket{key, value};
    ++m_Elements;
}

void InstanceIDMap::Erase(std::int32_t key)
{
    Bucket& bucket = m_Buckets[FindBucket(key)];
    if (bucket.key != key)
        return;
    bucket.key = kDeletedKey;
    bucket.value = nullptr;
    ++m_Deleted;
    m_ConsiderShrinking = true;
}

} // namespace Orvex
