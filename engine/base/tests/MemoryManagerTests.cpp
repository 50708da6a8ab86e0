/*
 * Exercises the process memory manager through its states: before activation the fallback
 * allocator serves requests, SetUpThread with true brings in five registered allocators and a
 * temporary stack for the calling thread, and TearDownThread with true goes back to the fallback
 * for good. The fixture's tests own a manager that stays inactive until Activate, and they tell
 * where a block went by its owner's name. Blocks go back to the allocator that owns them, so the
 * label given to Deallocate need not be the one used to allocate. The plain TEST cases need no
 * fixture: they call static functions or the process-wide entry points such as operator new, the
 * labelled macros and the record of outside allocations.
 */
#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/base/StackAllocator.h"
#include "engine/base/internal/DefaultAllocator.h"
#include "engine/base/internal/ProcessMemoryManager.h"

#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace Orvex
{
using engine_test::ConsoleCapture;

namespace
{

// 1 TiB, a request expected to fail in every allocator tried here. Its decimal form,
// 1099511627776, is spelled out in the message the out-of-memory test compares.
const size_t kTooLarge = size_t(1) << 40;

// A manager of the test's own, activated as the main thread would do it and
// torn down at the end (which also takes back this thread's stack).
class MemoryManagerTest : public ::testing::Test
{
protected:
    // Constructs without activating, since several tests allocate in the fallback state first.
    void SetUp() override { manager = std::make_unique<ProcessMemoryManager>(); }
    void TearDown() override
    {
        // This also runs after tests that never activated the manager and after those that already
        // tore it down, so the call has to accept both. It must come before the reset, while the
        // manager still exists.
        manager->TearDownThread(true);
        manager.reset();
    }
    // The true marks the main thread: it switches the labels to their allocators and gives this
    // thread the larger stack. Engine threads pass false, which only gives them a stack.
    void Activate() { manager->SetUpThread(0, true); }
    std::string OwnerName(const void* p) const
    {
        // A block nobody owns yields an empty name, so a failed lookup shows up as a mismatch
        // instead of a null dereference.
        BaseAllocator* owner = manager->OwnerOf(p);
        return owner != nullptr ? owner->Name() : "";
    }
    void* Allocate(size_t size, MemoryLabel label, int options = 0)
    {
        // The made-up file and line come back in the out-of-memory report as "Line:7 in Test.cpp".
        return manager->Allocate(size, 16, label, options, "Test.cpp", 7);
    }

    // Held by pointer because a manager activates only once: a test that needs another activation
    // has to replace the whole object.
    std::unique_ptr<ProcessMemoryManager> manager;
};

} // namespace

TEST_F(MemoryManagerTest, FallbackStateServesEveryLabel)
{
    EXPECT_FALSE(manager->IsActive());
    // Even kMemTempAlloc ends up in the fallback here, as this thread has no stack before
    // activation.
    for (MemoryLabel label : {kMemDefault, kMemNewDelete, kMemTempAlloc, kMemTexture})
    {
        void* p = Allocate(100, label);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(OwnerName(p), "ALLOC_FALLBACK");
        manager->Deallocate(p, label);
    }
    // Zero shows that all four frees reached the fallback and not just that they returned.
    EXPECT_EQ(manager->FallbackAllocator()->UsedBytes(), 0u);
}

TEST_F(MemoryManagerTest, ActivationRoutesLabelsToTheirAllocators)
{
    Activate();
    ASSERT_TRUE(manager->IsActive());
    // The order matters: RegisteredAllocator(i) is compared by index.
    const char* expected[] = {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"};
    ASSERT_EQ(manager->AllocatorCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(manager->RegisteredAllocator(i)->Name(), expected[i]);

    // Two rows stand out. kMemStaticString stays with the fallback even after activation, and
    // kMemTempAlloc resolves to the calling thread's stack allocator, which is not among the five
    // registered ones.
    struct Route
    {
        MemoryLabel label;
        const char* allocator;
    } routes[] = {
        {kMemDefault, "ALLOC_DEFAULT"},
        {kMemNewDelete, "IOS new_delete"},
        {kMemDynamicGeometry, "ALLOC_GFX"},
        {kMemVertexData, "ALLOC_GFX"},
        {kMemImmediateGeometry, "ALLOC_GFX"},
        {kMemGeometry, "ALLOC_GFX"},
        {kMemBatchedGeometry, "ALLOC_GFX"},
        {kMemTexture, "ALLOC_GFX"},
        {kMemShader, "ALLOC_DEFAULT"},
        {kMemBaseObject, "ALLOC_GAMEOBJECT"},
        {kMemProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfilerString, "ALLOC_PROFILER"},
        {kMemStaticString, "ALLOC_FALLBACK"},
        {kMemTempAlloc, "ALLOC_TEMP_THREAD"},
        {kMemTempOverflow, "ALLOC_DEFAULT"},
        {kMemWinRTTLS, "ALLOC_DEFAULT"},
    };
    for (const Route& route : routes)
    {
        // The routing table and the real owner are checked separately, as a label could resolve to
        // one allocator while Allocate takes the block from another. 64 bytes fit the thread
        // stack, so the temporary row does not overflow.
        EXPECT_STREQ(manager->AllocatorForLabel(route.label)->Name(), route.allocator)
            << GetMemoryLabelName(route.label);
        void* p = Allocate(64, route.label);
        EXPECT_EQ(OwnerName(p), route.allocator) << GetMemoryLabelName(route.label);
        manager->Deallocate(p, route.label);
    }
}

TEST_F(MemoryManagerTest, BlocksFromTheFallbackStateSurviveActivation)
{
    void* early = Allocate(200, kMemNewDelete);
    memset(early, 0x5a, 200);
    Activate();
    EXPECT_EQ(OwnerName(early), "ALLOC_FALLBACK");
    // Byte 199 is the last of the 200 written, so activation must leave the whole block in place.
    EXPECT_EQ(static_cast<unsigned char*>(early)[199], 0x5a);
    // By now kMemNewDelete routes to "IOS new_delete", yet the block has to return to the fallback
    // that made it. The fallback's count dropping to zero proves it did.
    manager->Deallocate(early, kMemNewDelete);
    EXPECT_EQ(manager->FallbackAllocator()->UsedBytes(), 0u);
}

TEST_F(MemoryManagerTest, AnyLabelFreesABlockThroughItsOwner)
{
    Activate();
    BaseAllocator* gfx = manager->AllocatorForLabel(kMemTexture);
    void* p = Allocate(300, kMemTexture);
    // Sampled while p is still out, so the free below must lower it by exactly the 300 bytes
    // requested.
    size_t used = gfx->UsedBytes();
    manager->Deallocate(p, kMemDefault);
    EXPECT_EQ(gfx->UsedBytes(), used - 300);
    EXPECT_FALSE(gfx->Owns(p));

    void* q = Allocate(50, kMemNewDelete);
    // The opposite mismatch: a system heap block freed under the temporary label must not be taken
    // for stack memory.
    manager->Deallocate(q, kMemTempAlloc);
    EXPECT_FALSE(manager->AllocatorForLabel(kMemNewDelete)->Owns(q));
    manager->Deallocate(nullptr, kMemTexture);
}

TEST_F(MemoryManagerTest, TemporaryMemoryComesFromTheThreadStackAndOverflows)
{
    Activate();
    StackAllocator* stack = manager->ThreadStackAllocator();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->BlockBytes(), ProcessMemoryManager::kMainThreadTempBlockSize);

    void* p = Allocate(1000, kMemTempAlloc);
    // Top is the most recent stack block, so equality proves that p came from the stack and not
    // from an overflow.
    EXPECT_EQ(p, stack->Top());
    void* big = Allocate(200000, kMemTempAlloc); // does not fit: "TempOverflow"
    EXPECT_EQ(OwnerName(big), "ALLOC_DEFAULT");
    // The thread's allocator also claims the overflow block, although its memory lies in
    // ALLOC_DEFAULT.
    EXPECT_TRUE(manager->ThreadLocalAllocator()->Owns(big));
    manager->Deallocate(big, kMemTempAlloc);
    EXPECT_FALSE(manager->AllocatorForLabel(kMemTempOverflow)->Owns(big));
    // The overflow block went back to the heap, so p is the only one left on the stack and freeing
    // it must empty it.
    manager->Deallocate(p, kMemTempAlloc);
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(MemoryManagerTest, ThreadsWithoutAStackTakeTemporaryMemoryFromLabelZero)
{
    Activate();
    BaseAllocator* defaultAllocator = manager->AllocatorForLabel(kMemDefault);
    std::thread thread(
        [&]
        {
            // Stacks belong to threads: the main thread has one, but this thread never called
            // SetUpThread and sees null.
            EXPECT_EQ(manager->ThreadStackAllocator(), nullptr);
            void* p = Allocate(64, kMemTempAlloc);
            // A failed ASSERT returns from the lambda only, so the join below still runs.
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(defaultAllocator->Owns(p));
            manager->Deallocate(p, kMemTempAlloc);
            EXPECT_FALSE(defaultAllocator->Owns(p));
        });
    // The lambda refers to this test's locals, so the thread has to end before they do.
    thread.join();
}

TEST_F(MemoryManagerTest, EngineThreadsGetAndReturnTheirOwnStack)
{
    Activate();
    std::thread thread(
        [&]
        {
            // Setup and teardown act on the calling thread, so both calls have to be made inside
            // the thread itself.
            manager->SetUpThread(0, false);
            StackAllocator* stack = manager->ThreadStackAllocator();
            ASSERT_NE(stack, nullptr);
            EXPECT_EQ(stack->BlockBytes(), ProcessMemoryManager::kThreadTempBlockSize);
            void* p = Allocate(64, kMemTempAlloc);
            EXPECT_EQ(p, stack->Top());
            manager->Deallocate(p, kMemTempAlloc);
            manager->TearDownThread(false);
            EXPECT_EQ(manager->ThreadStackAllocator(), nullptr);
        });
    thread.join();
    // An engine thread's teardown gives back only its own stack; the labels stay with their
    // allocators.
    EXPECT_TRUE(manager->IsActive());
}

TEST_F(MemoryManagerTest, ReallocateMovesBetweenLabelsKeepingContent)
{
    Activate();
    void* fresh = manager->Reallocate(nullptr, 10, 16, kMemDefault, 0, "", 0); // null acts as allocate
    EXPECT_EQ(OwnerName(fresh), "ALLOC_DEFAULT");
    manager->Deallocate(fresh, kMemDefault);

    // The rows cover growing, shrinking and an equal size. The 64 to 64 row must still move the
    // block, because the new label has a different allocator, and the last row takes its source
    // from the thread stack.
    struct Move
    {
        MemoryLabel from;
        MemoryLabel to;
        size_t oldSize;
        size_t newSize;
    } moves[] = {
        {kMemDefault, kMemTexture, 100, 300},   {kMemTexture, kMemDefault, 300, 100},
        {kMemNewDelete, kMemDefault, 100, 300}, // the system heap reports its usable size
        {kMemDefault, kMemNewDelete, 64, 64},   {kMemTempAlloc, kMemBaseObject, 80, 40},
    };
    for (const Move& move : moves)
    {
        unsigned char* p = static_cast<unsigned char*>(Allocate(move.oldSize, move.from));
        // Since 3 is odd, the pattern repeats only after 256 bytes: byte 0 holds 1, byte 1 holds
        // 4, byte 85 wraps to 0. Content copied with a small shift would therefore be noticed.
        for (size_t i = 0; i < move.oldSize; ++i)
            p[i] = static_cast<unsigned char>(i * 3 + 1);
        unsigned char* q = static_cast<unsigned char*>(manager->Reallocate(p, move.newSize, 16, move.to, 0, "", 0));
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(manager->OwnerOf(q), manager->AllocatorForLabel(move.to) == manager->ThreadLocalAllocator()
                                           ? manager->ThreadLocalAllocator()
                                           : manager->AllocatorForLabel(move.to));
        // Only the smaller size is defined afterwards: 100 to 300 keeps 100 bytes, 80 to 40 keeps
        // 40.
        size_t kept = move.oldSize < move.newSize ? move.oldSize : move.newSize;
        for (size_t i = 0; i < kept; ++i)
            ASSERT_EQ(q[i], static_cast<unsigned char>(i * 3 + 1)) << GetMemoryLabelName(move.from) << " byte " << i;
        // Only q is freed, as Reallocate has already given p back to its old owner.
        manager->Deallocate(q, move.to);
    }
}

TEST_F(MemoryManagerTest, OutOfMemoryIsReportedOnceUnlessQuiet)
{
    Activate();
    {
        ConsoleCapture capture;
        // The option makes the failure quiet: the caller gets null and the console stays empty.
        EXPECT_EQ(Allocate(kTooLarge, kMemTexture, kAllocateOptionReturnNullIfOutOfMemory), nullptr);
        EXPECT_EQ(capture.Text(), "");
    }
    ConsoleCapture capture;
    EXPECT_EQ(Allocate(kTooLarge, kMemTexture), nullptr);
    std::string text = capture.Text();
    // The text must match to the letter, including the spelling "happend". It stops at the first
    // byte count, which varies from run to run.
    std::string head = "Could not allocate memory: System out of memory!\n"
                       "Trying to allocate: 1099511627776B with 16 alignment. MemoryLabel: Texture\n"
                       "Allocation happend at: Line:7 in Test.cpp\n"
                       "Memory overview\n\n"
                       "\n[ ALLOC_DEFAULT ] used: ";
    EXPECT_EQ(text.compare(0, head.size(), head), 0) << text;
    // The last registered allocator is named too, so the overview ran through to the end.
    EXPECT_NE(text.find("\n[ ALLOC_PROFILER ] used: "), std::string::npos);
    // Printed once on the console, then once more as the fatal log entry.
    ASSERT_EQ(capture.Levels().size(), 2u);
    EXPECT_EQ(capture.Levels()[0], kPrinterConsole);
    EXPECT_EQ(capture.Levels()[1], kPrinterError);

    ConsoleCapture again;
    EXPECT_EQ(Allocate(kTooLarge, kMemTempAlloc), nullptr);
    // A temporary request too large for the stack is passed on, and the report names Default and
    // not the label the caller gave.
    EXPECT_NE(again.Text().find("MemoryLabel: Default\n"), std::string::npos);
    EXPECT_EQ(again.Levels().size(), 2u);
}

TEST_F(MemoryManagerTest, TearDownReturnsToTheFallbackState)
{
    Activate();
    void* p = Allocate(64, kMemDefault);
    manager->Deallocate(p, kMemDefault);
    // The fixture's TearDown will make this call a second time, which must do no harm.
    manager->TearDownThread(true);
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(manager->AllocatorCount(), 0);
    EXPECT_EQ(manager->ThreadStackAllocator(), nullptr);
    void* q = Allocate(64, kMemTexture);
    EXPECT_EQ(OwnerName(q), "ALLOC_FALLBACK");
    manager->Deallocate(q, kMemTexture);
    // Setting up again does not reactivate this manager, so labels keep going to the fallback.
    manager->SetUpThread(0, true); // the allocators are made only once
    EXPECT_FALSE(manager->IsActive());
}

TEST_F(MemoryManagerTest, OwnersStayFoundWhileTheMainThreadTearsDown)
{
    // Another thread frees and looks up blocks while the main thread's
    // teardown takes the allocators out of service: each block keeps its
    // owner throughout. A fallback block makes the lookup pass every allocator.
    for (int round = 0; round < 40; ++round)
    {
        // Round 0 uses the manager from SetUp. Later rounds need a new one, because the previous
        // one was torn down and cannot be activated again.
        if (round > 0)
            manager = std::make_unique<ProcessMemoryManager>();
        // Taken before activation, so its owner is the fallback, while the late block belongs to
        // ALLOC_DEFAULT.
        void* early = Allocate(100, kMemDefault);
        Activate();
        void* late = Allocate(100, kMemDefault);
        std::atomic<bool> looking{false};
        std::atomic<bool> stop{false};
        std::atomic<int> wrong{0};
        std::thread other(
            [&]
            {
                while (!stop.load())
                {
                    BaseAllocator* earlyOwner = manager->OwnerOf(early);
                    BaseAllocator* lateOwner = manager->OwnerOf(late);
                    if (earlyOwner == nullptr || strcmp(earlyOwner->Name(), "ALLOC_FALLBACK") != 0 ||
                        lateOwner == nullptr || strcmp(lateOwner->Name(), "ALLOC_DEFAULT") != 0)
                        wrong++;
                    // It allocates and frees too, across the switch to the fallback state.
                    manager->FreeByOwner(manager->Allocate(40, 16, kMemTempAlloc, 0, "Test.cpp", 9));
                    // Set after a full pass, so the teardown starts only once the other thread is
                    // known to be running its loop.
                    looking = true;
                }
            });
        while (!looking.load())
            std::this_thread::yield();
        manager->TearDownThread(true);
        stop = true;
        other.join();
        EXPECT_EQ(wrong.load(), 0) << "round " << round;
        // The manager is already back in the fallback state, yet the late block must still find
        // ALLOC_DEFAULT and be returned there.
        manager->Deallocate(late, kMemDefault);
        manager->Deallocate(early, kMemDefault);
        // The first teardown ran with both blocks still out; this one comes after they were
        // returned.
        manager->TearDownThread(true);
    }
}

TEST_F(MemoryManagerTest, FrameEndAndOverviewCoverEveryAllocator)
{
    Activate();
    manager->OnFrameEnd(false);
    std::string overview;
    manager->WriteMemoryOverview(overview);
    // 17 is the length of the heading: 15 characters and two line breaks.
    EXPECT_EQ(overview.compare(0, 17, "Memory overview\n\n"), 0);
    for (const char* name : {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"})
        EXPECT_NE(overview.find(std::string("\n[ ") + name + " ] used: "), std::string::npos) << name;
}

TEST(MemoryManager, AlignmentsRoundUpToSixteen)
{
    // 16 is the floor: 1 and 8 are raised to it, while 64 and 4096 pass through unchanged.
    EXPECT_EQ(ProcessMemoryManager::RoundAlignment(1), 16u);
    EXPECT_EQ(ProcessMemoryManager::RoundAlignment(8), 16u);
    EXPECT_EQ(ProcessMemoryManager::RoundAlignment(16), 16u);
    EXPECT_EQ(ProcessMemoryManager::RoundAlignment(64), 64u);
    EXPECT_EQ(ProcessMemoryManager::RoundAlignment(4096), 4096u);
}

TEST(MemoryManager, GlobalOperatorNewOfZeroGivesDistinctAlignedBlocks)
{
    void* a = ::operator new(0);
    // The standard requires a non-null pointer even for size zero, and two live blocks must
    // differ, so the size cannot simply be passed on to an allocator that returns null for it.
    void* b = ::operator new(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    memset(a, 1, 4);
    EXPECT_NE(GetMemoryManager().OwnerOf(a), nullptr);
    ::operator delete(a);
    ::operator delete(b);
    ::operator delete(nullptr);
    FreeWithLabel(nullptr, kMemTexture);

    // An alignment above the default for new makes the compiler call the overloads that take an
    // alignment, so this covers a different pair of operators from the calls above.
    struct alignas(128) Wide
    {
        char bytes[128];
    };
    Wide* wide = new Wide();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 128, 0u);
    delete wide;
}

TEST(MemoryManager, LabelledEntryPointsAndHelpers)
{
    void* p = ORVEX_MALLOC_ALIGNED(kMemTexture, 100, 64);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    // No alignment is passed here, so only the result is checked and not its address.
    p = ORVEX_REALLOC(kMemTexture, p, 1000);
    ASSERT_NE(p, nullptr);
    ORVEX_FREE(kMemTexture, p);

    struct Counted
    {
        explicit Counted(int& counter) : counter(counter) { ++counter; }
        ~Counted() { --counter; }
        int& counter;
    };
    int counter = 0;
    // The counter has to be forwarded by reference: with a copy, the constructor would raise the
    // copy and the local would stay 0.
    Counted* object = NewWithLabel<Counted>(kMemBaseObject, counter);
    EXPECT_EQ(counter, 1);
    DeleteWithLabel(object, kMemBaseObject);
    EXPECT_EQ(counter, 0);

    TempMemory temp(256);
    EXPECT_NE(temp.Data(), nullptr);
}

TEST(MemoryManager, OutsideAllocationsAreRecordedOnce)
{
    // Serves only as a key; the test never reads through it.
    const void* address = reinterpret_cast<const void*>(uintptr_t(0xC0000010));
    // The record is shared by the whole process, so the test compares against this count and not
    // against zero.
    size_t before = OutsideAllocationCount();
    RecordOutsideAllocation(address, 4096, nullptr, "VBO.cpp", 10);
    EXPECT_EQ(OutsideAllocationCount(), before + 1);
    {
        ConsoleCapture capture;
        // A second registration of the address prints one message naming both callers, and the
        // first entry, with its 4096 bytes, is kept.
        RecordOutsideAllocation(address, 512, nullptr, "IBO.cpp", 20);
        EXPECT_EQ(capture.Levels().size(), 1u);
        EXPECT_TRUE(capture.Contains("allocation 0x"));
        EXPECT_TRUE(
            capture.Contains(" already registered @ VBO.cpp:l10 size 4096; now calling from IBO.cpp:l20 size 512?"));
        EXPECT_TRUE(capture.Contains("Line: 1148)"));
    }
    EXPECT_EQ(OutsideAllocationCount(), before + 1);
    ForgetOutsideAllocation(address);
    // Forgetting an address that is no longer recorded, or null, leaves the count alone.
    ForgetOutsideAllocation(address);
    ForgetOutsideAllocation(nullptr);
    EXPECT_EQ(OutsideAllocationCount(), before);
}

// Once the labels are active, a large block is mapped on its own each time,
// even after one of its size was freed (the C library would otherwise serve
// it from the heap from then on, whose pages stay resident once it is freed).
// Not under the address sanitizer: its allocator places the blocks.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(MemoryManagerTest, LargeBlocksStayInMappingsOfTheirOwnAfterOneIsFreed)
{
    Activate();
    const size_t large = kLargeBlockBytes * 2;
    for (int round = 0; round < 3; ++round)
    {
        // In glibc's mallinfo2, hblkhd is the number of bytes in blocks that malloc mapped
        // individually.
        const size_t mappedBefore = mallinfo2().hblkhd;
        void* block = std::malloc(large);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, large);
        // At least, not exactly: the mapping also holds malloc's header and is rounded up to whole
        // pages.
        EXPECT_GE(mallinfo2().hblkhd, mappedBefore + large) << "round " << round;
        std::free(block);
        // Exact equality shows that free unmapped the block at once instead of keeping it for the
        // next round.
        EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "round " << round;
    }
}
#endif

} // namespace Orvex
