#pragma once

// The C library heap with a small header per block and an ownership table:
// serves "ALLOC_DEFAULT", "ALLOC_GAMEOBJECT", "ALLOC_GFX" and
// "ALLOC_PROFILER". Lock-free: the counters and the ownership bits change
// atomically, so threads never wait on each other here.

#include "engine/base/BaseAllocator.h"
#include "engine/base/internal/LowLevelAllocator.h"
#include "engine/base/internal/OwnershipTable.h"

namespace Orvex
{
template <class LLAlloc>
class OrvexDefaultAllocator : public BaseAllocator
{
public:
    explicit OrvexDefaultAllocator(const char* name) : BaseAllocator(name) {}

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override;
    bool DeallocateIfOwned(void* p) override;
    bool Owns(const void* p) const override { return p != nullptr && m_Table.Test(p); }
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
    void ReleaseBlock(void* p);

    OwnershipTable<4> m_Table;
};

// The system heap directly, for the global operator new ("IOS new_delete"):
// no header, no counters. An ownership table tells its blocks from others'.
class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) {}

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override;
    bool DeallocateIfOwned(void* p) override;
    bool Owns(const void* p) const override { return p != nullptr && m_Table.Test(p); }
    // The usable size of the heap block: what a move to another allocator copies.
    size_t BlockSize(const void* p) const override { return SystemBlockSize(p); }
    virtual size_t SystemBlockSize(const void* p) const;

private:
    OwnershipTable<3> m_Table;
};

extern template class OrvexDefaultAllocator<LowLevelAllocator>;

} // namespace Orvex
