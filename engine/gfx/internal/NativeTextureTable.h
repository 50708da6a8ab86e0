#pragma once

// The table behind the native texture map (NativeTextureMap.h): texture
// handle to GL texture name, open addressing over one flat array of pairs,
// power-of-two sized (at least 32), triangular probing, Jenkins' integer
// hash, tombstones for erased keys. Not locked: the map's functions lock it.

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex
{
class NativeTextureTable
{
public:
    using Entry = std::pair<std::uint32_t, std::uint32_t>;
    static constexpr std::uint32_t kMinBuckets = 32;

    NativeTextureTable(std::uint32_t emptyKey = 0xFFFFFFFFu, std::uint32_t deletedKey = 0xFFFFFFFEu);

    // Index of the key's entry, or End().
    std::size_t find(std::uint32_t key) const;
    std::size_t End() const { return m_Buckets.size(); }
    const Entry& At(std::size_t position) const { return m_Buckets[position]; }
    Entry& At(std::size_t position) { return m_Buckets[position]; }
    // Inserts (key, value) unless the key is present; returns the entry's index
    // and whether it was inserted. The empty and deleted keys cannot be stored.
    std::pair<std::size_t, bool> insert(std::uint32_t key, std::uint32_t value);
    // Removes the key; true when it was present.
    bool erase(std::uint32_t key);
    void ResizeDelta(std::size_t delta, std::size_t minBuckets);
    void swap(NativeTextureTable& other);

    // The first occupied position at or after `position`.
    std::size_t SkipEmptyAndDeleted(std::size_t position) const;

    std::size_t BucketCount() const { return m_Buckets.size(); }
    std::size_t ElementCount() const { return m_Elements; }
    std::size_t DeletedCount() const { return m_Deleted; }
    std::size_t size() const { return m_Elements - m_Deleted; }

    static std::uint32_t Hash(std::uint32_t key);

private:
    // (found index or End(), insert position)
    std::pair<std::size_t, std::size_t> Probe(std::uint32_t key) const;
    void Rehash(std::size_t size);
    void ResetThresholds();

    std::uint32_t m_EmptyKey;
    std::uint32_t m_DeletedKey;
    std::vector<Entry> m_Buckets;
    std::size_t m_Elements = 0;
    std::size_t m_Deleted = 0;
    std::size_t m_EnlargeThreshold = 0;
    std::size_t m_ShrinkThreshold = 0;
    bool m_ConsiderShrink = false;
};

} // namespace Orvex
