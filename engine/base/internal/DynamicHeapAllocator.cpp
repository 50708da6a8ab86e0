/*
 * Carves blocks out of TLSF pools kept in two lists, chosen by padded request size, and falls back
 * to a separately tracked large block when no pool serves. Allocate tries the front pool, then the
 * others, then a new pool. A free recovers the raw address from the block's header and looks it up
 * in the address index; if no pool holds it, the large-block list is searched. Pools that become
 * empty are released at once, so the lists, the index and each pool's live count have to change
 * together.
 */
#include "engine/base/internal/DynamicHeapAllocator.h"

#include "engine/base/Log.h"
#include "engine/base/Thread.h"
#include "engine/base/internal/Tlsf.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{

const size_t kHeaderOverheadCount = 19;

// Rounds a request up to the TLSF list granularity so that any block on the
// list it maps to is large enough.
size_t RoundToListGranularity(size_t need)
{
    // Below 64 the step would be 1 at most, so small requests pass unchanged. Above that each
    // power of two is cut into 32 steps: for 1000, k is 9 and the step 16, giving 1008.
    if (need < 33)
        return need;
    int k = 63 - __builtin_clzll(need);
    size_t step = size_t(1) << (k - 5);
    return (need + step - 1) & ~(step - 1);
}

int SizeClass(size_t size, int n)
{
    // Bucket k holds sizes from 2^k up to 2^(k+1) - 1, and the last bucket takes everything
    // larger: size 100 falls in bucket 6, or in bucket 3 when n is 4. Size 0 counts in bucket 0.
    int k = size == 0 ? 0 : 63 - __builtin_clzll(size);
    return k < n - 1 ? k : n - 1;
}

} // namespace

template <class LLAlloc>
DynamicHeapAllocator<LLAlloc>::DynamicHeapAllocator(size_t poolSize, size_t threshold, bool useLocking,
                                                    const char* name)
    : BaseAllocator(name), m_Threshold(threshold), m_UseLocking(useLocking), m_PoolSize(poolSize),
      m_LargeBlocks(nullptr)
{
    InitList(m_Lists[0]);
    InitList(m_Lists[1]);
}

