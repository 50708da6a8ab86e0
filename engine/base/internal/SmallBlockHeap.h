#pragma once

// The process's heap of small blocks (up to 1024 bytes, 16-byte aligned)
// under the default and new/delete allocators. Its memory is one reserved
// address range, so "is this a small block?" is a range check. Each block
// has a 16-byte header: its size class, the tag of the allocator that holds
// it (0 while free) and the shared block header word.
//
// The range is cut into spans of one size class, each owned by one heap; a
// thread takes a heap of its own when it first needs a block and keeps free
// blocks of its heap's spans in its cache, so threads never share a span
// and the common allocation and free take no lock and no atomic
// read-modify-write. A block freed on another thread goes to its heap's
// inbox, which the owner empties into its cache when the cache runs dry.
// An ending thread parks its heap (cache, inbox and spans) for the next new
// thread to take over. Threads beyond the heaps, and ending ones, use
// spans of the shared lists under a lock.
//
// AddressSanitizer builds leave it off: their blocks come from the C library,
// where the sanitizer checks every access.

#include "engine/base/BaseAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Orvex
{
namespace SmallBlockHeap
{

#if defined(__SANITIZE_ADDRESS__)
#define ORVEX_SMALL_BLOCK_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEX_SMALL_BLOCK_HEAP 0
#endif
#endif
#ifndef ORVEX_SMALL_BLOCK_HEAP
#define ORVEX_SMALL_BLOCK_HEAP 1
#endif

constexpr bool kEnabled = ORVEX_SMALL_BLOCK_HEAP != 0;
constexpr size_t kHeaderBytes = 16;
constexpr size_t kMaxSize = 1024;
// 16-byte steps up to 256, then 64-byte steps.
constexpr unsigned kClassCount = 28;

inline unsigned ClassOf(size_t size)
{
    if (size <= 256)
        return size == 0 ? 0 : static_cast<unsigned>((size - 1) >> 4);
    return 16 + static_cast<unsigned>((size - 257) >> 6);
}

inline size_t ClassCapacity(unsigned sizeClass)
{
    return sizeClass < 16 ? 16 * (sizeClass + 1) : 320 + 64 * (sizeClass - 16);
}

struct FreeBlock
{
    FreeBlock* next;
};

constexpr unsigned kSpanShift = 16;
constexpr size_t kSpanBytes = size_t(1) << kSpanShift;
// Heaps threads can hold at once; the owner numbers of spans are 1 to kHeaps.
constexpr unsigned kHeaps = 256;
// The owner of the spans of the shared, locked lists.
constexpr uint16_t kSharedOwner = 0xffff;

// A thread's free blocks by class, all from its heap's spans, and where the
// heap's newest span of each class has room left. Plain data, so it needs
// no construction and stays usable while the thread's other thread-locals
// are destroyed.
struct ThreadCache
{
    FreeBlock* heads[kClassCount];
    uintptr_t carveNext[kClassCount];
    uintptr_t carveEnd[kClassCount];
    uint16_t heap; // the owner number of its heap's spans; 0: none (yet)
    bool flushed;  // the thread is ending: no more caching
    bool looked;   // the thread has looked for a heap
};
// Initial-exec, as the allocators' counters (see BaseAllocator.h).
extern thread_local constinit ThreadCache tCache __attribute__((tls_model("initial-exec")));

// The reserved range and its span tables, set once when the first small
// block is made (all null before); read on every free, so kept off the
// cache lines that threads write. The size is published last: while it
// reads 0 no address is in the range, whatever the rest reads.
struct alignas(64) Range
{
    std::atomic<uintptr_t> bytes;
    std::atomic<uintptr_t> base;
    uint8_t* spanClass; // size class + 1 of each span handed out; 0: none
    uint16_t* spanOwner;
};
extern Range gRange;

inline bool InRange(const void* p)
{
    uintptr_t bytes = gRange.bytes.load(std::memory_order_acquire);
    return reinterpret_cast<uintptr_t>(p) - gRange.base.load(std::memory_order_relaxed) < bytes;
}

// The owner number of the span holding p, a block of the range.
inline uint16_t OwnerOf(const void* p)
{
    uintptr_t span = (reinterpret_cast<uintptr_t>(p) - gRange.base.load(std::memory_order_relaxed)) >> kSpanShift;
    return __atomic_load_n(&gRange.spanOwner[span], __ATOMIC_RELAXED);
}

inline uint32_t& ClassWord(const void* p)
{
    return *reinterpret_cast<uint32_t*>(static_cast<char*>(const_cast<void*>(p)) - 16);
}

inline uint32_t& TagWord(const void* p)
{
    return *reinterpret_cast<uint32_t*>(static_cast<char*>(const_cast<void*>(p)) - 8);
}

// The tag of the allocator holding the block that starts at p (0: free).
// p must be the start of a block of the range; other threads may ask.
inline uint32_t TagAt(const void* p)
{
    return __atomic_load_n(&TagWord(p), __ATOMIC_RELAXED);
}

// Like TagAt for any address in the range: 0 unless p starts a block.
uint32_t TagOfAnyAddress(const void* p);

// A fresh tag for an allocator that takes blocks from this heap.
uint32_t NewTag();

void* AllocateSlow(size_t size, unsigned sizeClass, uint32_t tag);
void FreeSlow(void* p, unsigned sizeClass);

// A cached block of at least size bytes held under tag; null, with nothing
// changed, when the thread's cache has none of its class (or it is too large).
inline void* TryAllocate(size_t size, uint32_t tag)
{
    if (!kEnabled || size > kMaxSize)
        return nullptr;
    unsigned sizeClass = ClassOf(size);
    ThreadCache& cache = tCache;
    FreeBlock* block = cache.heads[sizeClass];
    if (block == nullptr)
        return nullptr;
    cache.heads[sizeClass] = block->next;
    void* p = block;
    BlockHeaderWord::Word(p) = static_cast<uint32_t>(size << 1);
    __atomic_store_n(&TagWord(p), tag, __ATOMIC_RELAXED);
    return p;
}

// A block of at least size bytes held under tag; null when the size is too
// large or the range is used up (the caller then goes elsewhere).
inline void* Allocate(size_t size, uint32_t tag)
{
    if (void* p = TryAllocate(size, tag))
        return p;
    if (!kEnabled || size > kMaxSize)
        return nullptr;
    return AllocateSlow(size, ClassOf(size), tag);
}

// Frees a live block of the range into the thread's cache; false, with
// nothing changed, when it belongs to another heap than the thread's (or
// the thread is ending, when it holds none).
inline bool TryFree(void* p)
{
    ThreadCache& cache = tCache;
    if (OwnerOf(p) != cache.heap)
        return false;
    unsigned sizeClass = ClassWord(p);
    __atomic_store_n(&TagWord(p), 0u, __ATOMIC_RELAXED);
    FreeBlock* block = static_cast<FreeBlock*>(p);
    block->next = cache.heads[sizeClass];
    cache.heads[sizeClass] = block;
    return true;
}

// Frees a live block of the range.
inline void Free(void* p)
{
    if (TryFree(p))
        return;
    __atomic_store_n(&TagWord(p), 0u, __ATOMIC_RELAXED);
    FreeSlow(p, ClassWord(p));
}

// Bytes the block can hold.
inline size_t Capacity(const void* p)
{
    return ClassCapacity(ClassWord(p));
}

// Changes a live block's recorded size; false when it does not fit.
inline bool Resize(void* p, size_t size)
{
    if (size > Capacity(p))
        return false;
    BlockHeaderWord::Word(p) = static_cast<uint32_t>(size << 1);
    return true;
}

} // namespace SmallBlockHeap
} // namespace Orvex
