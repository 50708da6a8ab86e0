#pragma once

// Bullet's hashed pair cache with each proxy's partners kept beside it, so a
// body leaving the world (or changing its shape) visits its own pairs rather
// than every pair of the scene: releasing many bodies stays linear. The
// pairs are cleaned and removed in the order the plain cache would visit
// them, so the pair and manifold arrays, and with them the simulation, come
// out exactly as they would without the index.

#include <btBulletCollisionCommon.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform::physics
{

class IndexedPairCache final : public btHashedOverlappingPairCache
{
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // The proxies paired with this one, for tests.
    std::size_t GetPartnerCount(const btBroadphaseProxy* proxy) const;

private:
    // Places of the proxy's pairs in the pair array, lowest first.
    std::vector<int> PairPlaces(btBroadphaseProxy* proxy);
    void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
    void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);
    void Drop(btBroadphaseProxy* from, btBroadphaseProxy* partner);

    // A set per proxy: a ground plane pairs with every body on it, and each
    // body leaving must not search the plane's whole list.
    std::unordered_map<const btBroadphaseProxy*, std::unordered_set<btBroadphaseProxy*>> m_Partners;
};

} // namespace platform::physics
