/*
 * Drives three heap allocators through allocating, growing and freeing, and checks the pointers
 * they return against the counts they keep. Each test builds its own allocator, so the counters
 * start afresh and can often be compared with exact numbers. Block contents are written before a
 * move or a neighbour's free and read back afterwards, which shows whether bytes were lost or
 * overwritten. Most tests end by freeing what they took and expecting the counters, or the pools,
 * to be back at zero.
 */
#include "engine/base/internal/DefaultAllocator.h"
#include "engine/base/internal/SmallBlockHeap.h"
#include "engine/base/internal/DynamicHeapAllocator.h"

#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace Orvex
{
using engine_test::ConsoleCapture;

namespace
{

typedef OrvexDefaultAllocator<LowLevelAllocator> DefaultAllocator;
typedef DynamicHeapAllocator<LowLevelAllocator> FallbackAllocator;

// Null passes for any alignment, since 0 % align is 0, so a caller needs a separate null or
// ownership check.
bool IsAligned(const void* p, size_t align)
{
    return reinterpret_cast<uintptr_t>(p) % align == 0;
}

} // namespace

TEST(DefaultAllocator, CountsAndAlignsBlocks)
{
    DefaultAllocator allocator("ALLOC_DEFAULT");
    // The baselines below are read after this warm-up pair, so the cost of setting up the table
    // does not show in the differences. The pair leaves no live block, which lets the live count
    // be compared with 1 directly.
    allocator.Deallocate(allocator.Allocate(1, 16)); // table nodes exist from here on
    size_t used = allocator.UsedBytes(), overhead = allocator.OverheadBytes(), reserved = allocator.ReservedBytes();
    size_t table = allocator.TableBytes();

    void* p = allocator.Allocate(10, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_EQ(allocator.BlockSize(p), 10u);
    EXPECT_EQ(allocator.UsedBytes() - used, 10u);
    // Table growth shows up in the overhead too, so it is taken out to leave what this one block
    // costs: 19 bytes. With the 10 bytes used, that makes the 29 expected of the reserve.
    EXPECT_EQ(allocator.OverheadBytes() - overhead - (allocator.TableBytes() - table), 19u);
    EXPECT_EQ(allocator.ReservedBytes() - reserved, 29u);
    EXPECT_EQ(allocator.LiveBlockCount(), 1);

    allocator.Deallocate(p);
    EXPECT_EQ(allocator.UsedBytes(), used);
    EXPECT_EQ(allocator.ReservedBytes(), reserved);
    EXPECT_EQ(allocator.LiveBlockCount(), 0);
    // The peak has to outlast the free: current use is back at its baseline here.
    EXPECT_GE(allocator.PeakUsedBytes(), 10u);
}

TEST(DefaultAllocator, OwnsOnlyLiveBlockPointers)
{
    DefaultAllocator allocator("ALLOC_DEFAULT");
    char* p = static_cast<char*>(allocator.Allocate(64, 16));
    EXPECT_TRUE(allocator.Owns(p));
    // Inside the live block and aligned like a real one, yet not owned: only the address Allocate
    // returned counts.
    EXPECT_FALSE(allocator.Owns(p + 16));
    EXPECT_FALSE(allocator.Owns(nullptr));
    int onStack = 0;
    EXPECT_FALSE(allocator.Owns(&onStack));
    allocator.Deallocate(p);
    // The freed pointer serves only as an address to look up; its memory is not touched.
    EXPECT_FALSE(allocator.Owns(p));
}

TEST(DefaultAllocator, LargeAlignmentsAreHonoured)
{
    DefaultAllocator allocator("ALLOC_DEFAULT");
    // Runs from the alignment used elsewhere up to 4096, far larger than the 100-byte block
    // itself.
    for (size_t align : {16, 32, 64, 128, 4096})
    {
        void* p = allocator.Allocate(100, align);
        EXPECT_TRUE(IsAligned(p, align)) << align;
        EXPECT_TRUE(allocator.Owns(p));
        allocator.Deallocate(p);
    }
}

TEST(DefaultAllocator, ReallocateKeepsContentAcrossMovesAndPaddingChanges)
{
    DefaultAllocator allocator("ALLOC_DEFAULT");
    unsigned char* p = static_cast<unsigned char*>(allocator.Allocate(40, 64));
    // Bytes run from 1 to 40, so none is zero and freshly cleared memory cannot pass for a kept
    // copy.
    for (int i = 0; i < 40; ++i)
        p[i] = static_cast<unsigned char>(i + 1);
    void* blocker = allocator.Allocate(40, 16); // makes the heap move p when it grows
    unsigned char* q = static_cast<unsigned char*>(allocator.Reallocate(p, 100000, 64));
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(IsAligned(q, 64));
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(q[i], static_cast<unsigned char>(i + 1));
    EXPECT_TRUE(allocator.Owns(q));
    // A move is likely but not guaranteed, so the old address is tested only when it differs from
    // the new one.
    if (q != p)
    {
        EXPECT_FALSE(allocator.Owns(p));
    }
    EXPECT_EQ(allocator.BlockSize(q), 100000u);
    allocator.Deallocate(q);
    allocator.Deallocate(blocker);
    EXPECT_EQ(allocator.UsedBytes(), 0u);
}

TEST(DefaultAllocator, SmallBlocksGrowInPlaceThenMoveAndStayOwnedByOneAllocator)
{
    DefaultAllocator allocator("ALLOC_DEFAULT");
    DefaultAllocator other("ALLOC_GFX");
    unsigned char* p = static_cast<unsigned char*>(allocator.Allocate(20, 16));
    for (int i = 0; i < 20; ++i)
        p[i] = static_cast<unsigned char>(i + 1);
    EXPECT_FALSE(other.Owns(p));
    // A refusal must leave the block alone: p is still grown and read through its real owner
    // below.
    EXPECT_FALSE(other.DeallocateIfOwned(p));
    // Within the block's room the address stays (small blocks only exist
    // outside AddressSanitizer builds); beyond it the bytes move.
    unsigned char* grown = static_cast<unsigned char*>(allocator.Reallocate(p, 32, 16));
    if (SmallBlockHeap::kEnabled)
    {
        EXPECT_EQ(grown, p);
    }
    p = grown;
    EXPECT_EQ(allocator.BlockSize(p), 32u);
    unsigned char* q = static_cast<unsigned char*>(allocator.Reallocate(p, 5000, 16));
    ASSERT_NE(q, nullptr);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(q[i], static_cast<unsigned char>(i + 1));
    EXPECT_TRUE(allocator.Owns(q));
    // Exactly 5000: the earlier sizes of 20 and 32 must have left the count, and the moved block
    // still counts as one.
    EXPECT_EQ(allocator.UsedBytes(), 5000u);
    EXPECT_EQ(allocator.LiveBlockCount(), 1);
    EXPECT_TRUE(allocator.DeallocateIfOwned(q));
    EXPECT_EQ(allocator.UsedBytes(), 0u);
}

TEST(DefaultAllocator, ThreadsAllocateAndFreeConcurrently)
{
    DefaultAllocator allocator("ALLOC_DEFAULT");
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        // t is captured by value because the loop goes on changing it; the allocator is shared by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back(
            [&allocator, t]
            {
                std::vector<void*> blocks;
                for (int i = 0; i < 2000; ++i)
                {
                    // Sizes range from 8 to 307 and differ between threads: i = 50 with t = 3
                    // gives 8 + 353 % 300 = 61.
                    blocks.push_back(allocator.Allocate(static_cast<size_t>(8 + (i * 7 + t) % 300), 16));
                    // Frees the oldest block on every third pass, so frees mix with allocations.
                    // That is 667 of the 2000 blocks; the loop at the end frees the other 1333.
                    if (i % 3 == 0)
                    {
                        ASSERT_TRUE(allocator.Owns(blocks.front()));
                        allocator.Deallocate(blocks.front());
                        blocks.erase(blocks.begin());
                    }
                }
                for (void* p : blocks)
                    allocator.Deallocate(p);
            });
    }
    // The totals are final only once every thread has been joined.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(allocator.UsedBytes(), 0u);
    EXPECT_EQ(allocator.LiveBlockCount(), 0);
}

