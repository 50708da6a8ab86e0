#pragma once

// Pools of TLSF memory plus a list of large blocks. The memory manager's
// fallback allocator ("ALLOC_FALLBACK") is one: it serves every request made
// before the label routing is active and after it is torn down. A free or an
// ownership question finds its pool by binary search over the pools in
// address order, so programs that never activate the labels (tests, tools)
// pay no more per free as their heap grows.

#include "engine/base/BaseAllocator.h"
#include "engine/base/Mutex.h"
#include "engine/base/internal/LowLevelAllocator.h"

namespace Orvex
{
template <class LLAlloc>
class DynamicHeapAllocator : public BaseAllocator
{
public:
    // Requests whose padded size is below `threshold` use the first pool
    // list, all others the second. With locking on, every operation is
    // serialised; off, only the main thread may allocate and free.
    DynamicHeapAllocator(size_t poolSize, size_t threshold, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override;
    bool Owns(const void* p) const override;
    bool VerifyHeap() override { return true; }
    void CountFreeBlocksBySize(int* counts, int n) override;
    void CountUsedBlocksBySize(int* counts, int n) override;
    size_t BlockSize(const void* p) const override { return BlockHeaderWord::Size(p); }
    void* BlockHeader(void* p) override { return p; }

    int PoolCount() const;
    int LargeBlockCount() const;

private:
    struct PoolRecord
    {
        PoolRecord* prev;
        PoolRecord* next;
        void* tlsf;
        char* memory;
        size_t size;
        int liveBlocks;
    };
    struct PoolList
    {
        PoolRecord head; // circular sentinel
    };
    struct LargeBlock
    {
        LargeBlock* next;
        void* raw;
        void* user;
        size_t size;
    };

    class OptionalLock
    {
    public:
        OptionalLock(Mutex& mutex, bool take) : m_Mutex(mutex), m_Taken(take)
        {
            if (m_Taken)
                m_Mutex.Lock();
        }
        ~OptionalLock() { Release(); }
        void Release()
        {
            if (m_Taken)
                m_Mutex.Unlock();
            m_Taken = false;
        }

    private:
        Mutex& m_Mutex;
        bool m_Taken;
    };

    static void InitList(PoolList& list);
    static bool ListEmpty(const PoolList& list) { return list.head.next == &list.head; }
    void Unlink(PoolRecord* pool);
    void PushFront(PoolList& list, PoolRecord* pool);
    PoolRecord* FindPool(const void* raw) const;
    // The address index: every free searches it, so its cost stays logarithmic in the pools.
    bool IndexPool(PoolRecord* pool);
    void UnindexPool(PoolRecord* pool);
    void* PoolAllocate(PoolRecord* pool, size_t need, size_t size, size_t align);
    PoolRecord* MakePool(PoolList& list, size_t size);
    void DeallocateLocked(void* p);
    void WalkPools(void (*walker)(void*, size_t, int, void*), void* context);

    size_t m_Threshold;
    PoolList m_Lists[2];
    mutable Mutex m_Mutex;
    bool m_UseLocking;
    size_t m_PoolSize;
    LargeBlock* m_LargeBlocks;
    // Both lists' pools ordered by start address; they never overlap.
    PoolRecord** m_ByAddress = nullptr;
    int m_IndexedPools = 0;
    int m_IndexCapacity = 0;
};

extern template class DynamicHeapAllocator<LowLevelAllocator>;

} // namespace Orvex
