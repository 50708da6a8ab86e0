#pragma once

// Serves "ALLOC_DEFAULT", "ALLOC_GAMEOBJECT", "ALLOC_GFX" and
// "ALLOC_PROFILER". Blocks up to 1024 bytes come from the small-block heap,
// tagged with the allocator in their headers; larger or more aligned ones
// from the C library heap with a small header each, recognised by an
// ownership table. The counters are kept per thread, summed when asked.

#include "engine/base/BaseAllocator.h"
#include "engine/base/internal/LowLevelAllocator.h"
#include "engine/base/internal/OwnershipTable.h"
#include "engine/base/internal/SmallBlockHeap.h"

namespace Orvex
{
template <class LLAlloc>
class OrvexDefaultAllocator : public BaseAllocator
{
public:
    explicit OrvexDefaultAllocator(const char* name) : BaseAllocator(name) { m_HeapTag = SmallBlockHeap::NewTag(); }

    void* Allocate(size_t size, size_t align) override { return AllocateInline(size, align); }
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override;
    bool DeallocateIfOwned(void* p) override;
    bool Owns(const void* p) const override
    {
        if (p == nullptr)
            return false;
        if (SmallBlockHeap::InRange(p))
            return SmallBlockHeap::TagOfAnyAddress(p) == m_HeapTag;
        return m_Table.Test(p);
    }

    // The memory manager's direct path for its default label.
    void* AllocateInline(size_t size, size_t align)
    {
        if (align <= 16)
        {
            if (void* p = SmallBlockHeap::Allocate(size, m_HeapTag))
            {
                CountIn(size, 0);
                return p;
            }
        }
        return AllocateLarge(size, align);
    }
    // Frees a block of the small-block heap that carries this allocator's tag.
    void DeallocateSmall(void* p)
    {
        CountOut(BlockHeaderWord::Size(p), 0);
        SmallBlockHeap::Free(p);
    }
    // AllocateInline's common case, taking no call: a block from the thread's
    // cache, counted on the thread's ready counters; null, with nothing changed, otherwise.
    __attribute__((always_inline)) void* TryAllocateSmall(size_t size)
    {
        Counts* counts = ReadyThreadCounts();
        if (counts == nullptr)
            return nullptr;
        void* p = SmallBlockHeap::TryAllocate(size, m_HeapTag);
        if (p == nullptr)
            return nullptr;
        ptrdiff_t used = Bump(counts->used, static_cast<ptrdiff_t>(size));
        Bump(counts->live, 1);
        if (__builtin_expect(used > counts->highWater.load(std::memory_order_relaxed), 0))
            return RaiseHighWaterAndReturn(p, *counts, used);
        return p;
    }
    // DeallocateSmall's common case, likewise; false, with nothing changed, otherwise.
    __attribute__((always_inline)) bool TryDeallocateSmall(void* p)
    {
        Counts* counts = ReadyThreadCounts();
        if (counts == nullptr)
            return false;
        ptrdiff_t size = static_cast<ptrdiff_t>(BlockHeaderWord::Size(p));
        if (!SmallBlockHeap::TryFree(p))
            return false;
        Bump(counts->used, -size);
        Bump(counts->live, -1);
        return true;
    }
    size_t BlockSize(const void* p) const override { return BlockHeaderWord::Size(p); }
    void* BlockHeader(void* p) override { return p; }

    // Bytes of bookkeeping per block counted in the overhead.
    static constexpr size_t kBlockOverhead = 19;
    // Memory of the ownership table's nodes (also in the overhead).
    size_t TableBytes() const { return m_Table.NodeBytes(); }

    // Each block costs its size plus a fixed overhead, so only the used
    // bytes and the block count are kept; the rest follows from them.
    size_t OverheadBytes() const override { return kBlockOverhead * LiveBlocks() + m_Table.NodeBytes(); }
    size_t ReservedBytes() const override { return UsedBytes() + kBlockOverhead * LiveBlocks(); }

private:
    size_t LiveBlocks() const { return static_cast<size_t>(LiveBlockCount()); }
    void* AllocateLarge(size_t size, size_t align);
    void ReleaseBlock(void* p);

    OwnershipTable<4> m_Table;
};

// For the global operator new ("IOS new_delete"): no counters. Small blocks
// come from the small-block heap under this allocator's tag, the others
// straight from the C library heap, told from others' by an ownership table.
class IphoneNewLabelAllocator final : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) { m_HeapTag = SmallBlockHeap::NewTag(); }

    void* Allocate(size_t size, size_t align) override { return AllocateInline(size, align); }
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override;
    bool DeallocateIfOwned(void* p) override;
    bool Owns(const void* p) const override
    {
        if (p == nullptr)
            return false;
        if (SmallBlockHeap::InRange(p))
            return SmallBlockHeap::TagOfAnyAddress(p) == m_HeapTag;
        return m_Table.Test(p);
    }

    void* AllocateInline(size_t size, size_t align)
    {
        if (align <= 16)
        {
            if (void* p = SmallBlockHeap::Allocate(size, m_HeapTag))
                return p;
        }
        return AllocateLarge(size, align);
    }
    void DeallocateSmall(void* p) { SmallBlockHeap::Free(p); }
    // The usable size of the heap block: what a move to another allocator copies.
    size_t BlockSize(const void* p) const override { return SystemBlockSize(p); }
    virtual size_t SystemBlockSize(const void* p) const;

private:
    void* AllocateLarge(size_t size, size_t align);

    OwnershipTable<3> m_Table;
};

extern template class OrvexDefaultAllocator<LowLevelAllocator>;

} // namespace Orvex
