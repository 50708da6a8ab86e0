#pragma once

// The interface every allocator of the memory manager implements, with the
// bookkeeping counters they share.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Orvex
{
class StackAllocator;

class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name) : m_Name(name) {}
    virtual ~BaseAllocator();
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, size_t align) = 0;
    virtual void* Reallocate(void* p, size_t size, size_t align);
    virtual void Deallocate(void* p) = 0;
    virtual bool Owns(const void* p) const = 0;
    // Frees p when this allocator owns it; false (and nothing done) otherwise.
    virtual bool DeallocateIfOwned(void* p)
    {
        if (!Owns(p))
            return false;
        Deallocate(p);
        return true;
    }
    virtual bool IsActiveForThread() const { return true; }
    virtual bool VerifyHeap() { return true; }
    virtual bool VerifyPointer(const void*) { return true; }
    virtual size_t UsedBytes() const { return static_cast<size_t>(Sum(&Counts::used)); }
    virtual size_t UsedBytesWithOverhead() const { return UsedBytes() + OverheadBytes(); }
    virtual size_t ReservedBytes() const { return static_cast<size_t>(Sum(&Counts::reserved)); }
    virtual size_t PeakUsedBytes() const
    {
        size_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
        size_t used = static_cast<size_t>(Sum(&Counts::used));
        return used > peak ? used : peak;
    }
    virtual void CountFreeBlocksBySize(int* counts, int n);
    virtual void CountUsedBlocksBySize(int* counts, int n);
    // The size asked for when the block was made.
    virtual size_t BlockSize(const void*) const { return 0; }
    virtual void* BlockHeader(void*) { return nullptr; }
    const char* Name() const { return m_Name; }
    // The tag this allocator's small blocks carry in their headers (0: it
    // takes none from the small-block heap).
    uint32_t HeapTag() const { return m_HeapTag; }
    virtual void AttachThread(StackAllocator*) {}
    virtual void DetachThread() {}
    virtual void OnFrameEnd(bool /*isShutdown*/) {}

    virtual size_t OverheadBytes() const { return static_cast<size_t>(Sum(&Counts::overhead)); }
    int LiveBlockCount() const { return static_cast<int>(Sum(&Counts::live)); }

