/*
 * Remembers the plane and two ids of earlier ray hits in an open-addressed hash table keyed by
 * grid cell and main direction. Insert and Lookup both build the key with ComputeKey and find its
 * place with FindBucket, so they must be given the same cell size to meet. Rebuild keeps the
 * bucket count a power of two, and one reserved key value marks empty buckets.
 */
#include "engine/particles/ParticleCollisionCache.h"

#include "engine/base/Hash.h"
#include "engine/base/MemoryManager.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex
{
namespace
{

constexpr uint64_t kCellHashSeed = 0xDEADBEEF186726FEull;
constexpr uint32_t kMinBuckets = 32;

// Converting an out-of-range float to int32_t is undefined, so such cells are pinned to the limits
// first. floor keeps -0.2 in cell -1, apart from cell 0.
int32_t SaturatingCell(float coordinate, float size)
{
    float cell = std::floor(coordinate / size);
    if (!(cell < 2147483648.0f)) // also NaN: out of every real cell
        return std::numeric_limits<int32_t>::max();
    if (cell < -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(cell);
}

uint64_t HashCell(int32_t x, int32_t y, int32_t z)
{
    uint8_t bytes[12];
    const int32_t cell[3] = {x, y, z};
    for (int i = 0; i < 3; ++i)
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<uint8_t>(static_cast<uint32_t>(cell[i]) >> (8 * b));
    return ComputeMurmurHash64(bytes, sizeof bytes, kCellHashSeed);
}

// Picks the axis with the largest magnitude and its sign. Ties go to x, then y; a zero vector
// gives 1.
uint32_t DirectionCode(const Vector3f& d)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0 : 1;
    if (ay >= az)
        return d.y > 0.0f ? 2 : 3;
    return d.z > 0.0f ? 4 : 5;
}

} // namespace

ParticleCollisionCache::ParticleCollisionCache()
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The empty key must be known before Rebuild stamps it into the buckets.
    m_EmptyKey = HashCell(kMax, kMax, kMax);
    Rebuild(kMinBuckets);
}

ParticleCollisionCache::~ParticleCollisionCache()
{
    ORVEX_FREE(kMemSTL, m_Buckets);
}

uint64_t ParticleCollisionCache::ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize)
{
    // Cells are four times as tall in y: with cellSize 0.5, (1.2, 3, -0.3) falls in cell (2, 1,
    // -1).
    const uint64_t hash = HashCell(SaturatingCell(position.x, cellSize), SaturatingCell(position.y, 4.0f * cellSize),
                                   SaturatingCell(position.z, cellSize));
    return hash ^ DirectionCode(direction);
}

uint32_t ParticleCollisionCache::FindBucket(uint64_t key) const
{
    const uint32_t mask = m_BucketCount - 1;
    // The direction code changes only the low bits of the key, so the directions of one cell start
    // at the same bucket and are told apart by probing. Steps of 1, 2, 3 and so on reach each
    // bucket of a power-of-two table, so the search ends as long as one is empty.
    uint32_t index = static_cast<uint32_t>(key >> 32) & mask;
    for (uint32_t step = 1; m_Buckets[index].key != key && m_Buckets[index].key != m_EmptyKey; ++step)
        index = (index + step) & mask;
    return index;
}

bool ParticleCollisionCache::Rebuild(uint32_t bucketCount)
{
    Entry* buckets = static_cast<Entry*>(ORVEX_MALLOC_ALIGNED(kMemSTL, sizeof(Entry) * bucketCount, 16));
    if (!buckets)
        return false;
    // Only the keys are initialised; the other fields hold no meaning until Insert writes them.
    for (uint32_t i = 0; i < bucketCount; ++i)
        buckets[i].key = m_EmptyKey;

    Entry* old = m_Buckets;
    const uint32_t oldCount = m_BucketCount;
    m_Buckets = buckets;
    m_BucketCount = bucketCount;
    m_GrowThreshold = bucketCount / 2;
    for (uint32_t i = 0; i < oldCount; ++i)
        if (old[i].key != m_EmptyKey)
            m_Buckets[FindBucket(old[i].key)] = old[i];
    ORVEX_FREE(kMemSTL, old);
    return true;
}

bool ParticleCollisionCache::Insert(const Vector3f& position, const Vector3f& direction, const Plane& plane,
                                    int32_t valueA, int32_t valueB, float cellSize)
{
    const uint64_t key = ComputeKey(position, direction, cellSize);
    // The one key that looks like an empty bucket (a saturated cell) is not cached.
    if (key == m_EmptyKey || !m_Buckets)
        return true;
    // The table is kept at most half full: with 32 buckets, the 17th element triggers a rebuild to
    // 64.
    if (m_ElementCount + 1 > m_GrowThreshold)
    {
        uint32_t count = kMinBuckets;
        while (count / 2 <= m_ElementCount + 1)
            count *= 2;
        Rebuild(count); // on failure the current table still has free buckets
    }
    // Looked up only after the possible rebuild, which replaces the bucket array. A key already
    // present is overwritten, so the latest hit wins and the count stays.
    Entry& entry = m_Buckets[FindBucket(key)];
    if (entry.key == m_EmptyKey)
    {
        entry.key = key;
        ++m_ElementCount;
    }
    entry.plane = plane;
    entry.valueA = valueA;
    entry.valueB = valueB;
    return true;
}

bool ParticleCollisionCache::Lookup(const Vector3f& position, const Vector3f& direction, Plane& plane, int32_t& valueA,
                                    int32_t& valueB, float cellSize) const
{
    const uint64_t key = ComputeKey(position, direction, cellSize);
    if (key == m_EmptyKey || !m_Buckets)
        return false;
    const Entry& entry = m_Buckets[FindBucket(key)];
    if (entry.key != key)
        return false;
    plane = entry.plane;
    valueA = entry.valueA;
    valueB = entry.valueB;
    return true;
}

} // namespace Orvex
