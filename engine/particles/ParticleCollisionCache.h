#pragma once

#include "engine/base/math/Plane.h"
#include "engine/base/math/Vector3.h"

#include <cstdint>

namespace Orvex
{
// Remembers collision query results of particles by grid cell and dominant
// direction of movement, so particles close together moving the same way
// share one query. Cells are cellSize wide and deep and 4 * cellSize tall.
// An open-addressing table that only grows; nothing is ever removed.
class ParticleCollisionCache
{
public:
    ParticleCollisionCache();
    ~ParticleCollisionCache();
    ParticleCollisionCache(const ParticleCollisionCache&) = delete;
    ParticleCollisionCache& operator=(const ParticleCollisionCache&) = delete;

    // Stores (or overwrites) the entry of the position's cell and direction.
    bool Insert(const Vector3f& position, const Vector3f& direction, const Plane& plane, int32_t valueA, int32_t valueB,
                float cellSize);
    bool Lookup(const Vector3f& position, const Vector3f& direction, Plane& plane, int32_t& valueA, int32_t& valueB,
                float cellSize) const;

    static uint64_t ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize);

    uint32_t GetBucketCount() const { return m_BucketCount; }
    uint32_t GetElementCount() const { return m_ElementCount; }

private:
    struct Entry
    {
        uint64_t key;
        Plane plane;
        int32_t valueA;
        int32_t valueB;
    };
    static_assert(sizeof(Entry) == 32);

    uint32_t FindBucket(uint64_t key) const;
    bool Rebuild(uint32_t bucketCount);

    Entry* m_Buckets = nullptr;
    uint32_t m_BucketCount = 0;
    uint32_t m_ElementCount = 0;
    uint32_t m_GrowThreshold = 0;
    uint64_t m_EmptyKey;
};

} // namespace Orvex
