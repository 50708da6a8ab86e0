/*
 * Checks a pool that takes memory in bubbles, carves each into equal blocks and hands a freed
 * block out again first. Allocation adds a bubble when no block is left, unless growth is switched
 * off. Wrong requests and foreign pointers are reported on the console and leave the pool usable.
 */
#include "engine/base/MemoryPool.h"

#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Orvex
{
using engine_test::ConsoleCapture;

TEST(MemoryPool, BubblesAreCarvedIntoBlocksInAddressOrder)
{
    MemoryPool pool(true, "EventManager", 12, 4096);
    // 4096 / 12 is 341 with 4 bytes left over, which stay unused.
    EXPECT_EQ(pool.BlocksPerBubble(), 341);
    char* first = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(pool.BubbleCount(), 1);
    std::set<void*> blocks{first};
    for (int i = 1; i < 341; ++i)
    {
        char* p = static_cast<char*>(pool.Allocate(12));
        EXPECT_EQ(p, first + 12 * i);
        blocks.insert(p);
    }
    EXPECT_EQ(pool.BubbleCount(), 1);
    void* next = pool.Allocate();
    EXPECT_EQ(pool.BubbleCount(), 2);
    EXPECT_EQ(blocks.count(next), 0u);

    pool.Deallocate(first + 24);
    EXPECT_EQ(pool.Allocate(), first + 24); // last freed, first reused
}

TEST(MemoryPool, BlocksHoldAtLeastALink)
{
    MemoryPool pool(true, "tiny", 2, 1024);
    // A free block stores the pointer to the next free one, so a 2-byte request is widened to
    // pointer size.
    EXPECT_EQ(pool.BlockSize(), static_cast<int>(sizeof(void*)));
    char* a = static_cast<char*>(pool.Allocate());
    char* b = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(b - a, static_cast<ptrdiff_t>(sizeof(void*)));
}

TEST(MemoryPool, OversizedRequestsAndForeignBlocksAreReported)
{
    MemoryPool pool(true, "Remapper pool", 24, 16384);
    {
        ConsoleCapture capture;
        EXPECT_EQ(pool.Allocate(25), nullptr);
        EXPECT_TRUE(capture.Contains("requested larger amount than block size! requested: 25, blocksize: 24"));
    }
    char* block = static_cast<char*>(pool.Allocate());
    ConsoleCapture capture;
    int foreign = 0;
    pool.Deallocate(&foreign);
    pool.Deallocate(block + 4); // inside a block, not its start
    EXPECT_EQ(capture.Levels().size(), 2u);
    pool.Deallocate(nullptr);
    EXPECT_EQ(capture.Levels().size(), 2u);
    // Had the foreign address been put on the free list, it would be the next block handed out.
    EXPECT_NE(pool.Allocate(), &foreign);
}

TEST(MemoryPool, GrowthCanBeStoppedAndEverythingReleased)
{
    // 256 / 64 gives four blocks. The first call creates the bubble, three more use it up, and the
    // fifth must fail because growth is off by then.
    MemoryPool pool(true, "fixed", 64, 256);
    pool.Allocate();
    pool.SetAllowGrowth(false);
    for (int i = 1; i < 4; ++i)
        EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.Allocate(), nullptr);
    pool.DeallocateAll();
    EXPECT_EQ(pool.BubbleCount(), 0);
    EXPECT_FALSE(pool.Owns(nullptr));
}

TEST(MemoryPool, ContainerPoolsAreRegistered)
{
    int before = RegisteredMemoryPoolCount();
    MemoryPool* pool = CreateContainerMemoryPool(40);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(RegisteredMemoryPoolCount(), before + 1);
    // 819 blocks, with 8 bytes of the 32768 left over.
    EXPECT_EQ(pool->BlocksPerBubble(), 32768 / 40);
    void* p = pool->Allocate();
    EXPECT_TRUE(pool->Owns(p));
}

} // namespace Orvex