TEST(NewDeleteAllocator, ServesFromTheSystemHeap)
{
    IphoneNewLabelAllocator allocator("IOS new_delete");
    void* p = allocator.Allocate(100, 16);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_TRUE(allocator.Owns(p));
    EXPECT_GE(allocator.SystemBlockSize(p), 100u);
    // The size reported here is the system's, which may exceed the 100 bytes asked for, whereas
    // DefaultAllocator reports the requested size.
    EXPECT_EQ(allocator.BlockSize(p), allocator.SystemBlockSize(p));
    void* aligned = allocator.Allocate(100, 256);
    EXPECT_TRUE(IsAligned(aligned, 256));
    EXPECT_TRUE(allocator.Owns(aligned));
    void* q = allocator.Reallocate(p, 5000, 16);
    EXPECT_TRUE(allocator.Owns(q));
    allocator.Deallocate(q);
    allocator.Deallocate(aligned);
    EXPECT_FALSE(allocator.Owns(aligned));
    EXPECT_EQ(allocator.SystemBlockSize(aligned), 0u);
}

TEST(FallbackAllocator, FirstRequestMakesAPoolThatGoesBackWhenEmpty)
{
    FallbackAllocator allocator(1048576, 0, true, "ALLOC_FALLBACK");
    void* p = allocator.Allocate(100, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_EQ(allocator.PoolCount(), 1);
    // The whole pool counts as reserved, although only 100 bytes of it are in use.
    EXPECT_EQ(allocator.ReservedBytes(), 1048576u);
    EXPECT_TRUE(allocator.Owns(p));
    EXPECT_EQ(allocator.BlockSize(p), 100u);
    allocator.Deallocate(p);
    EXPECT_EQ(allocator.PoolCount(), 0);
    EXPECT_EQ(allocator.ReservedBytes(), 0u);
    EXPECT_EQ(allocator.UsedBytes(), 0u);
}

TEST(FallbackAllocator, QuarterPoolRequestsUseTheFirstPoolOrBecomeLargeBlocks)
{
    FallbackAllocator allocator(1048576, 0, true, "ALLOC_FALLBACK");
    void* small = allocator.Allocate(100, 16);
    // 262144 is exactly a quarter of the 1048576-byte pool.
    void* fits = allocator.Allocate(262144, 16); // the first pool has room
    EXPECT_EQ(allocator.PoolCount(), 1);
    EXPECT_EQ(allocator.LargeBlockCount(), 0);

    std::vector<void*> large;
    // With the block above, these make five quarters, 1310720 bytes, so they cannot all fit in the
    // one pool.
    for (int i = 0; i < 4; ++i)
        large.push_back(allocator.Allocate(262144, 16));
    EXPECT_EQ(allocator.PoolCount(), 1); // no new pool for quarter-pool requests
    EXPECT_GE(allocator.LargeBlockCount(), 1);
    for (void* p : large)
    {
        EXPECT_TRUE(allocator.Owns(p));
        allocator.Deallocate(p);
    }
    // Large blocks go back one by one, while the pool still holds the two earlier blocks.
    EXPECT_EQ(allocator.LargeBlockCount(), 0);
    allocator.Deallocate(fits);
    allocator.Deallocate(small);
    EXPECT_EQ(allocator.ReservedBytes(), 0u);
}

TEST(FallbackAllocator, FullPoolsMakeNewOnesAndServeAlignedBlocks)
{
    FallbackAllocator allocator(65536, 0, true, "ALLOC_FALLBACK");
    std::vector<void*> blocks;
    // 100 blocks of 1000 bytes need 100000 bytes, more than one 65536-byte pool can hold.
    // Alignments cycle through 16, 32, 64 and 128.
    for (int i = 0; i < 100; ++i)
    {
        size_t align = size_t(16) << (i % 4);
        void* p = allocator.Allocate(1000, align);
        ASSERT_TRUE(IsAligned(p, align));
        memset(p, i, 1000);
        blocks.push_back(p);
    }
    EXPECT_GT(allocator.PoolCount(), 1);
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        // The last byte is the one an overlapping next block would overwrite. Checking while
        // freeing also shows that earlier frees left later blocks intact.
        EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[999], static_cast<unsigned char>(i));
        allocator.Deallocate(blocks[i]);
    }
    EXPECT_EQ(allocator.PoolCount(), 0);
}

