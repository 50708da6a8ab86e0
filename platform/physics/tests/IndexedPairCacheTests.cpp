#include "platform/physics/internal/IndexedPairCache.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace platform::physics
{
namespace
{

// Proxies that always collide, numbered as a broadphase numbers them.
std::vector<btBroadphaseProxy> MakeProxies(int count)
{
    std::vector<btBroadphaseProxy> proxies(count);
    for (int i = 0; i < count; ++i)
    {
        proxies[i].m_uniqueId = i + 1;
        proxies[i].m_collisionFilterGroup = 1;
        proxies[i].m_collisionFilterMask = -1;
    }
    return proxies;
}

std::vector<std::pair<int, int>> PairIds(btOverlappingPairCache& cache)
{
    std::vector<std::pair<int, int>> ids;
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
        ids.emplace_back(pairs[i].m_pProxy0->m_uniqueId, pairs[i].m_pProxy1->m_uniqueId);
    return ids;
}

// The same random adds, removes, proxy cleans and proxy removals on both
// caches leave the pair arrays equal, order included, after every step.
TEST(IndexedPairCache, KeepsThePairOrderOfThePlainCache)
{
    std::vector<btBroadphaseProxy> proxies = MakeProxies(40);
    btHashedOverlappingPairCache plain;
    IndexedPairCache indexed;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, 39);
    std::uniform_int_distribution<int> operation(0, 9);
    for (int step = 0; step < 4000; ++step)
    {
        btBroadphaseProxy* a = &proxies[pick(random)];
        btBroadphaseProxy* b = &proxies[pick(random)];
        const int kind = operation(random);
        if (a == b)
            continue;
        if (kind < 6)
        {
            plain.addOverlappingPair(a, b);
            indexed.addOverlappingPair(a, b);
        }
        else if (kind < 8)
        {
            plain.removeOverlappingPair(a, b, nullptr);
            indexed.removeOverlappingPair(a, b, nullptr);
        }
        else if (kind < 9)
        {
            plain.cleanProxyFromPairs(a, nullptr);
            indexed.cleanProxyFromPairs(a, nullptr);
        }
        else
        {
            plain.removeOverlappingPairsContainingProxy(a, nullptr);
            indexed.removeOverlappingPairsContainingProxy(a, nullptr);
            EXPECT_EQ(indexed.GetPartnerCount(a), 0u);
        }
        ASSERT_EQ(PairIds(indexed), PairIds(plain)) << "after step " << step;
    }
}

TEST(IndexedPairCache, CountsEachPartnerOnceAndForgetsRemovedPairs)
{
    std::vector<btBroadphaseProxy> proxies = MakeProxies(4);
    IndexedPairCache cache;
    cache.addOverlappingPair(&proxies[0], &proxies[1]);
    cache.addOverlappingPair(&proxies[1], &proxies[0]); // the same pair again
    cache.addOverlappingPair(&proxies[0], &proxies[2]);
    cache.addOverlappingPair(&proxies[3], &proxies[0]);
    EXPECT_EQ(cache.GetPartnerCount(&proxies[0]), 3u);
    EXPECT_EQ(cache.GetPartnerCount(&proxies[1]), 1u);
    cache.removeOverlappingPair(&proxies[2], &proxies[0], nullptr);
    cache.removeOverlappingPair(&proxies[2], &proxies[1], nullptr); // never paired
    EXPECT_EQ(cache.GetPartnerCount(&proxies[0]), 2u);
    EXPECT_EQ(cache.GetPartnerCount(&proxies[2]), 0u);
    cache.removeOverlappingPairsContainingProxy(&proxies[0], nullptr);
    EXPECT_EQ(cache.getNumOverlappingPairs(), 0);
    EXPECT_EQ(cache.GetPartnerCount(&proxies[1]), 0u);
    EXPECT_EQ(cache.GetPartnerCount(&proxies[3]), 0u);
}

} // namespace
} // namespace platform::physics
