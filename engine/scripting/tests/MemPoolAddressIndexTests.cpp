// The index that answers the runtime's "is this address in the pool" must
// answer as the runtime's own walk of the pool's chunks does, as the pool
// grows between questions and once a pool is gone.

#include "engine/scripting/wraps/MemPoolAddressIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

extern "C"
{
    int __real_mono_mempool_contains_addr(void* pool, void* address);
    int mono_mempool_contains_addr(void* pool, void* address); // routed to the index by the link
    void* mono_mempool_new();
    void* mono_mempool_alloc(void* pool, unsigned int size);
    void mono_mempool_destroy(void* pool);
}

namespace Orvex
{
namespace
{

struct Block
{
    unsigned char* start;
    unsigned size;
};

// Blocks small and large: the large ones get chunks of their own.
std::vector<Block> Allocate(void* pool, int count)
{
    std::vector<Block> blocks;
    for (int i = 0; i < count; ++i)
    {
        const unsigned size = i % 7 == 6 ? 20000u : 200u + 150u * static_cast<unsigned>(i % 5);
        blocks.push_back({static_cast<unsigned char*>(mono_mempool_alloc(pool, size)), size});
    }
    return blocks;
}

// Every byte position that matters: each block's first and last byte, and
// the bytes around the block.
void ExpectSameAnswers(MemPoolAddressIndex& index, void* pool, const std::vector<Block>& blocks)
{
    for (const Block& block : blocks)
    {
        for (unsigned char* address : {block.start, block.start + block.size - 1})
        {
            EXPECT_TRUE(index.Contains(pool, address));
            EXPECT_TRUE(mono_mempool_contains_addr(pool, address));
        }
        for (unsigned char* address : {block.start - 64, block.start + block.size + 64, block.start + 40000})
        {
            const bool walked = __real_mono_mempool_contains_addr(pool, address) != 0;
            EXPECT_EQ(index.Contains(pool, address), walked);
            EXPECT_EQ(mono_mempool_contains_addr(pool, address) != 0, walked);
        }
    }
    int local = 0;
    const auto heap = std::make_unique<char[]>(64);
    for (void* outside : {static_cast<void*>(&local), static_cast<void*>(heap.get())})
    {
        EXPECT_FALSE(index.Contains(pool, outside));
        EXPECT_FALSE(mono_mempool_contains_addr(pool, outside));
    }
}

TEST(MemPoolAddressIndex, AnswersAsTheRuntimesWalkWhileThePoolGrows)
{
    void* pool = mono_mempool_new();
    MemPoolAddressIndex index;
    std::vector<Block> blocks = Allocate(pool, 3); // still in the pool's first chunk
    ExpectSameAnswers(index, pool, blocks);
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE(round);
        const std::vector<Block> more = Allocate(pool, 60);
        blocks.insert(blocks.end(), more.begin(), more.end());
        ExpectSameAnswers(index, pool, blocks);
    }
    index.Forget(pool);
    mono_mempool_destroy(pool);
}

// A pool made after another was destroyed (the heap may hand it the same
// address) is known only by its own chunks.
TEST(MemPoolAddressIndex, APoolMadeAfterADestroyedOneKnowsOnlyItsOwnChunks)
{
    MemPoolAddressIndex index;
    void* first = mono_mempool_new();
    const std::vector<Block> old = Allocate(first, 80);
    ExpectSameAnswers(index, first, old);
    index.Forget(first);
    mono_mempool_destroy(first);

    void* second = mono_mempool_new();
    const std::vector<Block> blocks = Allocate(second, 20);
    ExpectSameAnswers(index, second, blocks);
    for (const Block& block : old)
    {
        const bool walked = __real_mono_mempool_contains_addr(second, block.start) != 0;
        EXPECT_EQ(index.Contains(second, block.start), walked);
        EXPECT_EQ(mono_mempool_contains_addr(second, block.start) != 0, walked);
    }
    index.Forget(second);
    mono_mempool_destroy(second);
}

} // namespace
} // namespace Orvex
