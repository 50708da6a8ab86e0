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

std::size_t PairsWith(btOverlappingPairCache& cache, const btBroadphaseProxy* proxy)
{
    std::size_t count = 0;
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
        count += pairs[i].m_pProxy0 == proxy || pairs[i].m_pProxy1 == proxy;
    return count;
}

// The same random adds, removes, proxy cleans and proxy removals on both
// caches leave the pair arrays equal, order included, after every operation,
// whether the indexed cache looks for a proxy's pairs as the plain one does
// (the first few after a step) or through its index.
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
        if (step % 300 == 0)
            indexed.ForgetPartners(); // as a world step does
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
        if (indexed.IsIndexed())
        {
            for (btBroadphaseProxy& proxy : proxies)
                ASSERT_EQ(indexed.GetPartnerCount(&proxy), PairsWith(plain, &proxy)) << "after step " << step;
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

// A step adds and drops pairs without keeping partners; the index is built
// only once more proxies go after the step than it takes to pay for it.
TEST(IndexedPairCache, BuildsItsIndexOnlyWhenManyProxiesGoAfterAStep)
{
    constexpr int kCount = IndexedPairCache::kPlainVisits + 4;
    std::vector<btBroadphaseProxy> proxies = MakeProxies(kCount + 1);
    IndexedPairCache cache;
    cache.ForgetPartners();
    for (int i = 1; i <= kCount; ++i)
        cache.addOverlappingPair(&proxies[0], &proxies[i]);
    EXPECT_FALSE(cache.IsIndexed());
    for (int i = 1; i <= IndexedPairCache::kPlainVisits; ++i)
        cache.cleanProxyFromPairs(&proxies[i], nullptr);
    EXPECT_FALSE(cache.IsIndexed());
    cache.removeOverlappingPairsContainingProxy(&proxies[1], nullptr);
    ASSERT_TRUE(cache.IsIndexed());
    EXPECT_EQ(cache.GetPartnerCount(&proxies[0]), static_cast<std::size_t>(kCount - 1));
    cache.addOverlappingPair(&proxies[1], &proxies[2]);
    EXPECT_EQ(cache.GetPartnerCount(&proxies[2]), 2u);
    cache.removeOverlappingPairsContainingProxy(&proxies[0], nullptr);
    EXPECT_EQ(cache.getNumOverlappingPairs(), 1);
    EXPECT_EQ(cache.GetPartnerCount(&proxies[1]), 1u);

    cache.ForgetPartners();
    EXPECT_FALSE(cache.IsIndexed());
    EXPECT_EQ(cache.GetPartnerCount(&proxies[1]), 1u);
}

} // namespace
} // namespace platform::physics
