#pragma once

// Bullet's hashed pair cache with each proxy's partners kept beside it, so
// many bodies leaving the world (or changing their shapes) visit their own
// pairs rather than every pair of the scene: releasing many bodies stays
// linear. The pairs are cleaned and removed in the order the plain cache
// would visit them, so the pair and manifold arrays, and with them the
// simulation, come out exactly as they would without the index.
//
// A step adds and drops pairs by the thousand and rarely loses a body, so the
// partners are not kept while the world steps: the first few proxies that go
// after a step are looked for as the plain cache looks for them, and the index
// is built from the pair array once enough go to pay for it.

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

    // The world is about to step: the partners are dropped until proxies go again.
    void ForgetPartners();

    // The proxies paired with this one, for tests.
    std::size_t GetPartnerCount(const btBroadphaseProxy* proxy) const;
    bool IsIndexed() const { return m_Indexed; }

    // Proxies that go after a step before the index is built.
    static constexpr int kPlainVisits = 16;

private:
    // Whether this visit goes through the index, building it when it is due.
    bool UseIndex();
    // Places of the proxy's pairs in the pair array, lowest first.
    std::vector<int> PairPlaces(btBroadphaseProxy* proxy);
    void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
    void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);
    void Drop(btBroadphaseProxy* from, btBroadphaseProxy* partner);

    // A set per proxy: a ground plane pairs with every body on it, and each
    // body leaving must not search the plane's whole list.
    std::unordered_map<const btBroadphaseProxy*, std::unordered_set<btBroadphaseProxy*>> m_Partners;
    bool m_Indexed = false;
    int m_PlainVisits = 0;
};

} // namespace platform::physics
