#include "engine/base/internal/SmallBlockHeap.h"

#include <sys/mman.h>

#include <mutex>

namespace Orvex
{
namespace SmallBlockHeap
{

thread_local constinit ThreadCache tCache __attribute__((tls_model("initial-exec"))) = {};
constinit Range gRange = {};

namespace
{

// Address space only: pages are backed when first touched.
const size_t kRangeBytes[] = {size_t(64) << 30, size_t(8) << 30, size_t(1) << 30};
// Bytes of blocks a thread carves from its span at a time: a page, so a
// class used only a little touches little memory.
const size_t kCarveBytes = 4096;

// The shared lists, for threads without a heap. Each on its own cache line,
// as threads lock different classes at once.
struct alignas(64) Central
{
    std::mutex mutex;
    FreeBlock* head = nullptr;
};
constinit Central gCentral[kClassCount];

// Blocks freed by other threads than the owner, by heap and class.
struct alignas(64) Inbox
{
    std::atomic<FreeBlock*> heads[kClassCount];
};
constinit Inbox gInbox[kHeaps];

alignas(64) std::atomic<uintptr_t> gNextSpan{0};
alignas(64) std::atomic<uint32_t> gNextTag{0};

// The heaps of ended threads, waiting for new threads to take them over,
// with what their caches held.
struct ParkedHeap
{
    FreeBlock* heads[kClassCount];
    uintptr_t carveNext[kClassCount];
    uintptr_t carveEnd[kClassCount];
};
std::mutex gHeapsMutex;
ParkedHeap gParked[kHeaps];
uint16_t gParkedHeaps[kHeaps];
unsigned gParkedCount = 0;
unsigned gHeapCount = 0;

bool Reserve()
{
    static const bool reserved = []
    {
        for (size_t bytes : kRangeBytes)
        {
            void* range =
                mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (range == MAP_FAILED)
                continue;
            size_t spans = bytes >> kSpanShift;
            void* table = mmap(nullptr, spans * (sizeof(uint8_t) + sizeof(uint16_t)), PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (table == MAP_FAILED)
            {
                munmap(range, bytes);
                return false;
            }
            gRange.spanOwner = static_cast<uint16_t*>(table);
            gRange.spanClass = reinterpret_cast<uint8_t*>(gRange.spanOwner + spans);
            uintptr_t base = reinterpret_cast<uintptr_t>(range);
            gNextSpan.store(base, std::memory_order_relaxed);
            gRange.base.store(base, std::memory_order_relaxed);
            gRange.bytes.store(bytes, std::memory_order_release);
            return true;
        }
        return false;
    }();
    return reserved;
}

size_t SlotBytes(unsigned sizeClass)
{
    return kHeaderBytes + ClassCapacity(sizeClass);
}

// A new span of the class for the owner; 0 when the range is used up.
uintptr_t NewSpan(unsigned sizeClass, uint16_t owner)
{
    if (!Reserve())
        return 0;
    uintptr_t span = gNextSpan.fetch_add(kSpanBytes, std::memory_order_relaxed);
    uintptr_t base = gRange.base.load(std::memory_order_relaxed);
    if (span + kSpanBytes > base + gRange.bytes.load(std::memory_order_relaxed))
        return 0;
    size_t index = (span - base) >> kSpanShift;
    // The owner before the class: a block is only found through either
    // after both are written, as no block of the span has been handed out.
    __atomic_store_n(&gRange.spanOwner[index], owner, __ATOMIC_RELAXED);
    __atomic_store_n(&gRange.spanClass[index], static_cast<uint8_t>(sizeClass + 1), __ATOMIC_RELEASE);
    return span;
}

// Links `count` fresh blocks of the class starting at the block `first`, in
// address order, in front of `tail`.
FreeBlock* LinkBlocks(uintptr_t first, size_t count, unsigned sizeClass, FreeBlock* tail)
{
    size_t slot = SlotBytes(sizeClass);
    FreeBlock* head = tail;
    for (size_t i = count; i-- > 0;)
    {
        void* p = reinterpret_cast<void*>(first + i * slot);
        ClassWord(p) = sizeClass;
        FreeBlock* block = static_cast<FreeBlock*>(p);
        block->next = head;
        head = block;
    }
    return head;
}

// Carves a new span whole into blocks of the class; the central lock is held.
FreeBlock* CarveSharedSpan(unsigned sizeClass)
{
    uintptr_t span = NewSpan(sizeClass, kSharedOwner);
    if (span == 0)
        return nullptr;
    return LinkBlocks(span + kHeaderBytes, kSpanBytes / SlotBytes(sizeClass), sizeClass, nullptr);
}

// Fills the empty cache of the class from the heap's inbox, else from the
// heap's spans; false when the range is used up.
bool Refill(ThreadCache& cache, unsigned sizeClass)
{
    std::atomic<FreeBlock*>& inbox = gInbox[cache.heap - 1].heads[sizeClass];
    if (inbox.load(std::memory_order_relaxed) != nullptr)
    {
        cache.heads[sizeClass] = inbox.exchange(nullptr, std::memory_order_acquire);
        return true;
    }
    size_t slot = SlotBytes(sizeClass);
    if (cache.carveNext[sizeClass] == cache.carveEnd[sizeClass])
    {
        uintptr_t span = NewSpan(sizeClass, cache.heap);
        if (span == 0)
            return false;
        cache.carveNext[sizeClass] = span + kHeaderBytes;
        cache.carveEnd[sizeClass] = span + kHeaderBytes + kSpanBytes / slot * slot;
    }
    size_t left = (cache.carveEnd[sizeClass] - cache.carveNext[sizeClass]) / slot;
    size_t count = kCarveBytes / slot > 4 ? kCarveBytes / slot : 4;
    if (count > left)
        count = left;
    cache.heads[sizeClass] = LinkBlocks(cache.carveNext[sizeClass], count, sizeClass, nullptr);
    cache.carveNext[sizeClass] += count * slot;
    return true;
}

// Hands the thread's heap on when it ends.
struct CacheRelease
{
    ~CacheRelease()
    {
        ThreadCache& cache = tCache;
        cache.flushed = true;
        if (cache.heap == 0)
            return;
        std::lock_guard<std::mutex> lock(gHeapsMutex);
        ParkedHeap& parked = gParked[cache.heap - 1];
        for (unsigned sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
        {
            parked.heads[sizeClass] = cache.heads[sizeClass];
            parked.carveNext[sizeClass] = cache.carveNext[sizeClass];
            parked.carveEnd[sizeClass] = cache.carveEnd[sizeClass];
            cache.heads[sizeClass] = nullptr;
            cache.carveNext[sizeClass] = cache.carveEnd[sizeClass] = 0;
        }
        gParkedHeaps[gParkedCount++] = cache.heap;
        // From here on the thread's frees of its old blocks go to the inbox.
        cache.heap = 0;
    }
};

// Gives the thread a heap: the most recently parked one, else a new one;
// none when every heap is held.
void TakeHeap(ThreadCache& cache)
{
    {
        std::lock_guard<std::mutex> lock(gHeapsMutex);
        if (gParkedCount > 0)
        {
            cache.heap = gParkedHeaps[--gParkedCount];
            const ParkedHeap& parked = gParked[cache.heap - 1];
            for (unsigned sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
            {
                cache.heads[sizeClass] = parked.heads[sizeClass];
                cache.carveNext[sizeClass] = parked.carveNext[sizeClass];
                cache.carveEnd[sizeClass] = parked.carveEnd[sizeClass];
            }
        }
        else if (gHeapCount < kHeaps)
        {
            cache.heap = static_cast<uint16_t>(++gHeapCount);
        }
        else
        {
            return;
        }
    }
    thread_local CacheRelease release;
    (void)release;
}

void* Hand(void* p, size_t size, uint32_t tag)
{
    BlockHeaderWord::Word(p) = static_cast<uint32_t>(size << 1);
    __atomic_store_n(&TagWord(p), tag, __ATOMIC_RELAXED);
    return p;
}

} // namespace

uint32_t NewTag()
{
    return gNextTag.fetch_add(1, std::memory_order_relaxed) + 1;
}

void* AllocateSlow(size_t size, unsigned sizeClass, uint32_t tag)
{
    ThreadCache& cache = tCache;
    if (!cache.flushed && !cache.looked)
    {
        cache.looked = true;
        TakeHeap(cache);
    }
    if (cache.heap != 0)
    {
        if (cache.heads[sizeClass] == nullptr && !Refill(cache, sizeClass))
            return nullptr;
        FreeBlock* block = cache.heads[sizeClass];
        cache.heads[sizeClass] = block->next;
        return Hand(block, size, tag);
    }
    Central& central = gCentral[sizeClass];
    std::lock_guard<std::mutex> lock(central.mutex);
    if (central.head == nullptr)
        central.head = CarveSharedSpan(sizeClass);
    FreeBlock* block = central.head;
    if (block == nullptr)
        return nullptr;
    central.head = block->next;
    return Hand(block, size, tag);
}

void FreeSlow(void* p, unsigned sizeClass)
{
    FreeBlock* block = static_cast<FreeBlock*>(p);
    uint16_t owner = OwnerOf(p);
    if (owner == kSharedOwner)
    {
        Central& central = gCentral[sizeClass];
        std::lock_guard<std::mutex> lock(central.mutex);
        block->next = central.head;
        central.head = block;
        return;
    }
    std::atomic<FreeBlock*>& inbox = gInbox[owner - 1].heads[sizeClass];
    FreeBlock* head = inbox.load(std::memory_order_relaxed);
    do
        block->next = head;
    while (!inbox.compare_exchange_weak(head, block, std::memory_order_release, std::memory_order_relaxed));
}

uint32_t TagOfAnyAddress(const void* p)
{
    if (!InRange(p))
        return 0;
    uintptr_t offset = reinterpret_cast<uintptr_t>(p) - gRange.base.load(std::memory_order_relaxed);
    unsigned sizeClass = __atomic_load_n(&gRange.spanClass[offset >> kSpanShift], __ATOMIC_ACQUIRE);
    if (sizeClass == 0)
        return 0;
    size_t slot = SlotBytes(sizeClass - 1);
    size_t within = offset & (kSpanBytes - 1);
    if (within < kHeaderBytes || (within - kHeaderBytes) % slot != 0 || within - kHeaderBytes + slot > kSpanBytes)
        return 0;
    return TagAt(p);
}

} // namespace SmallBlockHeap
} // namespace Orvex
