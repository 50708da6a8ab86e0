// The process's own memory manager, activated by main as the player's
// start-up does: operator new, labels, thread stacks and jobs together.

#include "engine/base/JobScheduler.h"
#include "engine/base/MemoryManager.h"
#include "engine/base/StackAllocator.h"
#include "engine/base/Thread.h"
#include "engine/base/internal/DynamicHeapAllocator.h"
#include "engine/base/internal/ProcessMemoryManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvex
{
namespace
{

// Made by a static initialiser, before the labels are active.
std::vector<int>* gEarlyVector = new std::vector<int>(1000, 7);

// Names the allocator that owns the block, or gives an empty string when the manager finds no
// owner, so a failed lookup shows up as a name mismatch instead of a crash.
std::string OwnerName(const void* p)
{
    BaseAllocator* owner = GetMemoryManager().OwnerOf(p);
    return owner != nullptr ? owner->Name() : "";
}

} // namespace

TEST(ActivatedMemory, OperatorNewUsesTheNewDeleteLabel)
{
    ASSERT_TRUE(IsMemoryManagerActive());
    std::unique_ptr<std::string> text = std::make_unique<std::string>(200, 'x');
    EXPECT_EQ(OwnerName(text.get()), "IOS new_delete");
    EXPECT_EQ(OwnerName(text->data()), "IOS new_delete");
    // A request for zero bytes must still give a 16-byte aligned pointer that operator delete
    // accepts.
    void* zero = ::operator new(0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(zero) % 16, 0u);
    ::operator delete(zero);
}

TEST(ActivatedMemory, EarlyBlocksAreFreedByTheFallbackAllocator)
{
    // The vector was allocated during static initialisation, before main set up the memory
    // manager, so its storage belongs to the fallback allocator. The plain delete below has to
    // find that owner from the address.
    BaseAllocator* fallback = GetMemoryManager().FallbackAllocator();
    ASSERT_EQ(OwnerName(gEarlyVector->data()), "ALLOC_FALLBACK");
    EXPECT_EQ((*gEarlyVector)[999], 7);
    // Read before the delete, because the check afterwards needs the fallback's usage to have
    // dropped below this value.
    size_t used = fallback->UsedBytes();
    delete gEarlyVector;
    gEarlyVector = nullptr;
    EXPECT_LT(fallback->UsedBytes(), used);
}

TEST(ActivatedMemory, NewDeleteBlocksMovedToALabelKeepTheirBytes)
{
    char* p = static_cast<char*>(::operator new(64));
    strcpy(p, "kept across the move");
    // The block comes from operator new but is reallocated under another label. The old pointer
    // must not be used afterwards; only q is checked and freed.
    char* q = static_cast<char*>(ReallocateWithLabel(p, 256, 16, kMemDefault, 0, "", 0));
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(q, "kept across the move");
    EXPECT_EQ(OwnerName(q), "ALLOC_DEFAULT");
    FreeWithLabel(q, kMemDefault);
}

TEST(ActivatedMemory, EngineThreadsHaveTheirOwnTemporaryStacks)
{
    // The thread function captures nothing and reaches this struct through the void pointer. It
    // lives on the test's stack, so the thread has to be waited for before the fields are read or
    // the struct goes away.
    struct Result
    {
        bool hadStack = false;
        size_t blockBytes = 0;
        bool servedFromStack = false;
    } result;
    Thread thread;
    thread.Run(
        [](void* data)
        {
            Result& r = *static_cast<Result*>(data);
            StackAllocator* stack = GetMemoryManager().ThreadStackAllocator();
            r.hadStack = stack != nullptr;
            if (stack == nullptr)
                return 1;
            r.blockBytes = stack->BlockBytes();
            // The first temporary block taken here should be the top of this thread's stack
            // allocator; a block served from elsewhere would have a different address.
            TempMemory temp(1000);
            r.servedFromStack = temp.Data() == stack->Top();
            return 0;
        },
        &result);
    thread.WaitForExit();
    EXPECT_TRUE(result.hadStack);
    EXPECT_EQ(result.blockBytes, ProcessMemoryManager::kThreadTempBlockSize);
    EXPECT_TRUE(result.servedFromStack);
    EXPECT_EQ(GetMemoryManager().ThreadStackAllocator()->BlockBytes(), ProcessMemoryManager::kMainThreadTempBlockSize);
}

TEST(ActivatedMemory, ALoadingThreadCanEnlargeItsStack)
{
    struct Result
    {
        size_t blockBytes = 0;
        bool fromStack = false;
    } result;
    Thread thread;
    thread.Run(
        [](void* data)
        {
            Result& r = *static_cast<Result*>(data);
            // The size is set before the stack allocator is fetched, so the block size recorded
            // below is the enlarged one.
            SetThreadTempBlockSize(262144);
            StackAllocator* stack = GetMemoryManager().ThreadStackAllocator();
            if (stack == nullptr)
                return 1;
            r.blockBytes = stack->BlockBytes();
            // 200000 bytes fit into the 262144-byte block, so the request should be met by the
            // stack itself, which the comparison with Top confirms.
            void* big = AllocateWithLabel(200000, kMemTempAlloc, 16, "", 0);
            r.fromStack = big == stack->Top();
            FreeWithLabel(big, kMemTempAlloc);
            return 0;
        },
        &result, 524288);
    thread.WaitForExit();
    EXPECT_EQ(result.blockBytes, 262144u);
    EXPECT_TRUE(result.fromStack);
}

TEST(ActivatedMemory, JobsUseTemporaryMemoryOnWorkers)
{
    JobScheduler scheduler(6);
    const int kJobs = 2000;
    // Both vectors get their full size before the first job is submitted. Jobs hold pointers to
    // single elements, and growing a vector would move them.
    std::vector<int> results(kJobs);
    std::vector<int> inputs(kJobs);
    int group = scheduler.BeginGroup(kJobs);
    for (int i = 0; i < kJobs; ++i)
    {
        inputs[i] = i;
        scheduler.SubmitJob(
            group,
            [](void* data)
            {
                int value = *static_cast<int*>(data);
                // Sizes run from 64 to 2063 bytes for these 2000 jobs, so the 64 bytes written and
                // the read of byte 63 stay inside the block.
                TempMemory scratch(static_cast<size_t>(64 + value % 5000));
                memset(scratch.Data(), value & 0xff, 64);
                std::vector<int> heap(static_cast<size_t>(value % 50), value);
                // Combines a byte read back from scratch memory with the size of a heap vector.
                // For value 1234 that is 210 + 34 = 244, which the loop after the wait computes
                // again from the index.
                return static_cast<unsigned char*>(scratch.Data())[63] + static_cast<int>(heap.size());
            },
            &inputs[i], &results[i]);
    }
    scheduler.WaitForGroup(group);
    for (int i = 0; i < kJobs; ++i)
        ASSERT_EQ(results[i], (i & 0xff) + i % 50) << i;
}

TEST(ActivatedMemory, BlocksCrossThreadsAndLabelsSafely)
{
    // Threads allocate under several labels and hand half of their blocks
    // to the next thread, which frees them with another label.
    const int kThreads = 8;
    const int kBlocks = 4000;
    const MemoryLabel labels[] = {kMemDefault,  kMemNewDelete,    kMemTexture,  kMemBaseObject,
                                  kMemProfiler, kMemStaticString, kMemTempAlloc};
    // Only these labels have their live counts compared. The count of kMemNewDelete would not
    // return to its start, since the test's own vectors still hold operator new storage when the
    // counts are read.
    const MemoryLabel counted[] = {kMemDefault, kMemTexture, kMemBaseObject, kMemProfiler};
    int liveBefore[4];
    for (int i = 0; i < 4; ++i)
        liveBefore[i] = GetMemoryManager().AllocatorForLabel(counted[i])->LiveBlockCount();
    // Each thread appends only to its own inner list and the outer vector keeps its size, so the
    // first phase needs no lock here.
    std::vector<std::vector<void*>> handed(kThreads);
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                std::vector<std::pair<void*, MemoryLabel>> own;
                for (int i = 0; i < kBlocks; ++i)
                {
                    MemoryLabel label = labels[(i + t) % 7];
                    // Sizes range from 1 to 700: i = 1 on thread 1 gives 1 + 38 = 39. The minimum
                    // of one byte matters because the later checks read the first byte.
                    size_t size = static_cast<size_t>(1 + (i * 37 + t) % 700);
                    unsigned char* p = static_cast<unsigned char*>(AllocateWithLabel(size, label, 16, "", 0));
                    if (p == nullptr)
                    {
                        failures++;
                        continue;
                    }
                    memset(p, t, size);
                    // Temporary blocks stay with the thread that allocated them. Of the others,
                    // those made at even i are handed on.
                    if (label != kMemTempAlloc && i % 2 == 0)
                        handed[t].push_back(p);
                    else
                        own.emplace_back(p, label);
                    // Freeing the newest own block at every third step mixes frees with
                    // allocations, so freed memory can be reused while the other threads are still
                    // working.
                    if (i % 3 == 0 && !own.empty())
                    {
                        auto [q, ql] = own.back();
                        own.pop_back();
                        if (*static_cast<unsigned char*>(q) != t)
                            failures++;
                        // Temporary blocks go back under their own label; the rest are freed as
                        // kMemDefault whatever label they were allocated with.
                        FreeWithLabel(q, ql == kMemTempAlloc ? kMemTempAlloc : kMemDefault);
                    }
                }
                for (auto& [q, ql] : own)
                    FreeWithLabel(q, ql);
            });
    }
    // The first phase must be over before the second starts: the handed lists are then complete,
    // and the threads that allocated their blocks have ended.
    for (auto& thread : threads)
        thread.join();
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                // Each list has exactly one reader: thread 0 takes list 1, and thread 7 wraps
                // round to list 0. The stamp expected is therefore the index of the list.
                for (void* p : handed[(t + 1) % kThreads])
                {
                    if (*static_cast<unsigned char*>(p) != (t + 1) % kThreads)
                        failures++;
                    FreeWithLabel(p, kMemTempOverflow);
                }
            });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(GetMemoryManager().AllocatorForLabel(counted[i])->LiveBlockCount(), liveBefore[i])
            << GetMemoryLabelName(counted[i]);
    }
}

