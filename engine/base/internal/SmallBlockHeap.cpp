#include "engine/base/internal/SmallBlockHeap.h"

#include <sys/mman.h>

#include <mutex>

namespace Orvex
{
namespace SmallBlockHeap
{

thread_local constinit ThreadCache tCache __attribute__((tls_model("initial-exec"))) = {};
std::atomic<uintptr_t> gBase{0};
std::atomic<uintptr_t> gEnd{0};

namespace
{

// Address space only: pages are backed when first touched.
const size_t kRangeBytes[] = {size_t(64) << 30, size_t(8) << 30, size_t(1) << 30};
const size_t kSpanBytes = 65536;
const unsigned kSpanShift = 16;
// Blocks a full cache hands back to the central list at a time.
const uint32_t kBatch = 64;

struct Central
{
    std::mutex mutex;
    FreeBlock* head = nullptr;
};
Central gCentral[kClassCount];

std::atomic<uintptr_t> gNextSpan{0};
// The size class of each span handed out (for TagOfAnyAddress); 255: none.
uint8_t* gSpanClass = nullptr;
std::atomic<uint32_t> gNextTag{0};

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
            void* table =
                mmap(nullptr, spans, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (table == MAP_FAILED)
            {
                munmap(range, bytes);
                return false;
            }
            gSpanClass = static_cast<uint8_t*>(table);
            uintptr_t base = reinterpret_cast<uintptr_t>(range);
            gNextSpan.store(base, std::memory_order_relaxed);
            gEnd.store(base + bytes, std::memory_order_relaxed);
            gBase.store(base, std::memory_order_release);
            return true;
        }
        return false;
    }();
    return reserved;
}

// Carves a new span into free blocks of the class; the central lock is held.
FreeBlock* CarveSpan(unsigned sizeClass)
{
    if (!Reserve())
        return nullptr;
    uintptr_t span = gNextSpan.fetch_add(kSpanBytes, std::memory_order_relaxed);
    if (span + kSpanBytes > gEnd.load(std::memory_order_relaxed))
        return nullptr;
    __atomic_store_n(&gSpanClass[(span - gBase.load(std::memory_order_relaxed)) >> kSpanShift],
                     static_cast<uint8_t>(sizeClass + 1), __ATOMIC_RELEASE);
    size_t slot = kHeaderBytes + ClassCapacity(sizeClass);
    FreeBlock* head = nullptr;
    // Linked back to front, so blocks go out in address order.
    for (size_t offset = (kSpanBytes / slot - 1) * slot + kHeaderBytes;; offset -= slot)
    {
        void* p = reinterpret_cast<char*>(span) + offset;
        ClassWord(p) = sizeClass;
        FreeBlock* block = static_cast<FreeBlock*>(p);
        block->next = head;
        head = block;
        if (offset == kHeaderBytes)
            break;
    }
    return head;
}

// The caches of ended threads, kept whole for new threads to take over: the
// blocks of one cache lie in runs of their own, so threads running at once
// keep off each other's cache lines, as the threads before them did. Spread
// over the central lists instead, they would soon share lines between threads.
struct ParkedCache
{
    FreeBlock* heads[kClassCount];
    uint32_t counts[kClassCount];
};
constexpr int kParkedSlots = 64;
std::mutex gParkedMutex;
ParkedCache gParked[kParkedSlots];
int gParkedCount = 0;

bool Park(ThreadCache& cache)
{
    bool any = false;
    for (unsigned sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
        any = any || cache.heads[sizeClass] != nullptr;
    if (!any)
        return true;
    std::lock_guard<std::mutex> lock(gParkedMutex);
    if (gParkedCount == kParkedSlots)
        return false;
    ParkedCache& parked = gParked[gParkedCount++];
    for (unsigned sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
    {
        parked.heads[sizeClass] = cache.heads[sizeClass];
        parked.counts[sizeClass] = cache.counts[sizeClass];
        cache.heads[sizeClass] = nullptr;
        cache.counts[sizeClass] = 0;
    }
    return true;
}

// Takes over the most recently parked cache, if any, adding it to the thread's own.
void Adopt(ThreadCache& cache)
{
    ParkedCache parked;
    {
        std::lock_guard<std::mutex> lock(gParkedMutex);
        if (gParkedCount == 0)
            return;
        parked = gParked[--gParkedCount];
    }
    for (unsigned sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
    {
        FreeBlock* head = parked.heads[sizeClass];
        if (head == nullptr)
            continue;
        if (cache.heads[sizeClass] != nullptr)
        {
            FreeBlock* tail = head;
            while (tail->next != nullptr)
                tail = tail->next;
            tail->next = cache.heads[sizeClass];
        }
        cache.heads[sizeClass] = head;
        cache.counts[sizeClass] += parked.counts[sizeClass];
    }
}

// Hands the thread's cached blocks back when it ends.
struct CacheRelease
{
    ~CacheRelease()
    {
        ThreadCache& cache = tCache;
        cache.flushed = true;
        if (Park(cache))
            return;
        for (unsigned sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
        {
            FreeBlock* head = cache.heads[sizeClass];
            if (head == nullptr)
                continue;
            FreeBlock* tail = head;
            while (tail->next != nullptr)
                tail = tail->next;
            Central& central = gCentral[sizeClass];
            std::lock_guard<std::mutex> lock(central.mutex);
            tail->next = central.head;
            central.head = head;
            cache.heads[sizeClass] = nullptr;
            cache.counts[sizeClass] = 0;
        }
    }
};

void RegisterRelease()
{
    thread_local CacheRelease release;
    (void)release;
}

} // namespace

uint32_t NewTag()
{
    return gNextTag.fetch_add(1, std::memory_order_relaxed) + 1;
}

void* AllocateSlow(size_t size, unsigned sizeClass, uint32_t tag)
{
    ThreadCache& cache = tCache;
    if (!cache.adopted && !cache.flushed)
    {
        cache.adopted = true;
        Adopt(cache);
        RegisterRelease();
        if (cache.heads[sizeClass] != nullptr)
            return Allocate(size, tag);
    }
    Central& central = gCentral[sizeClass];
    FreeBlock* block;
    {
        std::lock_guard<std::mutex> lock(central.mutex);
        if (central.head == nullptr)
            central.head = CarveSpan(sizeClass);
        block = central.head;
        if (block == nullptr)
            return nullptr;
        central.head = block->next;
        if (!cache.flushed)
        {
            // Up to a span's worth for the thread's cache comes along: threads
            // that share few pages and lines of blocks scale with their number.
            const uint32_t take = static_cast<uint32_t>(kSpanBytes / (kHeaderBytes + ClassCapacity(sizeClass)));
            FreeBlock* batch = central.head;
            FreeBlock* last = nullptr;
            uint32_t count = 0;
            for (FreeBlock* next = batch; next != nullptr && count < take; next = next->next)
            {
                last = next;
                ++count;
            }
            if (last != nullptr)
            {
                central.head = last->next;
                last->next = cache.heads[sizeClass];
                cache.heads[sizeClass] = batch;
                cache.counts[sizeClass] += count;
            }
        }
    }
    if (!cache.flushed)
        RegisterRelease();
    void* p = block;
    BlockHeaderWord::Word(p) = static_cast<uint32_t>(size << 1);
    __atomic_store_n(&TagWord(p), tag, __ATOMIC_RELAXED);
    return p;
}

void FreeSlow(void* p, unsigned sizeClass)
{
    ThreadCache& cache = tCache;
    Central& central = gCentral[sizeClass];
    FreeBlock* block = static_cast<FreeBlock*>(p);
    if (cache.flushed)
    {
        std::lock_guard<std::mutex> lock(central.mutex);
        block->next = central.head;
        central.head = block;
        return;
    }
    // The cache is full: half of it goes back, the block stays.
    FreeBlock* batch = cache.heads[sizeClass];
    FreeBlock* last = batch;
    for (uint32_t i = 1; i < kBatch; ++i)
        last = last->next;
    cache.heads[sizeClass] = last->next;
    cache.counts[sizeClass] -= kBatch;
    block->next = cache.heads[sizeClass];
    cache.heads[sizeClass] = block;
    ++cache.counts[sizeClass];
    std::lock_guard<std::mutex> lock(central.mutex);
    last->next = central.head;
    central.head = batch;
}

uint32_t TagOfAnyAddress(const void* p)
{
    if (!InRange(p))
        return 0;
    uintptr_t offset = reinterpret_cast<uintptr_t>(p) - gBase.load(std::memory_order_relaxed);
    unsigned sizeClass = __atomic_load_n(&gSpanClass[offset >> kSpanShift], __ATOMIC_ACQUIRE);
    if (sizeClass == 0)
        return 0;
    size_t slot = kHeaderBytes + ClassCapacity(sizeClass - 1);
    size_t within = offset & (kSpanBytes - 1);
    if (within < kHeaderBytes || (within - kHeaderBytes) % slot != 0 || within - kHeaderBytes + slot > kSpanBytes)
        return 0;
    return TagAt(p);
}

} // namespace SmallBlockHeap
} // namespace Orvex
