#pragma once

// The process-wide memory manager behind the labelled entry points of
// MemoryManager.h. Before the main thread's SetUpThread (and again after its
// TearDownThread) every request is served by the fallback allocator; once
// active, each label is routed to its allocator.

#include "engine/base/BaseAllocator.h"
#include "engine/base/MemoryLabels.h"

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
    TLSAllocator<StackAllocator>* ThreadLocalAllocator() const { return m_TempAllocator; }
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
    TLSAllocator<StackAllocator>* m_TempAllocator;
    TLSAllocator<StackAllocator>* m_TempAllocatorObject; // stays after teardown
    DynamicHeapAllocator<LowLevelAllocator>* m_FallbackAllocator;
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
    alignas(64) char m_Arena[32768];
    size_t m_ArenaUsed;
};

// The process's manager, created in the fallback state on first use.
ProcessMemoryManager& GetMemoryManager();

// Number of outside allocations recorded.
size_t OutsideAllocationCount();

} // namespace Orvex
