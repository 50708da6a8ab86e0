#pragma once

class btPoolAllocator;

namespace platform::physics
{
// Bullet's pools hand blocks out last-freed first, so after a scene is torn
// down the next one's contact manifolds would lie scattered through the pool
// in the order the old ones went. Once no block of `pool` is in use, this
// chains the free blocks again in address order, as in a fresh pool; with
// blocks in use it does nothing.
void RestackInAddressOrder(btPoolAllocator* pool);
} // namespace platform::physics
