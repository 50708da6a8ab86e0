#include "platform/physics/internal/IndexedPairCache.h"

#include <algorithm>
#include <vector>

namespace platform::physics
{

btBroadphasePair* IndexedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1)
{
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    // Most calls find a pair that already exists: only a new one is indexed.
    if (m_Indexed && pair != nullptr && getNumOverlappingPairs() > before)
        Link(proxy0, proxy1);
    return pair;
}

void* IndexedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher)
{
    const int before = getNumOverlappingPairs();
    void* userData = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (m_Indexed && getNumOverlappingPairs() < before)
        Unlink(proxy0, proxy1);
    return userData;
}

void IndexedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    // Cleaning frees manifolds, which reorders the dispatcher's list: the
    // plain cache's order (by place in the pair array) keeps it as it was.
    if (!UseIndex())
    {
        btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
        return;
    }
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int place : PairPlaces(proxy))
        cleanOverlappingPair(pairs[place], dispatcher);
}

void IndexedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    // The plain cache walks the array upwards and a removal moves the last
    // pair into the freed place, where the walk looks again: the lowest
    // place goes first, and when the moved pair is one of this proxy's it
    // is the next to go.
    if (!UseIndex())
    {
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
        return;
    }
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    std::vector<int> places = PairPlaces(proxy);
    std::size_t next = 0;
    while (next < places.size())
    {
        const int place = places[next];
        const int last = getNumOverlappingPairs() - 1;
        btBroadphasePair& pair = pairs[place];
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        if (place != last && places.back() == last)
            places.pop_back(); // now at `place`, still places[next]
        else
            ++next;
    }
}

void IndexedPairCache::ForgetPartners()
{
    m_PlainVisits = 0;
    if (!m_Indexed)
        return;
    m_Partners.clear();
    m_Indexed = false;
}

bool IndexedPairCache::UseIndex()
{
    if (m_Indexed)
        return true;
    if (++m_PlainVisits <= kPlainVisits)
        return false;
    const btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
        Link(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
    m_Indexed = true;
    return true;
}

std::size_t IndexedPairCache::GetPartnerCount(const btBroadphaseProxy* proxy) const
{
    if (!m_Indexed)
    {
        const btBroadphasePairArray& pairs = getOverlappingPairArray();
        std::size_t count = 0;
        for (int i = 0; i < pairs.size(); ++i)
            count += pairs[i].m_pProxy0 == proxy || pairs[i].m_pProxy1 == proxy;
        return count;
    }
    const auto found = m_Partners.find(proxy);
    return found == m_Partners.end() ? 0 : found->second.size();
}

std::vector<int> IndexedPairCache::PairPlaces(btBroadphaseProxy* proxy)
{
    std::vector<int> places;
    const auto found = m_Partners.find(proxy);
    if (found == m_Partners.end())
        return places;
    const btBroadphasePair* first = getOverlappingPairArrayPtr();
    for (btBroadphaseProxy* partner : found->second)
        if (const btBroadphasePair* pair = findPair(proxy, partner))
            places.push_back(static_cast<int>(pair - first));
    std::sort(places.begin(), places.end());
    return places;
}

void IndexedPairCache::Link(btBroadphaseProxy* a, btBroadphaseProxy* b)
{
    m_Partners[a].insert(b);
    m_Partners[b].insert(a);
}

void IndexedPairCache::Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b)
{
    Drop(a, b);
    Drop(b, a);
}

void IndexedPairCache::Drop(btBroadphaseProxy* from, btBroadphaseProxy* partner)
{
    const auto found = m_Partners.find(from);
    if (found == m_Partners.end())
        return;
    found->second.erase(partner);
    if (found->second.empty())
        m_Partners.erase(found);
}

} // namespace platform::physics
