/*
 * Keeps allocation statistics in which each thread adds to counters of its own, one slot per
 * allocator, so that threads seldom touch the same memory. PrepareThreadCounts gives the allocator
 * a slot and enters the thread in a linked list; a total is the shared count plus that slot on
 * each listed thread. When a thread ends, its counts move into the shared ones. An allocator that
 * finds no free slot uses the shared counts alone.
 */
#include "engine/base/BaseAllocator.h"

#include <mutex>

namespace Orvex
{
namespace
{

// Guards the list of counting threads, the slot owners and every access to
// another thread's counters. Constant-initialised: allocations before main
// count too. Nothing is allocated while it is held.
std::mutex gCountersMutex;
// A null entry marks a free slot. The length must equal kCounterSlots, which PrepareThreadCounts
// checks at compile time.
BaseAllocator* gSlotOwner[64];

} // namespace

// Constant initialisation makes the counters usable before any constructor has run. The
// initial-exec model reaches them at a fixed offset from the thread pointer, without a lookup call
// that could itself allocate.
thread_local constinit BaseAllocator::ThreadCounters BaseAllocator::tCounters
    __attribute__((tls_model("initial-exec"))) = {};
BaseAllocator::ThreadCounters* BaseAllocator::sCountingThreads = nullptr;

// Folds the thread's counts into the shared ones when it ends.
struct BaseAllocator::ThreadCountersRelease
{
    ~ThreadCountersRelease()
    {
        ThreadCounters& thread = tCounters;
        std::lock_guard<std::mutex> lock(gCountersMutex);
        for (int slot = 0; slot < kCounterSlots; ++slot)
        {
            BaseAllocator* owner = gSlotOwner[slot];
            if (owner == nullptr)
                continue;
            Counts& counts = thread.slots[slot];
            Counts& shared = owner->m_Shared;
            // highWater is left out: peaks reached at different times cannot be added up.
            for (std::atomic<ptrdiff_t> Counts::*counter :
                 {&Counts::used, &Counts::live, &Counts::overhead, &Counts::reserved})
                (shared.*counter)
                    .fetch_add((counts.*counter).load(std::memory_order_relaxed), std::memory_order_relaxed);
        }
        if (thread.prev != nullptr)
            thread.prev->next = thread.next;
        else
            sCountingThreads = thread.next;
        if (thread.next != nullptr)
            thread.next->prev = thread.prev;
        // Destructors that run later on this thread may still free memory; this state makes
        // PrepareThreadCounts return null for them.
        thread.state = kThreadEnded;
    }
};

BaseAllocator::~BaseAllocator()
{
    // A negative value means that no slot was taken, so there is nothing to clean.
    int slot = m_Slot.load(std::memory_order_relaxed);
    if (slot < 0)
        return;
    // The slot goes back clean: its next owner starts from zero on every thread.
    std::lock_guard<std::mutex> lock(gCountersMutex);
    for (ThreadCounters* thread = sCountingThreads; thread != nullptr; thread = thread->next)
    {
        Counts& counts = thread->slots[slot];
        for (std::atomic<ptrdiff_t> Counts::*counter :
             {&Counts::used, &Counts::live, &Counts::overhead, &Counts::reserved, &Counts::highWater})
            (counts.*counter).store(0, std::memory_order_relaxed);
    }
    // Released only after the counters are zeroed, within the same lock, so a new owner cannot
    // inherit old counts.
    gSlotOwner[slot] = nullptr;
}

// Returns this thread's counters for the allocator, or null when the thread has ended or the
// allocator has no slot.
BaseAllocator::Counts* BaseAllocator::PrepareThreadCounts()
{
    static_assert(sizeof(gSlotOwner) / sizeof(gSlotOwner[0]) == kCounterSlots, "one owner per slot");
    ThreadCounters& thread = tCounters;
    if (thread.state == kThreadEnded)
        return nullptr;
    int slot = m_Slot.load(std::memory_order_acquire);
    if (slot == kSharedCounts)
        return nullptr;
    bool registered = false;
    if (slot == kNoSlotYet || thread.state == kThreadNotCounting)
    {
        std::lock_guard<std::mutex> lock(gCountersMutex);
        // Read again under the lock, since another thread may have assigned the slot in the
        // meantime.
        slot = m_Slot.load(std::memory_order_relaxed);
        if (slot == kNoSlotYet)
        {
            // Stays if the search finds no free slot. The choice is final: later calls return
            // early, even if a slot becomes free.
            slot = kSharedCounts;
            for (int i = 0; i < kCounterSlots; ++i)
            {
                if (gSlotOwner[i] == nullptr)
                {
                    gSlotOwner[i] = this;
                    slot = i;
                    break;
                }
            }
            m_Slot.store(slot, std::memory_order_release);
        }
        if (slot >= 0 && thread.state == kThreadNotCounting)
        {
            thread.prev = nullptr;
            thread.next = sCountingThreads;
            if (sCountingThreads != nullptr)
                sCountingThreads->prev = &thread;
            sCountingThreads = &thread;
            thread.state = kThreadCounting;
            registered = true;
        }
    }
    // Done after the lock is released, because registering a thread-exit destructor can allocate
    // and enter this function again, and the mutex is not recursive.
    if (registered)
    {
        thread_local ThreadCountersRelease release;
        (void)release;
    }
    if (slot < 0)
        return nullptr;
    return &thread.slots[slot];
}

// One thread's count can be negative: 100 bytes allocated on one thread and freed on another leave
// 100 and -100, and only the sum, 0, means anything.
ptrdiff_t BaseAllocator::Sum(std::atomic<ptrdiff_t> Counts::*counter) const
{
    if (m_Slot.load(std::memory_order_acquire) < 0)
        return (m_Shared.*counter).load(std::memory_order_relaxed);
    // Under the lock: an ending thread moves its counts to the shared ones under it too.
    std::lock_guard<std::mutex> lock(gCountersMutex);
    ptrdiff_t total = (m_Shared.*counter).load(std::memory_order_relaxed);
    int slot = m_Slot.load(std::memory_order_relaxed);
    for (const ThreadCounters* thread = sCountingThreads; thread != nullptr; thread = thread->next)
        total += (thread->slots[slot].*counter).load(std::memory_order_relaxed);
    return total;
}

void BaseAllocator::CountShared(ptrdiff_t size, ptrdiff_t overhead, ptrdiff_t reserved, ptrdiff_t blocks)
{
    // fetch_add returns the old value, so size is added to get the new one.
    ptrdiff_t used = m_Shared.used.fetch_add(size, std::memory_order_relaxed) + size;
    if (blocks != 0)
        m_Shared.live.fetch_add(blocks, std::memory_order_relaxed);
    if (overhead != 0)
        m_Shared.overhead.fetch_add(overhead, std::memory_order_relaxed);
    if (reserved != 0)
        m_Shared.reserved.fetch_add(reserved, std::memory_order_relaxed);
    if (size > 0 && used > m_Shared.highWater.load(std::memory_order_relaxed))
        RaiseHighWater(m_Shared, used);
}

void BaseAllocator::RaiseHighWater(Counts& counts, ptrdiff_t used)
{
    counts.highWater.store(used, std::memory_order_relaxed);
    // Sum may take gCountersMutex, so this must not be called with the mutex held. Adding up all
    // threads is costly, which is why it happens only when one set of counters passes its own
    // peak.
    RaisePeak(static_cast<size_t>(Sum(&Counts::used)));
}

// Hands p back unchanged, so an allocation can end with this call.
void* BaseAllocator::RaiseHighWaterAndReturn(void* p, Counts& counts, ptrdiff_t used)
{
    RaiseHighWater(counts, used);
    return p;
}

void BaseAllocator::SetReserved(size_t bytes)
{
    std::lock_guard<std::mutex> lock(gCountersMutex);
    int slot = m_Slot.load(std::memory_order_relaxed);
    if (slot >= 0)
    {
        // Threads may hold 4096 and -1024; they are zeroed so that the total becomes exactly the
        // given bytes instead of adding to them.
        for (ThreadCounters* thread = sCountingThreads; thread != nullptr; thread = thread->next)
            thread->slots[slot].reserved.store(0, std::memory_order_relaxed);
    }
    m_Shared.reserved.store(static_cast<ptrdiff_t>(bytes), std::memory_order_relaxed);
}

// By default nothing is resized: null comes back and the old block is left untouched.
void* BaseAllocator::Reallocate(void*, size_t, size_t)
{
    return nullptr;
}

// The default leaves the caller's array as it is, so it has to be initialised beforehand.
void BaseAllocator::CountFreeBlocksBySize(int*, int)
{
}

void BaseAllocator::CountUsedBlocksBySize(int*, int)
{
}

} // namespace Orvex