TEST(ActivatedMemory, DefaultLabelStatisticsStayExactAcrossCacheRefillsAndThreadEnds)
{
    // Enough blocks of one class to fill several spans of the thread's heap,
    // on a thread that then ends; the rest are freed by this thread, into
    // the ended thread's heap.
    BaseAllocator* allocator = GetMemoryManager().AllocatorForLabel(kMemDefault);
    size_t usedBefore = allocator->UsedBytes();
    int liveBefore = allocator->LiveBlockCount();
    const int kBlocks = 5000, kFreedThere = 4000;
    std::vector<void*> blocks;
    // The thread is joined in the same statement, so the vector can be used afterwards without a
    // lock. Its own storage comes from operator new and does not disturb the kMemDefault counters.
    std::thread(
        [&]
        {
            for (int i = 0; i < kBlocks; ++i)
                blocks.push_back(AllocateWithLabel(48, kMemDefault, 16, "", 0));
            for (int i = 0; i < kFreedThere; ++i)
                FreeWithLabel(blocks[static_cast<size_t>(i)], kMemDefault);
        })
        .join();
    // 1000 blocks of 48 bytes are still live, so usage must have grown by exactly 48000 bytes
    // although the allocating thread is gone.
    EXPECT_EQ(allocator->UsedBytes() - usedBefore, size_t(48) * (kBlocks - kFreedThere));
    EXPECT_EQ(allocator->LiveBlockCount() - liveBefore, kBlocks - kFreedThere);
    // All 5000 blocks were live before the first was freed, so the peak must be at least 240000
    // bytes above the starting usage.
    EXPECT_GE(allocator->PeakUsedBytes(), usedBefore + size_t(48) * kBlocks);
    for (size_t i = kFreedThere; i < blocks.size(); ++i)
        FreeWithLabel(blocks[i], kMemTempOverflow); // any label frees any block
    EXPECT_EQ(allocator->UsedBytes(), usedBefore);
    EXPECT_EQ(allocator->LiveBlockCount(), liveBefore);
}

