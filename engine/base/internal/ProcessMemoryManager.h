#pragma once

// The process-wide memory manager behind the labelled entry points of
// MemoryManager.h. Before the main thread's SetUpThread (and again after its
// TearDownThread) every request is served by the fallback allocator; once
// active, each label is routed to its allocator.

#include "engine/base/BaseAllocator.h"
#include "engine/base/MemoryLabels.h"
#include "engine/base/internal/DefaultAllocator.h"
#include "engine/base/internal/SmallBlockHeap.h"

#include <atomic>
#include <cstddef>
#include <string>

namespace Orvex
{
template <class T>
class TLSAllocator;
class StackAllocator;
template <class T>
class DynamicHeapAllocator;
struct LowLevelAllocator;

class ProcessMemoryManager
{
public:
    static constexpr int kMaxAllocators = 16;
    static constexpr size_t kMainThreadTempBlockSize = 131072;
    static constexpr size_t kThreadTempBlockSize = 65536;

    // Builds the manager in the fallback state. The process's one manager
    // comes from GetMemoryManager(); tests may make their own.
    ProcessMemoryManager();
    ~ProcessMemoryManager();
    ProcessMemoryManager(const ProcessMemoryManager&) = delete;
    ProcessMemoryManager& operator=(const ProcessMemoryManager&) = delete;

    void* Allocate(size_t size, size_t align, MemoryLabel label, int options, const char* file, int line);
    void Deallocate(void* p, MemoryLabel label);
    // The same, with the default and new/delete labels' small blocks served
    // here without the routing.
    void* AllocateInline(size_t size, size_t align, MemoryLabel label, int options, const char* file, int line)
    {
        if (IsActive() && align <= 16)
        {
            if (label == kMemNewDelete)
            {
                if (void* p = m_NewDeleteAllocator->AllocateInline(size, 16))
                    return p;
            }
            else if (label == kMemDefault)
            {
                if (void* p = m_DefaultAllocator->AllocateInline(size, 16))
                    return p;
            }
        }
        return Allocate(size, align, label, options, file, line);
    }
    void DeallocateInline(void* p, MemoryLabel label)
    {
        if (SmallBlockHeap::InRange(p) && IsActive())
        {
            uint32_t tag = SmallBlockHeap::TagAt(p);
            if (tag == m_NewDeleteTag)
            {
                m_NewDeleteAllocator->DeallocateSmall(p);
                return;
            }
            if (tag == m_DefaultTag)
            {
                m_DefaultAllocator->DeallocateSmall(p);
                return;
            }
        }
        Deallocate(p, label);
    }
    // The common cases of the two above taken without a call: a small block
    // of the default or new/delete label from or to the thread's cache. Null
    // (false), with nothing changed, when the full path is needed.
    __attribute__((always_inline)) void* TryAllocateSmall(size_t size, size_t align, MemoryLabel label)
    {
        if (!IsActive() || align > 16)
            return nullptr;
        if (label == kMemNewDelete)
            return SmallBlockHeap::TryAllocate(size, m_NewDeleteTag);
        if (label == kMemDefault)
            return m_DefaultAllocator->TryAllocateSmall(size);
        return nullptr;
    }
    __attribute__((always_inline)) bool TryDeallocateSmall(void* p)
    {
        if (!SmallBlockHeap::InRange(p) || !IsActive())
            return false;
        uint32_t tag = SmallBlockHeap::TagAt(p);
        if (tag == m_NewDeleteTag)
            return SmallBlockHeap::TryFree(p);
        if (tag == m_DefaultTag)
            return m_DefaultAllocator->TryDeallocateSmall(p);
        return false;
    }
    void* Reallocate(void* p, size_t size, size_t align, MemoryLabel label, int options, const char* file, int line);

    BaseAllocator* AllocatorForLabel(MemoryLabel label) const;
    BaseAllocator* OwnerOf(const void* p) const;
    void FreeByOwner(void* p);

    // `isMainThread` says whether the caller counts as the main thread (the
    // global manager compares with the recorded main thread).
    void SetUpThread(size_t blockSize, bool isMainThread);
    void TearDownThread(bool isMainThread);
    void OnFrameEnd(bool isShutdown);
    void SetThreadTempBlockSize(size_t bytes);

    void ReportOutOfMemory(size_t size, size_t align, MemoryLabel label, int line, const char* file);
    void WriteMemoryOverview(std::string& text) const;

    bool IsActive() const { return m_Active.load(std::memory_order_acquire); }
    bool AllocatorsCreated() const { return m_AllocatorsCreated; }
    int AllocatorCount() const { return m_AllocatorCount.load(std::memory_order_acquire); }
    BaseAllocator* RegisteredAllocator(int index) const { return m_Allocators[index]; }
    BaseAllocator* FallbackAllocator() const;
    TLSAllocator<StackAllocator>* ThreadLocalAllocator() const
    {
        return m_TempAllocator.load(std::memory_order_acquire);
    }
    // The calling thread's temporary stack allocator, or null.
    StackAllocator* ThreadStackAllocator() const;

    static size_t RoundAlignment(size_t align) { return ((align - 1) | 15) + 1; }

private:
    void Activate();
    void RegisterAllocator(BaseAllocator* allocator);
    template <class T, class... Args>
    T* Place(Args&&... args);

    std::atomic<int> m_AllocatorCount;
    bool m_AllocatorsCreated;
    std::atomic<bool> m_Active;
    // Null again after the main thread's teardown, which other threads may race.
    std::atomic<TLSAllocator<StackAllocator>*> m_TempAllocator;
    DynamicHeapAllocator<LowLevelAllocator>* m_FallbackAllocator;
    // Set once by Activate, before the manager is marked active.
    OrvexDefaultAllocator<LowLevelAllocator>* m_DefaultAllocator;
    IphoneNewLabelAllocator* m_NewDeleteAllocator;
    uint32_t m_DefaultTag;
    uint32_t m_NewDeleteTag;
    BaseAllocator* m_Allocators[kMaxAllocators];
    // Allocators taken out of service by the main thread's teardown: they
    // serve no new request but still free the blocks they gave out.
    BaseAllocator* m_Retired[kMaxAllocators];
    std::atomic<int> m_RetiredCount;
    // Every object placed in the arena, for managers that are destroyed.
    BaseAllocator* m_Placed[kMaxAllocators];
    int m_PlacedCount;
    std::atomic<BaseAllocator*> m_LabelTable[kMemLabelCount];

    // The manager's own allocator objects live here, never on the heap.
    alignas(128) char m_Arena[32768];
    size_t m_ArenaUsed;
};

ProcessMemoryManager& CreateMemoryManager();
extern std::atomic<ProcessMemoryManager*> gMemoryManager;

// The process's manager, created in the fallback state on first use.
inline ProcessMemoryManager& GetMemoryManager()
{
    if (ProcessMemoryManager* manager = gMemoryManager.load(std::memory_order_acquire))
        return *manager;
    return CreateMemoryManager();
}

// Number of outside allocations recorded.
size_t OutsideAllocationCount();

} // namespace Orvex
