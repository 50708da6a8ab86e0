#pragma once

// Bullet's tree broadphase with its proxies side by side in a pool of its
// own. Every pair the broadphase finds and the dispatcher visits reads its two
// proxies before their bodies; Bullet puts each proxy on the heap among
// whatever was made with it (for the kit, the actor's own objects), so each
// read was a cache miss. Proxies are made and destroyed as Bullet does it, so
// the pairs, their order and the simulation are the same.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/physics/internal/SlotPool.h"

namespace platform::physics
{
class KitBroadphase final : public btDbvtBroadphase
{
public:
    explicit KitBroadphase(btOverlappingPairCache* pairCache) : btDbvtBroadphase(pairCache) {}

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    SlotPool<sizeof(btDbvtProxy), alignof(btDbvtProxy)> m_Proxies;
};
} // namespace platform::physics