// Hundreds of pools, emptied in a scrambled order and refilled while others
// are still live: every block is found in its own pool until it is freed,
// and memory outside the pools never is.
TEST(FallbackAllocator, BlocksAreFoundAmongManyPoolsAsTheyComeAndGo)
{
    FallbackAllocator allocator(16384, 0, true, "ALLOC_FALLBACK");
    std::vector<char*> blocks;
    auto fill = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            blocks.push_back(static_cast<char*>(allocator.Allocate(3000, 16)));
            ASSERT_NE(blocks.back(), nullptr);
            memset(blocks.back(), static_cast<int>(blocks.size()), 3000);
        }
    };
    // At most five 3000-byte blocks fit in 16384 bytes, so 1200 blocks need at least 240 pools.
    fill(1200);
    EXPECT_GT(allocator.PoolCount(), 200);
    alignas(16) char outside[64] = {};
    // Offset by 16 so that the bytes just before the pointer belong to the array as well.
    EXPECT_FALSE(allocator.Owns(outside + 16));

    // A fixed seed repeats the same scrambled order on every run.
    unsigned seed = 11;
    auto freeSome = [&](std::size_t keep)
    {
        while (blocks.size() > keep)
        {
            // Unsigned arithmetic wraps by definition. The shift below drops the lowest bits,
            // which repeat quickly in this kind of generator.
            seed = seed * 1103515245u + 12345u;
            const std::size_t at = (seed >> 8) % blocks.size();
            ASSERT_TRUE(allocator.Owns(blocks[at]));
            ASSERT_EQ(allocator.BlockSize(blocks[at]), 3000u);
            allocator.Deallocate(blocks[at]);
            // The last entry fills the gap, so removal is cheap; if the last entry itself was
            // picked, it is simply popped.
            blocks[at] = blocks.back();
            blocks.pop_back();
        }
    };
    // Leaves 300 blocks scattered over the pools, then refills to 900 before emptying everything.
    freeSome(300);
    fill(600);
    freeSome(0);
    EXPECT_EQ(allocator.PoolCount(), 0);
    EXPECT_EQ(allocator.ReservedBytes(), 0u);
    EXPECT_EQ(allocator.LiveBlockCount(), 0);
}

