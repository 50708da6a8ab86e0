/*
 * Implements the slower paths of two allocators that share one scheme: an address inside the
 * small-block heap's range is handled there, and any other is tracked by a bit in the ownership
 * table. OrvexDefaultAllocator writes a header before each block and keeps counters;
 * IphoneNewLabelAllocator does neither for its large blocks and asks the C library for their size.
 * In both, the table bit is set after memory is obtained and cleared before it is given back.
 */
#include "engine/base/internal/DefaultAllocator.h"

#include <malloc.h>

#include <cstring>

namespace Orvex
{
template <class LLAlloc>
void* OrvexDefaultAllocator<LLAlloc>::AllocateLarge(size_t size, size_t align)
{
    if (size > BlockHeaderWord::kMaxSize)
        return nullptr;
    // Room for the 4-byte header and up to align - 1 bytes of padding, hence align + 3.
    void* raw = LLAlloc::Obtain(size + align + 3);
    if (raw == nullptr)
        return nullptr;
    void* p = BlockHeaderWord::Write(raw, size, align);
    // Without its bit the block could not be recognised as owned, so a failed Set undoes the
    // allocation.
    if (!m_Table.Set(p))
    {
        LLAlloc::Release(raw);
        return nullptr;
    }
    CountIn(size, 0);
    return p;
}

template <class LLAlloc>
void OrvexDefaultAllocator<LLAlloc>::ReleaseBlock(void* p)
{
    // Read before the release, because the header lies inside the block being freed.
    size_t size = BlockHeaderWord::Size(p);
    CountOut(size, 0);
    LLAlloc::Release(BlockHeaderWord::RawBlock(p));
}

template <class LLAlloc>
void OrvexDefaultAllocator<LLAlloc>::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    if (SmallBlockHeap::InRange(p))
    {
        DeallocateSmall(p);
        return;
    }
    // The bit goes before the memory: once freed, the address may come back
    // to another thread's allocation at once.
    m_Table.Clear(p);
    ReleaseBlock(p);
}

template <class LLAlloc>
bool OrvexDefaultAllocator<LLAlloc>::DeallocateIfOwned(void* p)
{
    if (p == nullptr)
        return false;
    if (SmallBlockHeap::InRange(p))
    {
        if (SmallBlockHeap::TagAt(p) != m_HeapTag)
            return false;
        DeallocateSmall(p);
        return true;
    }
    // Tests and clears in one call: a block that is not ours is left untouched, and ours loses its
    // bit before the memory goes.
    if (!m_Table.TestAndClear(p))
        return false;
    ReleaseBlock(p);
    return true;
}

template <class LLAlloc>
void* OrvexDefaultAllocator<LLAlloc>::Reallocate(void* p, size_t size, size_t align)
{
    // On failure this returns null and p stays valid with its contents.
    if (p == nullptr)
        return Allocate(size, align);
    if (size > BlockHeaderWord::kMaxSize)
        return nullptr;
    size_t oldSize = BlockHeaderWord::Size(p);
    if (SmallBlockHeap::InRange(p))
    {
        if (align <= 16 && SmallBlockHeap::Resize(p, size))
        {
            CountOut(oldSize, 0);
            CountIn(size, 0);
            return p;
        }
        void* q = Allocate(size, align);
        if (q == nullptr)
            return nullptr;
        memcpy(q, p, oldSize < size ? oldSize : size);
        DeallocateSmall(p);
        return q;
    }
    size_t oldPadding = BlockHeaderWord::Padding(p);
    // Cleared before the resize, which may free the old address for another thread to receive; set
    // again below if the resize fails.
    m_Table.Clear(p);
    char* raw = static_cast<char*>(LLAlloc::Resize(BlockHeaderWord::RawBlock(p), size + align + 3));
    if (raw == nullptr)
    {
        m_Table.Set(p);
        return nullptr;
    }
    CountOut(oldSize, 0);
    size_t newPadding = BlockHeaderWord::PaddingFor(raw, align);
    // The resize kept bytes relative to raw, but the padding depends on raw's alignment. The data
    // has to move before Write, whose header could otherwise land on it.
    if (newPadding != oldPadding)
        memmove(raw + newPadding + 4, raw + oldPadding + 4, oldSize < size ? oldSize : size);
    void* q = BlockHeaderWord::Write(raw, size, align);
    m_Table.Set(q);
    CountIn(size, 0);
    return q;
}

template class OrvexDefaultAllocator<LowLevelAllocator>;

void* IphoneNewLabelAllocator::AllocateLarge(size_t size, size_t align)
{
    void* p = nullptr;
    // No header is written: the caller gets the C library's pointer itself, so free and realloc
    // can take it directly.
    if (align <= 16)
        p = malloc(size);
    else if (posix_memalign(&p, align, size) != 0)
        p = nullptr;
    if (p != nullptr && !m_Table.Set(p))
    {
        free(p);
        return nullptr;
    }
    return p;
}

void* IphoneNewLabelAllocator::Reallocate(void* p, size_t size, size_t align)
{
    if (p == nullptr)
        return Allocate(size, align);
    if (SmallBlockHeap::InRange(p))
    {
        if (align <= 16 && size <= SmallBlockHeap::Capacity(p))
            return p;
        void* q = Allocate(size, align);
        if (q == nullptr)
            return nullptr;
        // The requested size is not recorded, so the block's whole capacity bounds the copy: with
        // capacity 48 and a new size of 100, 48 bytes are copied.
        size_t old = SmallBlockHeap::Capacity(p);
        memcpy(q, p, old < size ? old : size);
        DeallocateSmall(p);
        return q;
    }
    // realloc promises only malloc's ordinary alignment, so a stricter one needs a new block and a
    // copy.
    if (align > 16)
    {
        void* q = Allocate(size, align);
        if (q == nullptr)
            return nullptr;
        size_t old = malloc_usable_size(p);
        memcpy(q, p, old < size ? old : size);
        Deallocate(p);
        return q;
    }
    m_Table.Clear(p);
    // realloc with size 0 may free p and return null, which would be taken for a failure below, so
    // at least 1 byte is requested.
    void* q = realloc(p, size != 0 ? size : 1);
    if (q == nullptr)
    {
        m_Table.Set(p);
        return nullptr;
    }
    m_Table.Set(q);
    return q;
}

void IphoneNewLabelAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    if (SmallBlockHeap::InRange(p))
    {
        DeallocateSmall(p);
        return;
    }
    m_Table.Clear(p);
    free(p);
}

bool IphoneNewLabelAllocator::DeallocateIfOwned(void* p)
{
    if (p == nullptr)
        return false;
    if (SmallBlockHeap::InRange(p))
    {
        if (SmallBlockHeap::TagAt(p) != m_HeapTag)
            return false;
        DeallocateSmall(p);
        return true;
    }
    if (!m_Table.TestAndClear(p))
        return false;
    free(p);
    return true;
}

size_t IphoneNewLabelAllocator::SystemBlockSize(const void* p) const
{
    if (!Owns(p))
        return 0;
    if (SmallBlockHeap::InRange(p))
        return SmallBlockHeap::Capacity(p);
    return malloc_usable_size(const_cast<void*>(p));
}

} // namespace Orvex
