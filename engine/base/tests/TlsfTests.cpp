#include "engine/base/internal/Tlsf.h"

#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Orvex
{
using engine_test::ConsoleCapture;

namespace
{

struct Block
{
    void* p;
    size_t size;
    bool used;
};

std::vector<Block> Walk(tlsf_t pool)
{
    std::vector<Block> blocks;
    tlsf_walk_pool(
        pool,
        [](void* p, size_t size, int used, void* context) {
            static_cast<std::vector<Block>*>(context)->push_back(Block{p, size, used != 0});
        },
        &blocks);
    return blocks;
}

struct PoolMemory
{
    explicit PoolMemory(size_t bytes)
        : memory(static_cast<char*>(aligned_alloc(16, (bytes + 15) & ~size_t(15)))), size(bytes)
    {
    }
    ~PoolMemory() { free(memory); }
    char* memory;
    size_t size;
};

} // namespace

TEST(Tlsf, CreateRejectsPoolsBelowTheMinimum)
{
    PoolMemory memory(4096);
    {
        ConsoleCapture capture;
        EXPECT_EQ(tlsf_create(memory.memory, 3207), nullptr);
        EXPECT_EQ(capture.Text(), "tlsf_create: Pool size must be between 3208 and 1073745020 bytes.\n");
    }
    tlsf_t pool = tlsf_create(memory.memory, 3208);
    ASSERT_EQ(pool, static_cast<void*>(memory.memory));
    void* block = tlsf_malloc(pool, 1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(tlsf_block_size(block), 12u);
    EXPECT_EQ(tlsf_malloc(pool, 1), nullptr);
    tlsf_free(pool, block);
    EXPECT_NE(tlsf_malloc(pool, 12), nullptr);
}

TEST(Tlsf, FreshPoolIsOneFreeBlock)
{
    PoolMemory memory(1048576);
    tlsf_t pool = tlsf_create(memory.memory, memory.size);
    std::vector<Block> blocks = Walk(pool);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, 1048576u - 3196u);
    EXPECT_FALSE(blocks[0].used);
    EXPECT_EQ(static_cast<char*>(blocks[0].p) - memory.memory, 3192);
}

TEST(Tlsf, RequestSizesAreAdjusted)
{
    PoolMemory memory(65536);
    tlsf_t pool = tlsf_create(memory.memory, memory.size);
    EXPECT_EQ(tlsf_malloc(pool, 0), nullptr);
    EXPECT_EQ(tlsf_malloc(pool, size_t(1) << 30), nullptr);
    struct Case
    {
        size_t request;
        size_t block;
    } cases[] = {{1, 12}, {12, 12}, {13, 16}, {100, 100}, {101, 104}, {1000, 1000}};
    for (const Case& c : cases)
    {
        void* p = tlsf_malloc(pool, c.request);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4, 0u);
        EXPECT_EQ(tlsf_block_size(p), c.block) << c.request;
    }
}

TEST(Tlsf, FreeingNeighboursCoalesces)
{
    PoolMemory memory(65536);
    tlsf_t pool = tlsf_create(memory.memory, memory.size);
    void* a = tlsf_malloc(pool, 100);
    void* b = tlsf_malloc(pool, 200);
    void* c = tlsf_malloc(pool, 300);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(Walk(pool).size(), 4u); // three used and the free rest

    tlsf_free(pool, a);
    tlsf_free(pool, b); // merges with a
    std::vector<Block> blocks = Walk(pool);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_FALSE(blocks[0].used);
    EXPECT_EQ(blocks[0].size, 100u + 4u + 200u);
    EXPECT_TRUE(blocks[1].used);

    tlsf_free(pool, c); // merges with both sides
    blocks = Walk(pool);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, 65536u - 3196u);
}

TEST(Tlsf, ReallocGrowsInPlaceAndMovesWhenBlocked)
{
    PoolMemory memory(65536);
    tlsf_t pool = tlsf_create(memory.memory, memory.size);
    char* a = static_cast<char*>(tlsf_malloc(pool, 64));
    for (int i = 0; i < 64; ++i)
        a[i] = static_cast<char>(i);
    char* grown = static_cast<char*>(tlsf_realloc(pool, a, 256));
    EXPECT_EQ(grown, a); // the free rest follows
    void* blocker = tlsf_malloc(pool, 16);
    ASSERT_NE(blocker, nullptr);
    char* moved = static_cast<char*>(tlsf_realloc(pool, grown, 4096));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, grown);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(moved[i], static_cast<char>(i));
    EXPECT_EQ(tlsf_realloc(pool, moved, 70000), nullptr); // no room: the block stays
    EXPECT_EQ(moved[63], 63);
    char* shrunk = static_cast<char*>(tlsf_realloc(pool, moved, 32));
    EXPECT_EQ(shrunk, moved);
    EXPECT_EQ(tlsf_block_size(shrunk), 32u);
    EXPECT_EQ(tlsf_realloc(pool, shrunk, 0), nullptr); // frees
}

TEST(Tlsf, WalkWithoutWalkerPrintsBlocks)
{
    PoolMemory memory(8192);
    tlsf_t pool = tlsf_create(memory.memory, memory.size);
    void* p = tlsf_malloc(pool, 40);
    ConsoleCapture capture;
    tlsf_walk_pool(pool, nullptr, nullptr);
    EXPECT_TRUE(capture.Contains(" used size: 28 ("));
    EXPECT_TRUE(capture.Contains(" free size: "));
    tlsf_free(pool, p);
}

TEST(Tlsf, RandomWorkloadKeepsPoolConsistent)
{
    PoolMemory memory(1 << 20);
    tlsf_t pool = tlsf_create(memory.memory, memory.size);
    std::vector<std::pair<unsigned char*, size_t>> live;
    unsigned seed = 12345;
    auto next = [&seed]() { return seed = seed * 1103515245u + 12345u; };
    for (int step = 0; step < 20000; ++step)
    {
        if (live.size() < 200 && (next() % 3 != 0 || live.empty()))
        {
            size_t size = 1 + next() % 2000;
            unsigned char* p = static_cast<unsigned char*>(tlsf_malloc(pool, size));
            if (p == nullptr)
                continue;
            memset(p, static_cast<int>(size & 0xff), size);
            live.emplace_back(p, size);
        }
        else
        {
            size_t index = next() % live.size();
            auto [p, size] = live[index];
            for (size_t i = 0; i < size; ++i)
                ASSERT_EQ(p[i], static_cast<unsigned char>(size & 0xff));
            tlsf_free(pool, p);
            live[index] = live.back();
            live.pop_back();
        }
    }
    for (auto& block : live)
        tlsf_free(pool, block.first);
    std::vector<Block> blocks = Walk(pool);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, (1u << 20) - 3196u);
}

} // namespace Orvex
