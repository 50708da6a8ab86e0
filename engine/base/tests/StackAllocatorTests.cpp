#include "engine/base/StackAllocator.h"
#include "engine/base/internal/ProcessMemoryManager.h"

#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace Orvex
{
using engine_test::ConsoleCapture;

namespace
{

class StackAllocatorTest : public ::testing::Test
{
protected:
    StackAllocatorTest() : stack(65536, "ALLOC_TEMP_THREAD", &manager) {}
    ptrdiff_t Offset(const void* p) const { return static_cast<const char*>(p) - stack.BlockStart(); }

    ProcessMemoryManager manager; // fallback state: overflow goes to "ALLOC_FALLBACK"
    StackAllocator stack;
};

} // namespace

TEST_F(StackAllocatorTest, BlocksFollowEachOtherWithPaddedHeaders)
{
    void* a = stack.Allocate(100, 16);
    EXPECT_EQ(Offset(a), 16);
    void* b = stack.Allocate(100, 16);
    EXPECT_EQ(Offset(b), 128 + 16); // end of a (116) rounded to 16, plus the header
    void* c = stack.Allocate(10, 64);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % 64, 0u);
    EXPECT_EQ(stack.BlockSize(c), 10u);
    EXPECT_EQ(stack.UsedBytes(), 210u);
    EXPECT_EQ(stack.LiveBlockCount(), 3);
    stack.Deallocate(c);
    stack.Deallocate(b);
    stack.Deallocate(a);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.UsedBytes(), 0u);
    EXPECT_EQ(stack.PeakUsedBytes(), 210u);
    EXPECT_EQ(stack.ReservedBytes(), 65536u);
}

TEST_F(StackAllocatorTest, FreeingBelowTheTopWaitsForTheTop)
{
    void* lower = stack.Allocate(100, 16);
    void* upper = stack.Allocate(100, 16);
    stack.Deallocate(lower);
    EXPECT_EQ(stack.Top(), upper);
    EXPECT_TRUE(stack.Owns(lower)); // inside the block while the stack is not empty
    stack.Deallocate(upper);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Allocate(8, 16), lower); // the block start is reused
}

TEST_F(StackAllocatorTest, OversizedRequestsOverflow)
{
    void* inside = stack.Allocate(100, 16);
    void* overflow = stack.Allocate(70000, 16);
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(manager.OwnerOf(overflow), manager.FallbackAllocator());
    EXPECT_TRUE(stack.Owns(overflow));
    EXPECT_EQ(stack.BlockSize(overflow), 70000u);
    EXPECT_EQ(stack.UsedBytes(), 100u); // overflow is not counted here
    stack.Deallocate(overflow);
    EXPECT_FALSE(manager.FallbackAllocator()->Owns(overflow));
    stack.Deallocate(inside);
}

TEST_F(StackAllocatorTest, ReallocateGrowsTheTopInPlaceAndMovesLowerBlocks)
{
    char* lower = static_cast<char*>(stack.Allocate(100, 16));
    strcpy(lower, "lower");
    char* top = static_cast<char*>(stack.Allocate(100, 16));
    EXPECT_EQ(stack.Reallocate(top, 1000, 16), top);
    EXPECT_EQ(stack.BlockSize(top), 1000u);
    EXPECT_EQ(stack.UsedBytes(), 1100u);

    char* moved = static_cast<char*>(stack.Reallocate(lower, 400, 16));
    EXPECT_NE(moved, lower);
    EXPECT_STREQ(moved, "lower");
    EXPECT_EQ(stack.Top(), moved);
    EXPECT_EQ(stack.UsedBytes(), 1400u);

    char* huge = static_cast<char*>(stack.Reallocate(moved, 100000, 16)); // overflows, content kept
    ASSERT_NE(huge, nullptr);
    EXPECT_STREQ(huge, "lower");
    stack.Deallocate(huge);
    stack.Deallocate(top);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(StackAllocatorTest, BlockSizeChangesOnlyWhileEmpty)
{
    EXPECT_TRUE(stack.SetBlockSize(262144));
    EXPECT_EQ(stack.ReservedBytes(), 262144u);
    void* p = stack.Allocate(200000, 16);
    EXPECT_EQ(Offset(p), 16);
    EXPECT_FALSE(stack.SetBlockSize(1024));
    stack.Deallocate(p);
}

TEST(TLSAllocator, ThreadsWithoutAStackOwnNothing)
{
    ProcessMemoryManager manager;
    int before = TLSAllocator<StackAllocator>::InstanceCount();
    {
        TLSAllocator<StackAllocator> tls("ALLOC_TEMP_THREAD", &manager);
        EXPECT_FALSE(tls.IsActiveForThread());
        EXPECT_EQ(tls.Allocate(16, 16), nullptr);
        int local = 0;
        EXPECT_FALSE(tls.Owns(&local));
        if (before == 0)
        {
            ConsoleCapture capture;
            TLSAllocator<StackAllocator> second("ALLOC_TEMP_THREAD", &manager);
            EXPECT_TRUE(
                capture.Contains("Only one instance of the TLS allocator is allowed because of TLS implementation"));
        }
    }
    EXPECT_EQ(TLSAllocator<StackAllocator>::InstanceCount(), before);
}

} // namespace Orvex
