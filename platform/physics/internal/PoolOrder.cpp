#include "platform/physics/internal/PoolOrder.h"

#include <LinearMath/btPoolAllocator.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace platform::physics
{
void RestackInAddressOrder(btPoolAllocator* pool)
{
    if (pool == nullptr || pool->getUsedCount() != 0 || pool->getMaxCount() == 0)
        return;
    std::vector<void*> blocks;
    blocks.reserve(static_cast<std::size_t>(pool->getMaxCount()));
    while (pool->getFreeCount() > 0)
        blocks.push_back(pool->allocate(pool->getElementSize()));
    // Each freed block goes to the head of the chain: the highest first, the lowest last.
    std::sort(blocks.begin(), blocks.end(), std::greater<>());
    for (void* block : blocks)
        pool->freeMemory(block);
}
} // namespace platform::physics
