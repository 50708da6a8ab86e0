#pragma once

#include "engine/base/StlAllocator.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Object;

// Open-addressing hash map from instance ID to object. -1 marks an empty
// bucket and -2 a deleted one; neither is ever an instance ID.
class InstanceIDMap
{
public:
    struct Bucket
    {
        std::int32_t key;
        Object* value;
    };
    static constexpr std::int32_t kEmptyKey = -1;
    static constexpr std::int32_t kDeletedKey = -2;
    static constexpr std::size_t kMinBuckets = 32;

    explicit InstanceIDMap(std::size_t bucketCount = kMinBuckets);

    Object* Find(std::int32_t key) const;
    bool Contains(std::int32_t key) const;
    // Keeps the first object when the key is present already.
    void Insert(std::int32_t key, Object* value);
    void Erase(std::int32_t key);

    std::size_t GetBucketCount() const { return m_Buckets.size(); }
    std::size_t GetLiveCount() const { return m_Elements - m_Deleted; }

    template <class Visitor>
    void ForEach(Visitor&& visit) const
    {
        for (const Bucket& bucket : m_Buckets)
        {
            if (bucket.key != kEmptyKey && bucket.key != kDeletedKey)
                visit(bucket.key, bucket.value);
        }
    }

private:
    static std::uint32_t Hash(std::uint32_t key);
    static std::size_t SizeFor(std::size_t count);
    std::size_t FindBucket(std::int32_t key) const;
    void Rebuild(std::size_t bucketCount);
    void ShrinkIfWanted();

    using Buckets = std::vector<Bucket, StlLabelAllocator<Bucket, kMemSTL>>;
    Buckets m_Buckets;
    std::size_t m_Elements = 0; // live and deleted buckets
    std::size_t m_Deleted = 0;
    std::size_t m_ShrinkThreshold = 0;
    std::size_t m_GrowThreshold = 0;
    bool m_ConsiderShrinking = false;
};

} // namespace Orvex