template <class LLAlloc>
DynamicHeapAllocator<LLAlloc>::~DynamicHeapAllocator()
{
    LLAlloc::Release(m_ByAddress);
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::InitList(PoolList& list)
{
    // An empty list is a sentinel pointing at itself, so linking and unlinking need no null
    // checks.
    list.head.prev = &list.head;
    list.head.next = &list.head;
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::Unlink(PoolRecord* pool)
{
    // Taken even when m_UseLocking is false, because Owns on other threads and the counting
    // functions hold m_Mutex while they read. With locking on the caller already holds it, so this
    // relies on Mutex letting its owner lock it again.
    Mutex::AutoLock lock(m_Mutex);
    pool->prev->next = pool->next;
    pool->next->prev = pool->prev;
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::PushFront(PoolList& list, PoolRecord* pool)
{
    Mutex::AutoLock lock(m_Mutex);
    pool->next = list.head.next;
    pool->prev = &list.head;
    list.head.next->prev = pool;
    list.head.next = pool;
}

template <class LLAlloc>
typename DynamicHeapAllocator<LLAlloc>::PoolRecord* DynamicHeapAllocator<LLAlloc>::FindPool(const void* raw) const
{
    const char* address = static_cast<const char*>(raw);
    // The last pool starting at or below the address is the only one that can hold it.
    PoolRecord** end = m_ByAddress + m_IndexedPools;
    // upper_bound gives the first pool starting above the address, so the candidate is the one
    // before it. With pools of 0x4000 bytes at 0x1000 and 0x9000, address 0x6000 picks the first,
    // which ends at 0x5000, and the result is null.
    PoolRecord** after = std::upper_bound(m_ByAddress, end, address,
                                          [](const char* a, const PoolRecord* pool) { return a < pool->memory; });
    if (after == m_ByAddress)
        return nullptr;
    PoolRecord* pool = *(after - 1);
    return address < pool->memory + pool->size ? pool : nullptr;
}

// Inserts the pool at its place in address order, which FindPool's binary search depends on. If
// the array cannot grow it returns false with the old index intact, and MakePool then gives up the
// new pool.
template <class LLAlloc>
bool DynamicHeapAllocator<LLAlloc>::IndexPool(PoolRecord* pool)
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_IndexedPools == m_IndexCapacity)
    {
        // Capacity runs 16, 32, 64 and so on, so copying the array stays rare.
        const int capacity = m_IndexCapacity == 0 ? 16 : m_IndexCapacity * 2;
        auto* grown = static_cast<PoolRecord**>(LLAlloc::Obtain(sizeof(PoolRecord*) * capacity));
        if (grown == nullptr)
            return false;
        if (m_IndexedPools > 0)
            memcpy(grown, m_ByAddress, sizeof(PoolRecord*) * m_IndexedPools);
        LLAlloc::Release(m_ByAddress);
        m_ByAddress = grown;
        m_IndexCapacity = capacity;
    }
    PoolRecord** end = m_ByAddress + m_IndexedPools;
    PoolRecord** place = std::upper_bound(m_ByAddress, end, pool,
                                          [](const PoolRecord* a, const PoolRecord* b) { return a->memory < b->memory; });
    memmove(place + 1, place, sizeof(PoolRecord*) * (end - place));
    *place = pool;
    ++m_IndexedPools;
    return true;
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::UnindexPool(PoolRecord* pool)
{
    Mutex::AutoLock lock(m_Mutex);
    PoolRecord** end = m_ByAddress + m_IndexedPools;
    // A linear search by pointer, run only when a pool has become empty.
    PoolRecord** place = std::find(m_ByAddress, end, pool);
    if (place == end)
        return;
    memmove(place, place + 1, sizeof(PoolRecord*) * (end - place - 1));
    --m_IndexedPools;
}

// Takes a block from this one pool, or returns null with no counter changed if nothing fits. The
// caller must have made need at least size + align + 3, so that Write has room for header and
// padding.
template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::PoolAllocate(PoolRecord* pool, size_t need, size_t size, size_t align)
{
    void* raw = tlsf_malloc(pool->tlsf, need);
    if (raw == nullptr)
        return nullptr;
    pool->liveBlocks++;
    void* p = BlockHeaderWord::Write(raw, size, align);
    CountIn(size, kHeaderOverheadCount);
    return p;
}

// Obtains memory for a pool, halving the size each time the system refuses, but never going down
// to twice the request or less. For a pool size of 1024 KiB and a request of 200 KiB it tries 1024
// and 512, then stops because 256 is not above 400. Returns null if no size worked or any later
// step failed.
template <class LLAlloc>
typename DynamicHeapAllocator<LLAlloc>::PoolRecord* DynamicHeapAllocator<LLAlloc>::MakePool(PoolList& list, size_t size)
{
    size_t poolSize = m_PoolSize;
    void* memory = nullptr;
    while (poolSize > 2 * size)
    {
        memory = LLAlloc::Obtain(poolSize);
        if (memory != nullptr)
            break;
        poolSize /= 2;
    }
    if (memory == nullptr)
        return nullptr;
    AddReserved(static_cast<ptrdiff_t>(poolSize));
    PoolRecord* pool = static_cast<PoolRecord*>(LLAlloc::Obtain(sizeof(PoolRecord)));
    void* tlsf = pool != nullptr ? tlsf_create(memory, poolSize) : nullptr;
    if (tlsf != nullptr)
    {
        pool->tlsf = tlsf;
        pool->memory = static_cast<char*>(memory);
        pool->size = poolSize;
        pool->liveBlocks = 0;
    }
    // One exit undoes every partial result: memory, record and reserved bytes. The pool enters its
    // list only after indexing has succeeded, so a listed pool can always be found by FindPool.
    if (tlsf == nullptr || !IndexPool(pool))
    {
        LLAlloc::Release(memory);
        LLAlloc::Release(pool);
        AddReserved(-static_cast<ptrdiff_t>(poolSize));
        return nullptr;
    }
    PushFront(list, pool);
    return pool;
}

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::Allocate(size_t size, size_t align)
{
    if (size > BlockHeaderWord::kMaxSize)
        return nullptr;
    OptionalLock lock(m_Mutex, m_UseLocking);

    // For size 100 and align 16 this is 119, rounded up to 120. The threshold is compared with
    // this rounded figure, not with the caller's size.
    size_t need = RoundToListGranularity(size + align + 3);
    PoolList& list = need < m_Threshold ? m_Lists[0] : m_Lists[1];

    // The front pool is where the last successful search or new pool left off, so it is tried
    // first, whatever the size.
    if (!ListEmpty(list))
    {
        if (void* p = PoolAllocate(list.head.next, need, size, align))
            return p;
    }
    // Bigger requests skip the search and never create a pool. The limit also means MakePool can
    // try at least two pool sizes before its own bound stops it.
    if (size < m_PoolSize / 4)
    {
        // Walks from the tail to the front. The pool that serves the request moves to the front,
        // so the next request finds it at once.
        for (PoolRecord* pool = list.head.prev; pool != &list.head; pool = pool->prev)
        {
            if (void* p = PoolAllocate(pool, need, size, align))
            {
                Unlink(pool);
                PushFront(list, pool);
                return p;
            }
        }
        if (PoolRecord* pool = MakePool(list, size))
        {
            if (void* p = PoolAllocate(pool, need, size, align))
                return p;
        }
    }

    // Last resort, also reached by small requests when no pool could be made: the block comes
    // straight from LLAlloc, with a separate record to find it again.
    void* raw = LLAlloc::Obtain(need);
    LargeBlock* record = raw != nullptr ? static_cast<LargeBlock*>(LLAlloc::Obtain(sizeof(LargeBlock))) : nullptr;
    if (record == nullptr)
    {
        LLAlloc::Release(raw);
        PrintConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation");
        return nullptr;
    }
    record->raw = raw;
    // The caller's size, not need, is added to the reserved bytes; the free subtracts this same
    // field, so the two cancel out.
    record->size = size;
    AddReserved(static_cast<ptrdiff_t>(size));
    {
        Mutex::AutoLock listLock(m_Mutex);
        record->next = m_LargeBlocks;
        m_LargeBlocks = record;
    }
    void* p = BlockHeaderWord::Write(raw, size, align);
    CountIn(size, kHeaderOverheadCount);
    // Owns compares with this aligned address, while a free compares with raw.
    record->user = p;
    return p;
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    OptionalLock lock(m_Mutex, m_UseLocking);
    DeallocateLocked(p);
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::DeallocateLocked(void* p)
{
    char* raw = BlockHeaderWord::RawBlock(p);
    if (PoolRecord* pool = FindPool(raw))
    {
        // The size is read from the header before tlsf_free, which may reuse those bytes.
        CountOut(BlockHeaderWord::Size(p), kHeaderOverheadCount);
        pool->liveBlocks--;
        tlsf_free(pool->tlsf, raw);
        if (pool->liveBlocks == 0)
        {
            // The pool leaves the list and the index before its memory goes back; otherwise
            // FindPool could match a later, unrelated block at the same address. The record goes
            // last, since its fields are still needed.
            Unlink(pool);
            UnindexPool(pool);
            LLAlloc::Release(pool->memory);
            AddReserved(-static_cast<ptrdiff_t>(pool->size));
            LLAlloc::Release(pool);
        }
        return;
    }

    // Walks by the address of each link, so removing the first record works like removing any
    // other.
    LargeBlock** link = &m_LargeBlocks;
    while (*link != nullptr && (*link)->raw != raw)
        link = &(*link)->next;
    if (*link == nullptr)
    {
        ReportLogEntry("Could not find reallocpointer in LargeAllocationlist", 0, "", 307, kLogModeError);
        return;
    }
    LargeBlock* record = *link;
    CountOut(BlockHeaderWord::Size(p), kHeaderOverheadCount);
    LLAlloc::Release(record->raw);
    AddReserved(-static_cast<ptrdiff_t>(record->size));
    {
        Mutex::AutoLock listLock(m_Mutex);
        *link = record->next;
    }
    LLAlloc::Release(record);
}

// Resizes inside the block's own pool when it can, and otherwise allocates, copies and frees.
// Large blocks have no pool and so take the copying path every time. On failure it returns null
// and p is still valid.
template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::Reallocate(void* p, size_t size, size_t align)
{
    if (p == nullptr)
        return Allocate(size, align);
    if (size > BlockHeaderWord::kMaxSize)
        return nullptr;
    size_t oldSize = BlockHeaderWord::Size(p);
    size_t keep = oldSize < size ? oldSize : size;
    {
        OptionalLock lock(m_Mutex, m_UseLocking);
        char* raw = BlockHeaderWord::RawBlock(p);
        size_t oldPadding = BlockHeaderWord::Padding(p);
        if (PoolRecord* pool = FindPool(raw))
        {
            // The size passed is never 0, which tlsf_realloc would treat as a free. A null result
            // leaves the old block as it was, so the copy below can still read it.
            char* resized = static_cast<char*>(tlsf_realloc(pool->tlsf, raw, size + align + 3));
            if (resized != nullptr)
            {
                CountOut(oldSize, kHeaderOverheadCount);
                // The data sits at raw + padding + 4. For align 16, a raw address ending in 0
                // needs padding 12 and one ending in 8 needs 4, so a moved block may need its
                // contents shifted before the new header is written.
                size_t newPadding = BlockHeaderWord::PaddingFor(resized, align);
                if (newPadding != oldPadding)
                    memmove(resized + newPadding + 4, resized + oldPadding + 4, keep);
                void* q = BlockHeaderWord::Write(resized, size, align);
                CountIn(size, kHeaderOverheadCount);
                return q;
            }
        }
    }
    // The lock scope has closed by now; Allocate and Deallocate each take the lock themselves.
    void* q = Allocate(size, align);
    if (q == nullptr)
        return nullptr;
    memcpy(q, p, keep);
    Deallocate(p);
    return q;
}

template <class LLAlloc>
bool DynamicHeapAllocator<LLAlloc>::Owns(const void* p) const
{
    if (p == nullptr)
        return false;
    // Without locking, the main thread reads freely because only it changes the pools; other
    // threads must still lock against its edits.
    OptionalLock lock(m_Mutex, m_UseLocking || !CurrentThreadIsMainThread());
    // Any address inside a pool counts as owned, even one in the middle of a block, whereas a
    // large block matches only at its exact user address.
    if (FindPool(p) != nullptr)
        return true;
    for (LargeBlock* block = m_LargeBlocks; block != nullptr; block = block->next)
    {
        if (block->user == p)
            return true;
    }
    return false;
}

// Passes every block of both lists' pools, free or used, to walker. Callers hold m_Mutex so that
// no pool is unlinked during the walk. Large blocks are not visited.
template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::WalkPools(void (*walker)(void*, size_t, int, void*), void* context)
{
    for (int list = 0; list < 2; ++list)
    {
        for (PoolRecord* pool = m_Lists[list].head.next; pool != &m_Lists[list].head; pool = pool->next)
            tlsf_walk_pool(pool->tlsf, walker, context);
    }
}

namespace
{

// Carried through the walk as context: the caller's array of n buckets, and which blocks to count,
// 0 for free and 1 for used.
struct BlockCounter
{
    int* counts;
    int n;
    int used;
};

void CountBlock(void*, size_t size, int used, void* context)
{
    BlockCounter* counter = static_cast<BlockCounter*>(context);
    if (used == counter->used)
        counter->counts[SizeClass(size, counter->n)]++;
}

} // namespace

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::CountFreeBlocksBySize(int* counts, int n)
{
    Mutex::AutoLock lock(m_Mutex);
    for (int i = 0; i < n; ++i)
        counts[i] = 0;
    BlockCounter counter{counts, n, 0};
    WalkPools(CountBlock, &counter);
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::CountUsedBlocksBySize(int* counts, int n)
{
    Mutex::AutoLock lock(m_Mutex);
    BlockCounter counter{counts, n, 1};
    WalkPools(CountBlock, &counter);
}

template <class LLAlloc>
int DynamicHeapAllocator<LLAlloc>::PoolCount() const
{
    Mutex::AutoLock lock(m_Mutex);
    int count = 0;
    for (int list = 0; list < 2; ++list)
    {
        for (PoolRecord* pool = m_Lists[list].head.next; pool != &m_Lists[list].head; pool = pool->next)
            ++count;
    }
    return count;
}

template <class LLAlloc>
int DynamicHeapAllocator<LLAlloc>::LargeBlockCount() const
{
    Mutex::AutoLock lock(m_Mutex);
    int count = 0;
    for (LargeBlock* block = m_LargeBlocks; block != nullptr; block = block->next)
        ++count;
    return count;
}

// The member bodies are visible only here, so this instantiation supplies the code that the
// header's extern template refers to.
template class DynamicHeapAllocator<LowLevelAllocator>;

} // namespace Orvex
