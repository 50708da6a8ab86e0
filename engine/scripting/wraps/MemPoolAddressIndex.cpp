// The runtime asks whether an address lies in one of its memory pools (a
// domain's, an image's) by walking the pool's chunks, and a pool grows by one
// chunk of at most 8 KB at a time: once the scripts' methods are compiled
// ahead, the game's domain holds thousands. It asks on every first call
// through a virtual method's slot (whether it may patch the slot), so a
// screen shown for the first time paid about a millisecond in walks. The link
// routes the question here (--wrap): each pool's chunks are kept as sorted
// address ranges, brought up to date from the chunks added since the last
// question (the runtime links each new chunk right behind the pool's head),
// and searched. Callers hold the pool owner's lock, as for the runtime's walk.
// Should the pool read otherwise than this runtime build lays it out (checked
// once on a pool of its own), the runtime's own walk answers.
#include "engine/scripting/wraps/MemPoolAddressIndex.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

extern "C"
{
    int __real_mono_mempool_contains_addr(void* pool, void* address);
    void __real_mono_mempool_destroy(void* pool);
    int __wrap_mono_mempool_contains_addr(void* pool, void* address);
    void __wrap_mono_mempool_destroy(void* pool);
    void* mono_mempool_new();
    void* mono_mempool_alloc(void* pool, unsigned int size);
}

namespace Orvex
{
namespace
{

// The head of each chunk as the runtime lays it out: the next (older) chunk,
// then the chunk's size in bytes, the head included.
struct PoolChunk
{
    const PoolChunk* next;
    std::uint32_t size;
};

using Range = std::pair<std::uintptr_t, std::uintptr_t>; // [first, end)

Range RangeOf(const PoolChunk* chunk)
{
    const auto first = reinterpret_cast<std::uintptr_t>(chunk);
    return {first, first + chunk->size};
}

bool InRange(const Range& range, std::uintptr_t address)
{
    return address >= range.first && address < range.second;
}

void Update(const PoolChunk* head, MemPoolAddressIndex::Chunks& index)
{
    const PoolChunk* newest = head->next;
    if (newest == index.newest)
        return;
    std::vector<Range> added;
    const PoolChunk* chunk = newest;
    for (; chunk != nullptr && chunk != index.newest; chunk = chunk->next)
        added.push_back(RangeOf(chunk));
    if (chunk == nullptr)
        index.ranges.clear(); // walked the whole list: it is all in `added`
    std::sort(added.begin(), added.end());
    const auto middle = static_cast<std::ptrdiff_t>(index.ranges.size());
    index.ranges.insert(index.ranges.end(), added.begin(), added.end());
    std::inplace_merge(index.ranges.begin(), index.ranges.begin() + middle, index.ranges.end());
    index.newest = newest;
}

bool ChunksContain(const PoolChunk* head, const MemPoolAddressIndex::Chunks& index, std::uintptr_t address)
{
    if (InRange(RangeOf(head), address))
        return true;
    auto after = std::upper_bound(index.ranges.begin(), index.ranges.end(), Range{address, UINTPTR_MAX});
    return after != index.ranges.begin() && InRange(*(after - 1), address);
}

// A pool of its own, with chunks of both kinds (grown and single large
// blocks), answered by the index and by the runtime's walk alike.
bool LayoutReadsAsExpected()
{
    void* pool = mono_mempool_new();
    if (pool == nullptr)
        return false;
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i)
        blocks.push_back(mono_mempool_alloc(pool, i % 10 == 9 ? 20000u : 3000u));
    MemPoolAddressIndex index;
    int local = 0;
    std::vector<void*> outside = {&local, &index};
    bool same = true;
    for (void* block : blocks)
        same = same && index.Contains(pool, block) && __real_mono_mempool_contains_addr(pool, block) != 0;
    for (void* address : outside)
        same = same && !index.Contains(pool, address) && __real_mono_mempool_contains_addr(pool, address) == 0;
    __real_mono_mempool_destroy(pool);
    return same;
}

std::mutex g_Mutex;
MemPoolAddressIndex g_Index;

// The pools asked about (a domain's, a few images'), readable without the
// lock: the runtime destroys a pool for each method it compiles, on every
// thread that compiles, and those were never asked about. Changed only under
// the lock.
constexpr int kListedPools = 64;
std::atomic<const void*> g_Asked[kListedPools];
std::atomic<bool> g_AskedOverflow{false};

void NoteAsked(const void* pool)
{
    for (std::atomic<const void*>& slot : g_Asked)
    {
        const void* seen = slot.load(std::memory_order_relaxed);
        if (seen == pool)
            return;
        if (seen == nullptr)
        {
            slot.store(pool);
            return;
        }
    }
    g_AskedOverflow.store(true);
}

void ForgetAsked(const void* pool)
{
    for (std::atomic<const void*>& slot : g_Asked)
        if (slot.load(std::memory_order_relaxed) == pool)
            slot.store(nullptr);
}

// False only for a pool never asked about.
bool WasAsked(const void* pool)
{
    if (g_AskedOverflow.load())
        return true;
    for (const std::atomic<const void*>& slot : g_Asked)
        if (slot.load() == pool)
            return true;
    return false;
}

} // namespace

bool MemPoolAddressIndex::Contains(const void* pool, const void* address)
{
    const auto* head = static_cast<const PoolChunk*>(pool);
    Chunks& chunks = m_Pools[pool];
    Update(head, chunks);
    return ChunksContain(head, chunks, reinterpret_cast<std::uintptr_t>(address));
}

void MemPoolAddressIndex::Forget(const void* pool)
{
    m_Pools.erase(pool);
}

} // namespace Orvex

int __wrap_mono_mempool_contains_addr(void* pool, void* address)
{
    static const bool indexed = Orvex::LayoutReadsAsExpected();
    if (!indexed || pool == nullptr)
        return __real_mono_mempool_contains_addr(pool, address);
    std::lock_guard<std::mutex> lock(Orvex::g_Mutex);
    Orvex::NoteAsked(pool);
    return Orvex::g_Index.Contains(pool, address) ? 1 : 0;
}

// A pool's chunks go back to the heap with it: its ranges must not answer for
// a pool made later at the same address.
void __wrap_mono_mempool_destroy(void* pool)
{
    if (Orvex::WasAsked(pool))
    {
        std::lock_guard<std::mutex> lock(Orvex::g_Mutex);
        Orvex::g_Index.Forget(pool);
        Orvex::ForgetAsked(pool);
    }
    __real_mono_mempool_destroy(pool);
}
