#include "platform/physics/internal/KitImpl.h"
#include "platform/physics/internal/PoolOrder.h"

#include <LinearMath/btPoolAllocator.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace platform::physics
{
namespace
{
template <typename T>
void Scramble(std::vector<T>& items)
{
    std::mt19937 random(11);
    std::shuffle(items.begin(), items.end(), random);
}

TEST(PoolOrder, AnEmptiedPoolHandsOutItsBlocksInAddressOrderAgain)
{
    constexpr int kBlocks = 64;
    btPoolAllocator pool(48, kBlocks);
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i)
        blocks.push_back(pool.allocate(48));
    Scramble(blocks);

    // With one block still in use nothing is reordered: the last one freed comes back first.
    for (int i = 0; i + 1 < kBlocks; ++i)
        pool.freeMemory(blocks[i]);
    RestackInAddressOrder(&pool);
    void* again = pool.allocate(48);
    EXPECT_EQ(again, blocks[kBlocks - 2]);
    pool.freeMemory(again);
    pool.freeMemory(blocks[kBlocks - 1]);

    RestackInAddressOrder(&pool);
    ASSERT_EQ(pool.getFreeCount(), kBlocks);
    std::vector<void*> handed;
    for (int i = 0; i < kBlocks; ++i)
        handed.push_back(pool.allocate(48));
    EXPECT_TRUE(std::is_sorted(handed.begin(), handed.end()));
    std::sort(blocks.begin(), blocks.end());
    EXPECT_EQ(handed, blocks);
    for (void* block : handed)
        pool.freeMemory(block);
}

TEST(PoolOrder, BodiesMadeAfterOthersWentTakeTheLowestFreeSlots)
{
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    const btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box);
    BodyPool pool;
    // More than one chunk, freed in a scrambled order.
    std::vector<btRigidBody*> bodies;
    for (int i = 0; i < 600; ++i)
        bodies.push_back(pool.Make(info));
    Scramble(bodies);
    for (btRigidBody* body : bodies)
        pool.Release(body);

    std::vector<btRigidBody*> made;
    for (int i = 0; i < 600; ++i)
        made.push_back(pool.Make(info));
    // In address order, whatever order the old ones went in.
    EXPECT_TRUE(std::adjacent_find(made.begin(), made.end(), std::greater_equal<>()) == made.end());

    // One slot freed among live bodies is the next one handed out.
    pool.Release(made[300]);
    btRigidBody* reused = pool.Make(info);
    EXPECT_EQ(reused, made[300]);
    for (btRigidBody* body : made)
        pool.Release(body);
}
} // namespace
} // namespace platform::physics
