/*
 * Creates and destroys the tree broadphase's proxies in pool slots. Creation puts a proxy in the
 * first tree and at the head of the current stage's list, then may collect its pairs at once.
 * Destruction undoes each of these links before the slot goes back to the pool.
 */
#include "platform/physics/internal/KitBroadphase.h"

#include <new>

namespace platform::physics
{
namespace
{
// A new proxy meets the leaves it overlaps in both trees at once, as in Bullet's own createProxy.
struct NewProxyCollider final : btDbvt::ICollide
{
    NewProxyCollider(btDbvtBroadphase& owner, btDbvtProxy& proxy) : broadphase(owner), added(proxy) {}
    void Process(const btDbvtNode* leaf) override
    {
        // The proxy's leaf is already in the first tree when the walk runs, so the walk can meet
        // it.
        if (leaf == added.leaf)
            return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(leaf->data), &added);
        ++broadphase.m_newpairs;
    }
    btDbvtBroadphase& broadphase;
    btDbvtProxy& added;
};
} // namespace

btBroadphaseProxy* KitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr,
                                              int collisionFilterGroup, int collisionFilterMask, btDispatcher*)
{
    auto* proxy =
        new (m_Proxies.Take()) btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    const btDbvtVolume aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->stage = m_stageCurrent;
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = m_sets[0].insert(aabb, proxy);
    // First in its stage's list.
    btDbvtProxy*& stageRoot = m_stageRoots[m_stageCurrent];
    proxy->links[0] = nullptr;
    proxy->links[1] = stageRoot;
    if (stageRoot != nullptr)
        stageRoot->links[0] = proxy;
    stageRoot = proxy;
    if (!m_deferedcollide)
    {
        // With deferred collision, the broadphase's next collide pass finds these pairs instead.
        NewProxyCollider collider(*this, *proxy);
        m_sets[0].collideTV(m_sets[0].m_root, aabb, collider);
        m_sets[1].collideTV(m_sets[1].m_root, aabb, collider);
    }
    return proxy;
}

void KitBroadphase::destroyProxy(btBroadphaseProxy* absoluteProxy, btDispatcher* dispatcher)
{
    auto* proxy = static_cast<btDbvtProxy*>(absoluteProxy);
    // A stage equal to STAGECOUNT marks a proxy that has moved to the fixed tree; its leaf must
    // leave the tree that holds it.
    m_sets[proxy->stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET].remove(proxy->leaf);
    // With a list C, B, A, removing B joins C to A, while removing C makes B the head.
    if (proxy->links[0] != nullptr)
        proxy->links[0]->links[1] = proxy->links[1];
    else
        m_stageRoots[proxy->stage] = proxy->links[1];
    if (proxy->links[1] != nullptr)
        proxy->links[1]->links[0] = proxy->links[0];
    // Must precede the destructor: pairs hold pointers to the proxy, and the next one created may
    // take its slot.
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    proxy->~btDbvtProxy();
    m_Proxies.Give(proxy);
    m_needcleanup = true;
}
} // namespace platform::physics
