#include "engine/base/internal/SmallBlockHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstring>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

// Builds without the heap (the address sanitizer's) have none of these tests.
#if ORVEX_SMALL_BLOCK_HEAP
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

// Every block's bytes carry its own stamp, and a bit per 16 bytes of the
// range says which blocks are out: a block handed out twice, or written by
// the heap while out, breaks one or the other.
class BlockLedger
{
public:
    BlockLedger() : m_Bits(kWords) {}

    // Marks p out; false when it already was.
    bool TakeOut(const void* p)
    {
        size_t bit;
        if (!BitOf(p, bit))
            return true;
        uint64_t mask = uint64_t(1) << (bit & 63);
        return (m_Bits[bit >> 6].fetch_or(mask, std::memory_order_relaxed) & mask) == 0;
    }
    // Marks p back in; false when it was not out.
    bool GiveBack(const void* p)
    {
        size_t bit;
        if (!BitOf(p, bit))
            return true;
        uint64_t mask = uint64_t(1) << (bit & 63);
        return (m_Bits[bit >> 6].fetch_and(~mask, std::memory_order_relaxed) & mask) != 0;
    }

private:
    // Blocks beyond the first 4 GiB of the range go unchecked by the bits.
    static constexpr size_t kWords = (size_t(4) << 30) / 16 / 64;

    static bool BitOf(const void* p, size_t& bit)
    {
        uintptr_t offset = reinterpret_cast<uintptr_t>(p) - SmallBlockHeap::gRange.base.load();
        bit = offset / 16;
        return bit < kWords * 64;
    }

    std::vector<std::atomic<uint64_t>> m_Bits;
};

struct StampedBlock
{
    uint64_t* p;
    size_t size;
    uint64_t stamp;
};

StampedBlock AllocateStamped(BlockLedger& ledger, size_t size, uint64_t stamp, std::atomic<int>& failures)
{
    auto* p = static_cast<uint64_t*>(SmallBlockHeap::Allocate(size, TestTag()));
    if (p == nullptr || reinterpret_cast<uintptr_t>(p) % 16 != 0 || SmallBlockHeap::Capacity(p) < size ||
        !ledger.TakeOut(p))
    {
        failures++;
        return {nullptr, 0, 0};
    }
    for (size_t i = 0; i < size / 8; ++i)
        p[i] = stamp + i;
    return {p, size, stamp};
}

void CheckAndFree(BlockLedger& ledger, const StampedBlock& block, std::atomic<int>& failures)
{
    if (block.p == nullptr)
        return;
    for (size_t i = 0; i < block.size / 8; ++i)
    {
        if (block.p[i] != block.stamp + i)
        {
            failures++;
            break;
        }
    }
    if (SmallBlockHeap::TagAt(block.p) != TestTag() || !ledger.GiveBack(block.p))
        failures++;
    SmallBlockHeap::Free(block.p);
}

TEST(SmallBlockHeap, ThreadsComingAndGoingWhileOthersFreeTheirBlocksHandNoBlockOutTwice)
{
    // Rounds of short-lived threads: each frees some blocks of the round
    // before it (whose threads have ended, their heaps parked or already
    // taken over), hands part of its own to long-lived freers and ends at
    // once, so frees into its inbox race its heap's parking and the next
    // thread's taking it over. Sizes sit on and around the class edges.
    const size_t kSizes[] = {8, 16, 17, 32, 48, 240, 256, 257, 320, 321, 384, 960, 1008, 1024};
    const int kRounds = 150, kThreadsPerRound = 6, kFreers = 3, kEach = 120;
    BlockLedger ledger;
    std::atomic<int> failures{0};
    std::mutex queueMutex;
    std::vector<StampedBlock> queue;
    queue.reserve(size_t(kRounds) * kThreadsPerRound * kEach);
    std::atomic<bool> allQueued{false};
    std::vector<std::thread> freers;
    for (int f = 0; f < kFreers; ++f)
    {
        freers.emplace_back(
            [&]
            {
                for (;;)
                {
                    bool done = allQueued.load();
                    std::vector<StampedBlock> taken;
                    {
                        std::lock_guard<std::mutex> lock(queueMutex);
                        size_t half = (queue.size() + 1) / 2;
                        taken.assign(queue.end() - static_cast<ptrdiff_t>(half), queue.end());
                        queue.resize(queue.size() - half);
                    }
                    for (const StampedBlock& block : taken)
                        CheckAndFree(ledger, block, failures);
                    if (done && taken.empty())
                        return;
                    std::this_thread::yield();
                }
            });
    }
    std::vector<std::vector<StampedBlock>> previous(kThreadsPerRound), next(kThreadsPerRound);
    for (int r = 0; r < kRounds; ++r)
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreadsPerRound; ++t)
        {
            threads.emplace_back(
                [&, r, t]
                {
                    // The round before's blocks of another thread: freed into a heap this thread does not hold.
                    for (const StampedBlock& block : previous[static_cast<size_t>((t + 1) % kThreadsPerRound)])
                        CheckAndFree(ledger, block, failures);
                    std::vector<StampedBlock> own;
                    for (int i = 0; i < kEach; ++i)
                    {
                        uint64_t stamp = (uint64_t(r) << 40) | (uint64_t(t) << 32) | (uint64_t(i) << 16);
                        own.push_back(AllocateStamped(ledger, kSizes[static_cast<size_t>(i + r) % std::size(kSizes)],
                                                      stamp, failures));
                        // Some go back at once, to this thread's own cache.
                        if (i % 5 == 0)
                        {
                            CheckAndFree(ledger, own.back(), failures);
                            own.pop_back();
                        }
                    }
                    std::vector<StampedBlock>& kept = next[static_cast<size_t>(t)];
                    kept.clear();
                    std::lock_guard<std::mutex> lock(queueMutex);
                    for (size_t i = 0; i < own.size(); ++i)
                        (i % 2 == 0 ? queue : kept).push_back(own[i]);
                });
        }
        for (std::thread& thread : threads)
            thread.join();
        previous.swap(next);
    }
    for (const std::vector<StampedBlock>& blocks : previous)
        for (const StampedBlock& block : blocks)
            CheckAndFree(ledger, block, failures);
    allQueued = true;
    for (std::thread& freer : freers)
        freer.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
} // namespace Orvex
#endif
