#include "engine/base/internal/SmallBlockHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace Orvex
{
namespace
{

const size_t kSize = 200;
const int kBlocks = 1000;
// More than any cache of one class holds before a test starts.
const int kAllocationLimit = 200000;

uint32_t TestTag()
{
    static const uint32_t tag = SmallBlockHeap::NewTag();
    return tag;
}

std::vector<void*> AllocateBlocks(int count)
{
    std::vector<void*> blocks;
    for (int i = 0; i < count; ++i)
    {
        void* p = SmallBlockHeap::Allocate(kSize, TestTag());
        EXPECT_NE(p, nullptr);
        if (p == nullptr)
            break;
        memset(p, 0x5a, kSize);
        blocks.push_back(p);
    }
    return blocks;
}

void FreeBlocks(const std::vector<void*>& blocks)
{
    for (void* p : blocks)
        SmallBlockHeap::Free(p);
}

// Allocates on the calling thread until every block of `wanted` came back
// (or the limit is reached); frees all it took. The number found.
size_t AllocateUntilReturned(const std::vector<void*>& wanted)
{
    std::set<void*> missing(wanted.begin(), wanted.end());
    std::vector<void*> taken;
    while (!missing.empty() && taken.size() < size_t(kAllocationLimit))
    {
        void* p = SmallBlockHeap::Allocate(kSize, TestTag());
        if (p == nullptr)
            break;
        missing.erase(p);
        taken.push_back(p);
    }
    FreeBlocks(taken);
    return wanted.size() - missing.size();
}

size_t CountAmong(const std::vector<void*>& blocks, const std::vector<void*>& among)
{
    std::set<void*> set(among.begin(), among.end());
    return static_cast<size_t>(std::count_if(blocks.begin(), blocks.end(), [&](void* p) { return set.count(p) != 0; }));
}

TEST(SmallBlockHeap, BlocksFreedOnAnotherThreadGoBackToTheirOwner)
{
    if (!SmallBlockHeap::kEnabled)
        GTEST_SKIP() << "the heap is off in this build";
    std::vector<void*> blocks = AllocateBlocks(kBlocks);
    size_t takenThere = 0;
    std::thread(
        [&]
        {
            FreeBlocks(AllocateBlocks(1)); // a thread with a heap of its own
            FreeBlocks(blocks);
            for (void* p : blocks)
                EXPECT_EQ(SmallBlockHeap::TagAt(p), 0u);
            // The freeing thread keeps none of them: threads never share a span.
            std::vector<void*> own = AllocateBlocks(kBlocks);
            takenThere = CountAmong(own, blocks);
            FreeBlocks(own);
        })
        .join();
    EXPECT_EQ(takenThere, 0u);
    EXPECT_EQ(AllocateUntilReturned(blocks), blocks.size());
}

TEST(SmallBlockHeap, AnEndingThreadHandsItsCacheToTheNextThread)
{
    if (!SmallBlockHeap::kEnabled)
        GTEST_SKIP() << "the heap is off in this build";
    FreeBlocks(AllocateBlocks(1)); // the main thread holds a heap of its own
    std::vector<void*> freedThere;
    std::thread(
        [&]
        {
            freedThere = AllocateBlocks(kBlocks);
            FreeBlocks(freedThere);
        })
        .join();
    // The ended thread's blocks wait for a new thread.
    std::vector<void*> here = AllocateBlocks(kBlocks);
    EXPECT_EQ(CountAmong(here, freedThere), 0u);
    FreeBlocks(here);
    std::vector<void*> next;
    std::thread([&] { next = AllocateBlocks(kBlocks); }).join();
    EXPECT_EQ(CountAmong(next, freedThere), next.size()) << "the new thread starts with the ended one's blocks";
    FreeBlocks(next);
}

TEST(SmallBlockHeap, BlocksFreedAfterTheirThreadEndedReachTheThreadTakingItsHeap)
{
    if (!SmallBlockHeap::kEnabled)
        GTEST_SKIP() << "the heap is off in this build";
    std::vector<void*> blocks;
    std::thread([&] { blocks = AllocateBlocks(kBlocks); }).join();
    for (void* p : blocks)
        EXPECT_EQ(static_cast<unsigned char*>(p)[kSize - 1], 0x5a);
    FreeBlocks(blocks);
    size_t returned = 0;
    std::thread([&] { returned = AllocateUntilReturned(blocks); }).join();
    EXPECT_EQ(returned, blocks.size());
}

TEST(SmallBlockHeap, AnOwnerAllocatesWhileOtherThreadsFreeIntoItsInbox)
{
    if (!SmallBlockHeap::kEnabled)
        GTEST_SKIP() << "the heap is off in this build";
    // Each round the owner allocates a batch, stamped with the round, while
    // the freers free the previous batch: a block handed out twice, or lost
    // between the inbox and the cache, breaks a stamp or a batch.
    const int kFreers = 4, kRounds = 300, kBatch = 400;
    std::vector<std::vector<uint32_t*>> batches(2);
    std::barrier<> round(kFreers + 1);
    std::atomic<int> failures{0};
    std::vector<std::thread> freers;
    for (int f = 0; f < kFreers; ++f)
    {
        freers.emplace_back(
            [&, f]
            {
                for (int r = 0; r <= kRounds; ++r)
                {
                    if (r > 0)
                    {
                        const std::vector<uint32_t*>& batch = batches[static_cast<size_t>((r - 1) % 2)];
                        for (size_t i = static_cast<size_t>(f); i < batch.size(); i += kFreers)
                        {
                            if (batch[i][0] != static_cast<uint32_t>(r - 1) || batch[i][1] != i)
                                failures++;
                            SmallBlockHeap::Free(batch[i]);
                        }
                    }
                    round.arrive_and_wait();
                }
            });
    }
    std::thread owner(
        [&]
        {
            for (int r = 0; r <= kRounds; ++r)
            {
                std::vector<uint32_t*>& batch = batches[static_cast<size_t>(r % 2)];
                batch.clear();
                for (int i = 0; r < kRounds && i < kBatch; ++i)
                {
                    auto* p = static_cast<uint32_t*>(SmallBlockHeap::Allocate(16 + (i % 3) * 16, TestTag()));
                    if (p == nullptr)
                    {
                        failures++;
                        continue;
                    }
                    p[0] = static_cast<uint32_t>(r);
                    p[1] = static_cast<uint32_t>(batch.size());
                    batch.push_back(p);
                }
                if (std::set<uint32_t*>(batch.begin(), batch.end()).size() != batch.size())
                    failures++;
                round.arrive_and_wait();
            }
        });
    owner.join();
    for (std::thread& freer : freers)
        freer.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(SmallBlockHeap, ThreadsBeyondTheHeapsShareLockedListsSafely)
{
    if (!SmallBlockHeap::kEnabled)
        GTEST_SKIP() << "the heap is off in this build";
    // All alive at once, so that some find every heap held; each hands its
    // blocks to the next thread to free.
    const int kThreads = static_cast<int>(SmallBlockHeap::kHeaps) + 16;
    const int kEach = 40;
    std::vector<std::vector<void*>> blocks(kThreads);
    std::atomic<int> failures{0};
    std::barrier<> allocated(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kEach; ++i)
                {
                    size_t size = 16 + static_cast<size_t>((t * 7 + i * 13) % 1000);
                    unsigned char* p = static_cast<unsigned char*>(SmallBlockHeap::Allocate(size, TestTag()));
                    if (p == nullptr)
                    {
                        failures++;
                        continue;
                    }
                    memset(p, t & 0xff, size);
                    blocks[static_cast<size_t>(t)].push_back(p);
                }
                allocated.arrive_and_wait();
                const std::vector<void*>& theirs = blocks[static_cast<size_t>((t + 1) % kThreads)];
                for (void* p : theirs)
                {
                    if (SmallBlockHeap::TagAt(p) != TestTag() ||
                        *static_cast<unsigned char*>(p) != static_cast<unsigned char>(((t + 1) % kThreads) & 0xff))
                        failures++;
                    SmallBlockHeap::Free(p);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    std::set<void*> distinct;
    for (const std::vector<void*>& own : blocks)
        distinct.insert(own.begin(), own.end());
    EXPECT_EQ(distinct.size(), size_t(kThreads) * kEach) << "no block was handed out twice";
}

} // namespace
} // namespace Orvex