namespace
{

// Size and stamp travel with the pointer, so whichever thread frees the block can check its
// contents without knowing who filled it.
struct StampedBlock
{
    unsigned char* p;
    size_t size;
    unsigned char stamp;
};

// Compares every byte with the stamp and counts at most one failure per block. A damaged block is
// still freed, so the live counts can balance even when a content check fails.
void CheckAndFree(const StampedBlock& block, std::atomic<int>& failures)
{
    for (size_t i = 0; i < block.size; ++i)
    {
        if (block.p[i] != block.stamp)
        {
            failures++;
            break;
        }
    }
    FreeWithLabel(block.p, kMemDefault); // any label frees any block
}

// One engine thread of a round of the test below.
struct RoundWorker
{
    int round = 0;
    int index = 0;
    // Blocks kept by a worker of the round before; this worker checks and frees them but leaves
    // the list itself unchanged.
    const std::vector<StampedBlock>* previous = nullptr;
    std::vector<StampedBlock> kept;
    std::mutex* mutex = nullptr;
    // Shared by all workers and the freeing thread; it may be touched only with the mutex held.
    std::vector<StampedBlock>* toOther = nullptr;
    std::atomic<int>* failures = nullptr;
};

int RunRoundWorker(void* data)
{
    const MemoryLabel labels[] = {kMemDefault, kMemNewDelete, kMemBaseObject, kMemTexture};
    RoundWorker& w = *static_cast<RoundWorker*>(data);
    for (const StampedBlock& block : *w.previous)
        CheckAndFree(block, *w.failures);
    std::vector<StampedBlock> handed;
    for (int i = 0; i < 150; ++i)
    {
        // Gives sizes from 1 to 1100. With i = 30, round 2 and index 1 the sum is 1605, which
        // leaves 505 and so a size of 506.
        size_t size = static_cast<size_t>(1 + (i * 53 + w.round * 7 + w.index) % 1100);
        // Within a round each pair of worker and label has its own stamp, as index * 4 + i % 4
        // covers 0 to 15. The cast wraps: round 20, index 1 and i % 4 = 2 give 327, stored as 71.
        auto stamp = static_cast<unsigned char>(w.round * 16 + w.index * 4 + i % 4 + 1);
        auto* p = static_cast<unsigned char*>(AllocateWithLabel(size, labels[i % 4], 16, "", 0));
        if (p == nullptr)
        {
            (*w.failures)++;
            continue;
        }
        memset(p, stamp, size);
        // Temporary memory comes and goes on the thread's own stack meanwhile.
        TempMemory temp(static_cast<size_t>(64 + i));
        // The whole scratch block is overwritten, so if it overlapped a stamped block the later
        // check would find changed bytes, unless that stamp happened to be 0xee too.
        memset(temp.Data(), 0xee, static_cast<size_t>(64 + i));
        (i % 3 == 0 ? handed : w.kept).push_back({p, size, stamp});
    }
    // The 50 handed blocks are collected locally first, which keeps the lock down to one
    // insertion.
    std::lock_guard<std::mutex> lock(*w.mutex);
    w.toOther->insert(w.toOther->end(), handed.begin(), handed.end());
    return 0;
}

} // namespace