TEST(FallbackAllocator, ReallocateKeepsContent)
{
    FallbackAllocator allocator(1048576, 0, true, "ALLOC_FALLBACK");
    char* p = static_cast<char*>(allocator.Allocate(50, 16));
    // The text and its terminator take 48 of the 50 bytes.
    strcpy(p, "forty-two bytes of text that must survive moves");
    // Size and alignment grow together, so the text must survive a change of both.
    char* grown = static_cast<char*>(allocator.Reallocate(p, 5000, 64));
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(IsAligned(grown, 64));
    EXPECT_STREQ(grown, "forty-two bytes of text that must survive moves");
    char* huge = static_cast<char*>(allocator.Reallocate(grown, 600000, 16)); // becomes a large block
    ASSERT_NE(huge, nullptr);
    EXPECT_STREQ(huge, "forty-two bytes of text that must survive moves");
    EXPECT_EQ(allocator.BlockSize(huge), 600000u);
    allocator.Deallocate(huge);
    EXPECT_EQ(allocator.UsedBytes(), 0u);
}

TEST(FallbackAllocator, FreeingAForeignPointerReportsAndChangesNothing)
{
    FallbackAllocator allocator(1048576, 0, true, "ALLOC_FALLBACK");
    void* kept = allocator.Allocate(32, 16);
    // Room for a made-up header in bytes 28 to 31, directly before the pointer freed below.
    alignas(16) char foreign[64] = {};
    *reinterpret_cast<uint32_t*>(foreign + 28) = 10 << 1; // a header that looks like ours
    // Must exist before the bad free, or the message would not be captured.
    ConsoleCapture capture;
    allocator.Deallocate(foreign + 32);
    EXPECT_TRUE(capture.Contains("Could not find reallocpointer in LargeAllocationlist"));
    EXPECT_EQ(allocator.LiveBlockCount(), 1);
    allocator.Deallocate(kept);
}

TEST(FallbackAllocator, CountsBlocksBySize)
{
    FallbackAllocator allocator(1048576, 0, true, "ALLOC_FALLBACK");
    void* a = allocator.Allocate(100, 16);
    void* b = allocator.Allocate(2000, 16);
    int used[32] = {};
    allocator.CountUsedBlocksBySize(used, 32);
    int once = 0;
    // Summing all the buckets checks the number of blocks without fixing which bucket each falls
    // in.
    for (int c : used)
        once += c;
    EXPECT_EQ(once, 2);
    allocator.CountUsedBlocksBySize(used, 32); // adds again
    int twice = 0;
    for (int c : used)
        twice += c;
    EXPECT_EQ(twice, 4);

    int free[32];
    // Fills every entry with a large nonzero value, so the sum below is right only if the call
    // clears the array.
    memset(free, 0x7f, sizeof(free));
    allocator.CountFreeBlocksBySize(free, 32);
    allocator.CountFreeBlocksBySize(free, 32); // clears first
    int freeBlocks = 0;
    for (int c : free)
        freeBlocks += c;
    EXPECT_EQ(freeBlocks, 1);
    // What is left lies between 2^19 = 524288 and 2^20 = 1048576 bytes, which puts it in bucket
    // 19.
    EXPECT_EQ(free[19], 1); // the rest of the pool: just under 1 MiB
    allocator.Deallocate(a);
    allocator.Deallocate(b);
}

} // namespace Orvex