protected:
    // The counters are kept per thread and summed when read, so that threads
    // allocating at once neither lock nor share a cache line: each thread
    // has a slot of counters for every allocator that holds a slot number,
    // in its own thread-local block, updated with plain loads and stores;
    // readers sum the threads under a lock. A thread's counts are folded into the
    // allocator's shared counters when it ends. Allocators beyond the slots
    // and threads that are ending count on the shared counters with atomic
    // additions. A block may be counted out on another thread than it was
    // counted in, so one thread's counts alone can be negative.
    struct Counts
    {
        std::atomic<ptrdiff_t> used{0};
        std::atomic<ptrdiff_t> live{0};
        std::atomic<ptrdiff_t> overhead{0};
        std::atomic<ptrdiff_t> reserved{0};
        std::atomic<ptrdiff_t> highWater{0};
    };
    static constexpr int kCounterSlots = 64;
    // m_Slot before the first count, and once no slot was free.
    static constexpr int kNoSlotYet = -1;
    static constexpr int kSharedCounts = -2;
    enum ThreadState : uint8_t
    {
        kThreadNotCounting = 0,
        kThreadCounting = 1, // linked in the list the readers walk
        kThreadEnded = 2,
    };
    // Plain data, so that it stays usable while the thread's other
    // thread-local objects are destroyed.
    struct ThreadCounters
    {
        Counts slots[kCounterSlots];
        ThreadCounters* next;
        ThreadCounters* prev;
        ThreadState state;
    };
    // Initial-exec: the engine is linked into programs, never loaded later,
    // and the general model would make every count a call.
    static thread_local constinit ThreadCounters tCounters __attribute__((tls_model("initial-exec")));
    static ThreadCounters* sCountingThreads;
    struct ThreadCountersRelease;

    static ptrdiff_t Bump(std::atomic<ptrdiff_t>& counter, ptrdiff_t delta)
    {
        ptrdiff_t value = counter.load(std::memory_order_relaxed) + delta;
        counter.store(value, std::memory_order_relaxed);
        return value;
    }
    // The thread's counters for this allocator when they are ready, else null.
    __attribute__((always_inline)) Counts* ReadyThreadCounts()
    {
        int slot = m_Slot.load(std::memory_order_relaxed);
        ThreadCounters& thread = tCounters;
        if (__builtin_expect(slot >= 0 && thread.state == kThreadCounting, 1))
            return &thread.slots[slot];
        return nullptr;
    }
    // The thread's counters for this allocator, or null when it counts on the shared ones.
    __attribute__((always_inline)) Counts* ThreadCounts()
    {
        if (Counts* counts = ReadyThreadCounts())
            return counts;
        return PrepareThreadCounts();
    }
    Counts* PrepareThreadCounts();
    ptrdiff_t Sum(std::atomic<ptrdiff_t> Counts::*counter) const;

    // Bookkeeping of one block of `size` bytes with `overhead` bytes of
    // headers and `reserved` bytes taken from the system.
    __attribute__((always_inline)) void CountIn(size_t size, size_t overhead, size_t reserved = 0)
    {
        if (Counts* counts = ThreadCounts())
        {
            ptrdiff_t used = Bump(counts->used, static_cast<ptrdiff_t>(size));
            Bump(counts->live, 1);
            if (overhead != 0)
                Bump(counts->overhead, static_cast<ptrdiff_t>(overhead));
            if (reserved != 0)
                Bump(counts->reserved, static_cast<ptrdiff_t>(reserved));
            // The peak is sampled when a thread's count reaches a new high.
            if (used > counts->highWater.load(std::memory_order_relaxed))
                RaiseHighWater(*counts, used);
            return;
        }
        CountShared(static_cast<ptrdiff_t>(size), static_cast<ptrdiff_t>(overhead), static_cast<ptrdiff_t>(reserved),
                    1);
    }
    __attribute__((always_inline)) void CountOut(size_t size, size_t overhead, size_t reserved = 0)
    {
        if (Counts* counts = ThreadCounts())
        {
            Bump(counts->used, -static_cast<ptrdiff_t>(size));
            Bump(counts->live, -1);
            if (overhead != 0)
                Bump(counts->overhead, -static_cast<ptrdiff_t>(overhead));
            if (reserved != 0)
                Bump(counts->reserved, -static_cast<ptrdiff_t>(reserved));
            return;
        }
        CountShared(-static_cast<ptrdiff_t>(size), -static_cast<ptrdiff_t>(overhead), -static_cast<ptrdiff_t>(reserved),
                    -1);
    }
    void AddUsed(ptrdiff_t delta)
    {
        if (Counts* counts = ThreadCounts())
        {
            ptrdiff_t used = Bump(counts->used, delta);
            if (delta > 0 && used > counts->highWater.load(std::memory_order_relaxed))
                RaiseHighWater(*counts, used);
            return;
        }
        CountShared(delta, 0, 0, 0);
    }
    void AddReserved(ptrdiff_t delta)
    {
        if (Counts* counts = ThreadCounts())
            Bump(counts->reserved, delta);
        else
            CountShared(0, 0, delta, 0);
    }
    void AddOverhead(ptrdiff_t delta)
    {
        if (Counts* counts = ThreadCounts())
            Bump(counts->overhead, delta);
        else
            CountShared(0, delta, 0, 0);
    }
    // The reserved total becomes `bytes`, whichever threads counted before.
    void SetReserved(size_t bytes);
    void CountShared(ptrdiff_t size, ptrdiff_t overhead, ptrdiff_t reserved, ptrdiff_t blocks);
    void RaiseHighWater(Counts& counts, ptrdiff_t used);
    // RaiseHighWater, then p: the fast paths end in it, so they need no frame of their own.
    __attribute__((returns_nonnull)) void* RaiseHighWaterAndReturn(void* p, Counts& counts, ptrdiff_t used);
    void RaisePeak(size_t used)
    {
        size_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
        while (used > peak && !m_PeakUsedBytes.compare_exchange_weak(peak, used, std::memory_order_relaxed))
        {
        }
    }

    const char* m_Name;
    uint32_t m_HeapTag = 0;
    std::atomic<int> m_Slot{kNoSlotYet};
    // Ended threads' counts and those of threads without a slot.
    alignas(64) Counts m_Shared;
    alignas(64) std::atomic<size_t> m_PeakUsedBytes{0};
};

// The block header shared by the heap allocators: the 32-bit word before the
// user pointer holds (requested size << 1) | padded; when padded, the word
// before it holds the padding from the raw block to the header.
namespace BlockHeaderWord
{

inline uint32_t& Word(const void* p)
{
    return *reinterpret_cast<uint32_t*>(static_cast<char*>(const_cast<void*>(p)) - 4);
}

inline size_t Size(const void* p)
{
    return Word(p) >> 1;
}

inline size_t Padding(const void* p)
{
    return (Word(p) & 1) ? *reinterpret_cast<uint32_t*>(static_cast<char*>(const_cast<void*>(p)) - 8) : 0;
}

inline char* RawBlock(const void* p)
{
    return static_cast<char*>(const_cast<void*>(p)) - 4 - Padding(p);
}

inline size_t PaddingFor(const void* raw, size_t align)
{
    return (0 - reinterpret_cast<uintptr_t>(raw) - 4) & (align - 1);
}

// Writes the header into a raw block with room for size + align + 3 bytes and
// returns the user pointer.
inline void* Write(void* raw, size_t size, size_t align)
{
    size_t padding = PaddingFor(raw, align);
    char* header = static_cast<char*>(raw) + padding;
    *reinterpret_cast<uint32_t*>(header) = static_cast<uint32_t>(size << 1) | (padding != 0 ? 1u : 0u);
    if (padding != 0)
        *reinterpret_cast<uint32_t*>(header - 4) = static_cast<uint32_t>(padding);
    return header + 4;
}

// Sizes up to this fit the 31 bits of the header word.
const size_t kMaxSize = 0x7fffffffu - 0x10000u;

} // namespace BlockHeaderWord

} // namespace Orvex
