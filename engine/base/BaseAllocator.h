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
    virtual ~BaseAllocator() {}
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
    virtual size_t UsedBytes() const { return static_cast<size_t>(Sum(&Stripe::used)); }
    virtual size_t UsedBytesWithOverhead() const { return UsedBytes() + OverheadBytes(); }
    virtual size_t ReservedBytes() const { return static_cast<size_t>(Sum(&Stripe::reserved)); }
    virtual size_t PeakUsedBytes() const
    {
        size_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
        size_t used = static_cast<size_t>(Sum(&Stripe::used));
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

    virtual size_t OverheadBytes() const { return static_cast<size_t>(Sum(&Stripe::overhead)); }
    int LiveBlockCount() const { return static_cast<int>(Sum(&Stripe::live)); }

protected:
    // The counters are split into stripes so that threads allocating at once
    // do not fight over one cache line; the totals are the sums. A thread
    // owns a stripe for its life while there are stripes to go round (it
    // then updates it without locked instructions); beyond that threads
    // share stripes with atomic additions. A block may be counted out on
    // another stripe than it was counted in, so a stripe alone can be negative.
    // 128 bytes apart: processors fetch lines in pairs, which would make
    // neighbouring stripes contend.
    struct alignas(128) Stripe
    {
        std::atomic<ptrdiff_t> used{0};
        std::atomic<ptrdiff_t> overhead{0};
        std::atomic<ptrdiff_t> reserved{0};
        std::atomic<ptrdiff_t> live{0};
        std::atomic<ptrdiff_t> highWater{0};
    };
    static constexpr int kStripes = 32;
    struct StripeChoice
    {
        int index;
        bool exclusive;
    };

    static StripeChoice ChooseStripe()
    {
        if (tStripe.chosen)
            return StripeChoice{tStripe.index, tStripe.exclusive};
        return ChooseStripeFirstTime();
    }
    static StripeChoice ChooseStripeFirstTime();
    static void Add(std::atomic<ptrdiff_t>& counter, ptrdiff_t delta, bool exclusive)
    {
        if (exclusive)
            counter.store(counter.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
        else
            counter.fetch_add(delta, std::memory_order_relaxed);
    }
    ptrdiff_t Sum(std::atomic<ptrdiff_t> Stripe::*counter) const
    {
        ptrdiff_t total = 0;
        for (const Stripe& stripe : m_Stripes)
            total += (stripe.*counter).load(std::memory_order_relaxed);
        return total;
    }

    // Bookkeeping of one block of `size` bytes with `overhead` bytes of
    // headers and `reserved` bytes taken from the system.
    __attribute__((always_inline)) void CountIn(size_t size, size_t overhead, size_t reserved = 0)
    {
        StripeChoice choice = ChooseStripe();
        Stripe& stripe = m_Stripes[choice.index];
        Add(stripe.used, static_cast<ptrdiff_t>(size), choice.exclusive);
        if (overhead != 0)
            Add(stripe.overhead, static_cast<ptrdiff_t>(overhead), choice.exclusive);
        if (reserved != 0)
            Add(stripe.reserved, static_cast<ptrdiff_t>(reserved), choice.exclusive);
        Add(stripe.live, 1, choice.exclusive);
        // The peak is sampled when a stripe reaches a new high.
        ptrdiff_t used = stripe.used.load(std::memory_order_relaxed);
        if (used > stripe.highWater.load(std::memory_order_relaxed))
            RaiseHighWater(stripe, used);
    }
    void RaiseHighWater(Stripe& stripe, ptrdiff_t used)
    {
        stripe.highWater.store(used, std::memory_order_relaxed);
        RaisePeak(static_cast<size_t>(Sum(&Stripe::used)));
    }
    __attribute__((always_inline)) void CountOut(size_t size, size_t overhead, size_t reserved = 0)
    {
        StripeChoice choice = ChooseStripe();
        Stripe& stripe = m_Stripes[choice.index];
        Add(stripe.used, -static_cast<ptrdiff_t>(size), choice.exclusive);
        if (overhead != 0)
            Add(stripe.overhead, -static_cast<ptrdiff_t>(overhead), choice.exclusive);
        if (reserved != 0)
            Add(stripe.reserved, -static_cast<ptrdiff_t>(reserved), choice.exclusive);
        Add(stripe.live, -1, choice.exclusive);
    }
    void AddUsed(ptrdiff_t delta)
    {
        StripeChoice choice = ChooseStripe();
        Add(m_Stripes[choice.index].used, delta, choice.exclusive);
        if (delta > 0)
            RaisePeak(static_cast<size_t>(Sum(&Stripe::used)));
    }
    void AddReserved(ptrdiff_t delta)
    {
        StripeChoice choice = ChooseStripe();
        Add(m_Stripes[choice.index].reserved, delta, choice.exclusive);
    }
    void AddOverhead(ptrdiff_t delta)
    {
        StripeChoice choice = ChooseStripe();
        Add(m_Stripes[choice.index].overhead, delta, choice.exclusive);
    }
    void SetReserved(size_t bytes)
    {
        for (Stripe& stripe : m_Stripes)
            stripe.reserved.store(0, std::memory_order_relaxed);
        m_Stripes[0].reserved.store(static_cast<ptrdiff_t>(bytes), std::memory_order_relaxed);
    }
    void RaisePeak(size_t used)
    {
        size_t peak = m_PeakUsedBytes.load(std::memory_order_relaxed);
        while (used > peak && !m_PeakUsedBytes.compare_exchange_weak(peak, used, std::memory_order_relaxed))
        {
        }
    }

    // Which stripe the thread counts on; plain data, so that it stays usable
    // while the thread's other thread-local objects are destroyed.
    struct ThreadStripe
    {
        int index;
        bool exclusive;
        bool chosen;
    };
    static thread_local constinit ThreadStripe tStripe;
    struct StripeRelease;

    const char* m_Name;
    uint32_t m_HeapTag = 0;
    Stripe m_Stripes[kStripes];
    std::atomic<size_t> m_PeakUsedBytes{0};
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
