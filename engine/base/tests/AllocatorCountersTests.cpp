/*
 * Checks that the counters of BaseAllocator stay exact when blocks are allocated and freed on
 * different threads, by threads that have ended and by threads still running. A small test
 * allocator feeds the counters, and ExpectTotals compares used bytes, live blocks and overhead
 * together. Where threads must stay alive while totals are read, barriers hold them at a known
 * point, so the expected sums do not depend on timing.
 */
#include "engine/base/BaseAllocator.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace Orvex
{
namespace
{

// Counts its blocks as the heap allocators do: size, 8 bytes of header each.
class CountingAllocator : public BaseAllocator
{
public:
    CountingAllocator() : BaseAllocator("COUNTING") {}

    void* Allocate(size_t size, size_t) override
    {
        // The size is stored in front of the block, so Deallocate can count out exactly what was
        // counted in without being told the size.
        size_t* raw = static_cast<size_t*>(malloc(size + sizeof(size_t)));
        *raw = size;
        CountIn(size, 8);
        return raw + 1;
    }
    void Deallocate(void* p) override
    {
        size_t* raw = static_cast<size_t*>(p) - 1;
        // The stored size has to be read before the memory holding it is freed.
        CountOut(*raw, 8);
        free(raw);
    }
    bool Owns(const void*) const override { return false; }
    // Frees the memory but leaves the block counted in.
    static void Forget(void* p) { free(static_cast<size_t*>(p) - 1); }
    void Reserve(size_t bytes) { SetReserved(bytes); }
    void GrowReserved(ptrdiff_t bytes) { AddReserved(bytes); }
};

void ExpectTotals(const BaseAllocator& allocator, size_t used, int live)
{
    // Used bytes are the requested sizes alone; the 8 bytes per block are reported separately as
    // overhead.
    EXPECT_EQ(allocator.UsedBytes(), used);
    EXPECT_EQ(allocator.LiveBlockCount(), live);
    EXPECT_EQ(allocator.OverheadBytes(), 8u * static_cast<size_t>(live));
}

} // namespace

TEST(AllocatorCounters, BlocksOfEndedThreadsStayCountedUntilFreedElsewhere)
{
    CountingAllocator allocator;
    std::vector<void*> blocks;
    // Joining at once means the thread has ended before the totals are read, and that the vector
    // is never touched by two threads at a time.
    std::thread(
        [&]
        {
            for (int i = 0; i < 100; ++i)
                blocks.push_back(allocator.Allocate(10, 16));
        })
        .join();
    ExpectTotals(allocator, 1000, 100);

    // Freed by another thread that also ends: the two threads' counts cancel.
    std::thread(
        [&]
        {
            for (int i = 0; i < 60; ++i)
                allocator.Deallocate(blocks[static_cast<size_t>(i)]);
        })
        .join();
    ExpectTotals(allocator, 400, 40);
    for (size_t i = 60; i < blocks.size(); ++i)
        allocator.Deallocate(blocks[i]);
    ExpectTotals(allocator, 0, 0);
    EXPECT_GE(allocator.PeakUsedBytes(), 1000u);
}

TEST(AllocatorCounters, RunningThreadsAreReadExactlyAndTheirPeakAddsUp)
{
    CountingAllocator allocator;
    const int kThreads = 4;
    // The first barrier shows that all threads have allocated; the second keeps them alive, blocks
    // in hand, until the main thread has read the totals. The extra place in each is the main
    // thread's.
    std::barrier<> holding(kThreads + 1), release(kThreads + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                std::vector<void*> blocks;
                for (int i = 0; i <= t; ++i)
                    blocks.push_back(allocator.Allocate(250, 16));
                holding.arrive_and_wait();
                release.arrive_and_wait();
                for (void* p : blocks)
                    allocator.Deallocate(p);
            });
    }
    holding.arrive_and_wait();
    // 1 + 2 + 3 + 4 blocks held at once by threads that are still running.
    ExpectTotals(allocator, 2500, 10);
    // Nothing is freed before the release, so the peak is exactly the 2500 bytes held together,
    // and later frees must not lower it.
    EXPECT_EQ(allocator.PeakUsedBytes(), 2500u);
    release.arrive_and_wait();
    for (auto& thread : threads)
        thread.join();
    ExpectTotals(allocator, 0, 0);
    EXPECT_EQ(allocator.PeakUsedBytes(), 2500u);
}

