/*
 * Pins down which positions and directions share an entry in the collision plane cache, and how
 * its table fills and grows. The first tests fix the key itself, a hash of the grid cell combined
 * with a code for the main direction. The later ones insert planes and look them up from other
 * points of the same cell, so they rely on that key being right.
 */
#include "engine/particles/ParticleCollisionCache.h"

#include "engine/base/Hash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Orvex
{
namespace
{

// Each has one clearly largest component, and that axis with its sign is all the key takes from a
// direction.
const Vector3f kRight(1, 0.2f, 0), kLeft(-1, 0.2f, 0), kUp(0.1f, 2, 0);

Plane MakePlane(float d)
{
    return Plane{Vector3f(0, 1, 0), d};
}

} // namespace

TEST(ParticleCollisionCache, KeyIsCellHashXorDirection)
{
    // With cell size 1 the position rounds down, not towards zero: x = -0.5 gives -1, z = 3.2
    // gives 3, and y = 3.9 stays in 0 because cells are 4 high.
    const int32_t cell[3] = {-1, 0, 3};
    uint64_t hash = ComputeMurmurHash64(cell, sizeof cell, 0xDEADBEEF186726FEull);
    // The direction code is 2 for mostly +y and 5 for mostly -z.
    EXPECT_EQ(ParticleCollisionCache::ComputeKey(Vector3f(-0.5f, 3.9f, 3.2f), kUp, 1.0f), hash ^ 2);
    EXPECT_EQ(ParticleCollisionCache::ComputeKey(Vector3f(-0.5f, 3.9f, 3.2f), Vector3f(0, 0, -5), 1.0f), hash ^ 5);
}

TEST(ParticleCollisionCache, CellsAndDirectionsDecideTheKey)
{
    auto key = [](Vector3f p, Vector3f d) { return ParticleCollisionCache::ComputeKey(p, d, 1.0f); };
    EXPECT_EQ(key({0.5f, 3.9f, 0.5f}, kRight), key({0.5f, 0.1f, 0.5f}, Vector3f(5, -1, 1))); // cells 4 tall
    EXPECT_NE(key({0.5f, 3.9f, 0.5f}, kRight), key({0.5f, 3.9f, 0.5f}, kLeft));
    EXPECT_NE(key({0.5f, 3.9f, 0.5f}, kRight), key({0.5f, 3.9f, 0.5f}, kUp));
    EXPECT_EQ(key({-0.5f, 0, 0}, kRight), key({-0.9f, 0, 0}, kRight)); // cell -1 on x
    EXPECT_NE(key({-0.5f, 0, 0}, kRight), key({0.1f, 0, 0}, kRight));
    EXPECT_NE(key({0.5f, 4.1f, 0.5f}, kRight), key({0.5f, 3.9f, 0.5f}, kRight));
}

TEST(ParticleCollisionCache, InsertOverwritesAndLookupFinds)
{
    ParticleCollisionCache cache;
    Plane plane;
    int32_t a = 0, b = 0;
    EXPECT_FALSE(cache.Lookup(Vector3f(1, 1, 1), kRight, plane, a, b, 0.5f));

    EXPECT_TRUE(cache.Insert(Vector3f(1, 1, 1), kRight, MakePlane(1.0f), 7, 8, 0.5f));
    // At cell size 0.5, x = 1, 1.1 and 1.2 all fall in cell 2, so this replaces the first plane
    // and the count stays at 1.
    EXPECT_TRUE(cache.Insert(Vector3f(1.1f, 1.2f, 1.1f), kRight, MakePlane(2.0f), 9, 10, 0.5f)); // same cell
    EXPECT_EQ(cache.GetElementCount(), 1u);
    ASSERT_TRUE(cache.Lookup(Vector3f(1.2f, 1.5f, 1.2f), kRight, plane, a, b, 0.5f));
    EXPECT_EQ(plane.distance, 2.0f);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 10);
    EXPECT_FALSE(cache.Lookup(Vector3f(1.2f, 1.5f, 1.2f), kLeft, plane, a, b, 0.5f));
}

TEST(ParticleCollisionCache, GrowsAtHalfFullAndKeepsEntries)
{
    ParticleCollisionCache cache;
    EXPECT_EQ(cache.GetBucketCount(), 32u);
    std::vector<uint32_t> bucketsAfter; // bucket count after the n-th distinct key
    for (int i = 0; i < 40; ++i)
    {
        // Positions one cell apart give 40 distinct cells, so no insert overwrites another.
        cache.Insert(Vector3f(float(i), 0, 0), kRight, MakePlane(float(i)), i, -i, 1.0f);
        bucketsAfter.push_back(cache.GetBucketCount());
    }
    // Index 15 is the state after the 16th key: 16 of 32 is exactly half and does not yet grow the
    // table.
    EXPECT_EQ(bucketsAfter[15], 32u);
    EXPECT_EQ(bucketsAfter[16], 64u); // the 17th key
    EXPECT_EQ(bucketsAfter[31], 64u);
    EXPECT_EQ(bucketsAfter[32], 128u); // the 33rd key
    EXPECT_EQ(cache.GetElementCount(), 40u);
    for (int i = 0; i < 40; ++i)
    {
        Plane plane;
        int32_t a, b;
        // Probes another point of the same cell, so a hit shows that the entry is still found by
        // key after the table has grown twice.
        ASSERT_TRUE(cache.Lookup(Vector3f(i + 0.5f, 1, 0.5f), kRight, plane, a, b, 1.0f)) << i;
        EXPECT_EQ(plane.distance, float(i));
        EXPECT_EQ(a, i);
        EXPECT_EQ(b, -i);
    }
}

TEST(ParticleCollisionCache, NonFinitePositionsAreNotCachedAsEmptyBuckets)
{
    ParticleCollisionCache cache;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Insert reports success although nothing is stored; the count of 0 and the two failed lookups
    // below show it.
    EXPECT_TRUE(cache.Insert(Vector3f(inf, inf, nan), kRight, MakePlane(3.0f), 1, 2, 1.0f));
    EXPECT_EQ(cache.GetElementCount(), 0u);
    Plane plane;
    int32_t a, b;
    EXPECT_FALSE(cache.Lookup(Vector3f(inf, inf, inf), kRight, plane, a, b, 1.0f));
    EXPECT_FALSE(cache.Lookup(Vector3f(0, 0, 0), kRight, plane, a, b, 1.0f));
}

} // namespace Orvex
