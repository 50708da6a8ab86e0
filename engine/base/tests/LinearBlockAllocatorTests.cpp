/*
 * Exercises an arena that carves requests out of blocks: spacing and alignment within one block,
 * growth, reuse after a reset, and typed construction. Each test builds its own arena; the first
 * three size its blocks so that requests fit or overflow, and read GetBlockCount() to tell which
 * happened.
 */
#include "engine/base/LinearBlockAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace Orvex
{
namespace
{
bool IsAligned(const void* p, size_t alignment)
{
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}
} // namespace

TEST(LinearBlockAllocator, AllocationsFollowEachOtherAlignedAndDoNotOverlap)
{
    LinearBlockAllocator arena(256);
    char* a = static_cast<char*>(arena.Allocate(3, 1));
    char* b = static_cast<char*>(arena.Allocate(8, 8));
    char* c = static_cast<char*>(arena.Allocate(16, 16));
    EXPECT_TRUE(IsAligned(b, 8));
    EXPECT_TRUE(IsAligned(c, 16));
    EXPECT_GE(b, a + 3);
    EXPECT_GE(c, b + 8);
    // If the block starts on a 16-byte boundary, the offsets are 0, 8 and 16; the bound leaves
    // room for other padding.
    EXPECT_LT(c - a, 64);
    EXPECT_EQ(arena.GetBlockCount(), 1);
    // Distinct fill values expose overlap: a later fill reaching back into an earlier range would
    // change a[2] or b[7].
    std::memset(a, 1, 3);
    std::memset(b, 2, 8);
    std::memset(c, 3, 16);
    EXPECT_EQ(a[2], 1);
    EXPECT_EQ(b[7], 2);
}

TEST(LinearBlockAllocator, FullBlockAppendsAnotherAndOversizedRequestsGetTheirOwn)
{
    LinearBlockAllocator arena(64);
    arena.Allocate(60, 4);
    // Only 4 of the 64 bytes remain, so this needs a second block.
    void* next = arena.Allocate(16, 4);
    EXPECT_EQ(arena.GetBlockCount(), 2);
    std::memset(next, 0, 16);
    void* big = arena.Allocate(1000, 64);
    EXPECT_TRUE(IsAligned(big, 64));
    EXPECT_EQ(arena.GetBlockCount(), 3);
    std::memset(big, 7, 1000);
}

TEST(LinearBlockAllocator, ResetKeepsTheFirstBlockAndStartsOverAtItsBeginning)
{
    LinearBlockAllocator arena(128);
    void* first = arena.Allocate(8, 8);
    arena.Allocate(121, 8); // 8 + 121 no longer fits the first block
    arena.Allocate(121, 8);
    ASSERT_EQ(arena.GetBlockCount(), 3);
    arena.Reset();
    EXPECT_EQ(arena.GetBlockCount(), 1);
    // The same address proves the first block was kept and rewound.
    EXPECT_EQ(arena.Allocate(8, 8), first);
}

TEST(LinearBlockAllocator, NewConstructsInPlace)
{
    struct Record
    {
        int a;
        double b;
    };
    LinearBlockAllocator arena(8192);
    Record* r = arena.New<Record>(Record{4, 2.5});
    EXPECT_EQ(r->a, 4);
    EXPECT_EQ(r->b, 2.5);
    EXPECT_TRUE(IsAligned(r, alignof(Record)));
}

} // namespace Orvex