TEST(ActivatedMemory, EngineThreadsComingAndGoingWhileOthersFreeAndCountTheirBlocksKeepEveryBlock)
{
    // Rounds of engine threads (each with its stack, its heap and its
    // counters): each frees the blocks of a thread of the round before,
    // which has ended, and ends at once after handing blocks on; meanwhile
    // another thread frees the handed blocks and sums the counters over the
    // threads as they come and go. Every block keeps its bytes and the
    // counts come back to where they were.
    const int kRounds = 60, kThreadsPerRound = 4;
    BaseAllocator* counted = GetMemoryManager().AllocatorForLabel(kMemDefault);
    int liveBefore = counted->LiveBlockCount();
    size_t usedBefore = counted->UsedBytes();
    std::mutex mutex;
    std::vector<StampedBlock> toOther;
    std::atomic<int> failures{0};
    std::atomic<bool> done{false};
    std::thread other(
        [&]
        {
            for (;;)
            {
                // The flag must be read before the list is taken. Read afterwards, it could turn
                // true for blocks added after the swap, and the thread would leave them unfreed.
                bool last = done.load();
                std::vector<StampedBlock> taken;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    // Swapping empties the shared list at once, so the slow byte checks run
                    // without holding up the workers.
                    taken.swap(toOther);
                }
                for (const StampedBlock& block : taken)
                    CheckAndFree(block, failures);
                // Other threads are changing the counters during the sum, so only a plausible
                // range can be tested: no negative count, and no usage beyond 2^40 bytes, as an
                // unsigned value that dropped below zero would show.
                if (counted->LiveBlockCount() < 0 || counted->UsedBytes() > (size_t(1) << 40))
                    failures++;
                if (last && taken.empty())
                    return;
                std::this_thread::yield();
            }
        });
    // The lists start empty, so the workers of round 0 have nothing to free.
    std::vector<std::vector<StampedBlock>> previous(kThreadsPerRound);
    for (int r = 0; r < kRounds; ++r)
    {
        // Sized before any thread starts, because each thread keeps a pointer to its element.
        std::vector<RoundWorker> workers(kThreadsPerRound);
        std::vector<std::unique_ptr<Thread>> threads;
        for (int t = 0; t < kThreadsPerRound; ++t)
        {
            RoundWorker& w = workers[static_cast<size_t>(t)];
            w.round = r;
            w.index = t;
            // Worker 3 wraps round to list 0, so each list is freed by exactly one worker, a
            // different one from its allocator.
            w.previous = &previous[static_cast<size_t>((t + 1) % kThreadsPerRound)];
            w.mutex = &mutex;
            w.toOther = &toOther;
            w.failures = &failures;
            threads.push_back(std::make_unique<Thread>());
            threads.back()->Run(&RunRoundWorker, &w);
        }
        // No list may be moved or replaced until every worker has ended, since the workers read
        // the previous lists and fill the kept ones.
        for (std::unique_ptr<Thread>& thread : threads)
            thread->WaitForExit();
        for (int t = 0; t < kThreadsPerRound; ++t)
            previous[static_cast<size_t>(t)] = std::move(workers[static_cast<size_t>(t)].kept);
    }
    // The last round has no successor, so its kept blocks are freed here.
    for (const std::vector<StampedBlock>& blocks : previous)
        for (const StampedBlock& block : blocks)
            CheckAndFree(block, failures);
    // Set once all workers have ended, so nothing can be added to the shared list after the other
    // thread sees it.
    done = true;
    other.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(counted->LiveBlockCount(), liveBefore);
    EXPECT_EQ(counted->UsedBytes(), usedBefore);
}

} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    SetUpMemoryForThread(0); // the player's start-up does this first
    testing::InitGoogleTest(&argc, argv);
    // The result is kept so that the frame-end call and the teardown run before the process
    // returns it.
    int result = RUN_ALL_TESTS();
    MemoryManagerOnFrameEnd(true);
    TearDownMemoryForThread();
    return result;
}