TEST(AllocatorCounters, AnAllocatorMadeAfterOneIsDestroyedStartsFromZero)
{
    // A thread that counted on an allocator outlives it; the allocators made
    // after it (which take its counters' place) must not inherit its counts.
    std::barrier<> step(2);
    std::unique_ptr<CountingAllocator> current;
    std::thread helper(
        [&]
        {
            // The helper touches current only between the two waits of a round; outside them the
            // main thread is free to replace it.
            for (int round = 0; round < 3; ++round)
            {
                step.arrive_and_wait(); // made
                void* p = current->Allocate(64, 16);
                // Counted in and never out: the allocator goes with it counted.
                CountingAllocator::Forget(current->Allocate(32, 16));
                current->Deallocate(p);
                current->GrowReserved(4096);
                step.arrive_and_wait(); // counted
            }
        });
    for (int round = 0; round < 3; ++round)
    {
        // The new allocator is constructed before the assignment destroys the previous one, so the
        // one of round 2 is the first to be made after a destruction.
        current = std::make_unique<CountingAllocator>();
        void* mine = current->Allocate(16, 16);
        step.arrive_and_wait();
        step.arrive_and_wait();
        // The forgotten 32 bytes and the 16 allocated here give 48 in two blocks. A count carried
        // over from an earlier round would raise these sums.
        ExpectTotals(*current, 48, 2);
        EXPECT_EQ(current->ReservedBytes(), 4096u);
        current->Deallocate(mine);
    }
    helper.join();
    current.reset();
}

TEST(AllocatorCounters, SettingTheReservedBytesReplacesEveryThreadsCount)
{
    CountingAllocator allocator;
    allocator.GrowReserved(1000);
    std::thread([&] { allocator.GrowReserved(500); }).join();
    std::barrier<> step(2);
    std::thread running(
        [&]
        {
            allocator.GrowReserved(250);
            step.arrive_and_wait();
            step.arrive_and_wait();
            allocator.GrowReserved(5);
        });
    step.arrive_and_wait();
    EXPECT_EQ(allocator.ReservedBytes(), 1750u);
    // Until now the total is 1000 + 500 + 250 from the main thread, an ended one and a running
    // one. Setting it must cancel all three shares, so the 5 added afterwards by the running
    // thread gives 65541 and does not bring its 250 back.
    allocator.Reserve(65536);
    EXPECT_EQ(allocator.ReservedBytes(), 65536u);
    step.arrive_and_wait();
    running.join();
    EXPECT_EQ(allocator.ReservedBytes(), 65541u);
}

TEST(AllocatorCounters, AllocatorsBeyondTheThreadSlotsCountExactlyToo)
{
    // More allocators alive at once than a thread has counter slots.
    std::vector<std::unique_ptr<CountingAllocator>> allocators;
    for (int i = 0; i < 100; ++i)
        allocators.push_back(std::make_unique<CountingAllocator>());
    std::vector<std::vector<void*>> blocks(allocators.size());
    std::thread(
        [&]
        {
            for (size_t i = 0; i < allocators.size(); ++i)
                for (size_t n = 0; n <= i % 5; ++n)
                    blocks[i].push_back(allocators[i]->Allocate(i + 1, 16));
        })
        .join();
    for (size_t i = 0; i < allocators.size(); ++i)
    {
        // Both an ended thread and this one count on each allocator. For i = 7 the thread made 3
        // blocks of 8 bytes, so with 3 more bytes here the total is 27 in 4 blocks. The sums vary
        // with i, so counts landing on the wrong allocator would show.
        blocks[i].push_back(allocators[i]->Allocate(3, 16));
        ExpectTotals(*allocators[i], (i % 5 + 1) * (i + 1) + 3, static_cast<int>(i % 5 + 2));
    }
    for (size_t i = 0; i < allocators.size(); ++i)
    {
        for (void* p : blocks[i])
            allocators[i]->Deallocate(p);
        ExpectTotals(*allocators[i], 0, 0);
    }
}

} // namespace Orvex
