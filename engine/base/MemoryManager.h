#pragma once

// Labelled memory. Every heap block of the process is obtained
// through the one process-wide memory manager; the global operator new and
// delete of the whole program are replaced and go through it (label 2).
//
//   void* p = ORVEX_MALLOC(kMemTexture, bytes);
//   void* q = ORVEX_MALLOC_ALIGNED(kMemGfxDevice, bytes, 64);
//   p = ORVEX_REALLOC(kMemTexture, p, newBytes);
//   ORVEX_FREE(kMemTexture, p);                   // any label frees any block
//   Foo* f = NewWithLabel<Foo>(kMemGfxDevice, args...);
//   DeleteWithLabel(f, kMemGfxDevice);
//
// Allocation never throws: a failed allocation returns null after one
// out-of-memory report, unless kAllocateOptionReturnNullIfOutOfMemory is set.
// Label 78 (kMemTempAlloc) is per-thread stack memory: free it on the thread
// that took it.

#include "engine/base/MemoryLabels.h"

#include <cstddef>
#include <new>
#include <utility>

namespace Orvex
{
enum AllocateOptions
{
    kAllocateOptionNone = 0,
    kAllocateOptionReturnNullIfOutOfMemory = 1, // bit 0: quiet null, no report
};

void* AllocateWithLabel(size_t size, MemoryLabel label, size_t align, const char* file, int line);
void* AllocateWithLabelAndOptions(size_t size, size_t align, MemoryLabel label, int options, const char* file,
                                  int line);
void* ReallocateWithLabel(void* p, size_t size, size_t align, MemoryLabel label, int options, const char* file,
                          int line);
void FreeWithLabel(void* p, MemoryLabel label);

// Outside-allocation registry (memory that lives elsewhere, e.g. on the GPU;
// the graphics device keys buffers by name | 0xC0000000). owner null means
// the address itself.
void RecordOutsideAllocation(const void* address, int size, const void* owner, const char* file, int line);
void ForgetOutsideAllocation(const void* address);

#define ORVEX_MALLOC(label, size) AllocateWithLabel(size, label, 16, "", __LINE__)
#define ORVEX_MALLOC_ALIGNED(label, size, align) AllocateWithLabel(size, label, align, "", __LINE__)
#define ORVEX_MALLOC_NULL(label, size)                                                                                 \
    AllocateWithLabelAndOptions(size, 16, label, kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__)
#define ORVEX_REALLOC(label, p, size) ReallocateWithLabel(p, size, 16, label, 0, "", __LINE__)
#define ORVEX_REALLOC_ALIGNED(label, p, size, align) ReallocateWithLabel(p, size, align, label, 0, "", __LINE__)
#define ORVEX_FREE(label, p) FreeWithLabel(p, label)

// Constructs a T in memory of the given label; null when out of memory.
template <class T, class... Args>
T* NewWithLabel(MemoryLabel label, Args&&... args)
{
    void* memory = AllocateWithLabel(sizeof(T), label, alignof(T) > 16 ? alignof(T) : 16, "", 0);
    if (memory == nullptr)
        return nullptr;
    return new (memory) T(std::forward<Args>(args)...);
}

// Destroys a T made by NewWithLabel and frees it through the label.
template <class T>
void DeleteWithLabel(T* object, MemoryLabel label)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeWithLabel(const_cast<void*>(static_cast<const void*>(object)), label);
}

// Per-thread set-up of the calling thread's temporary stack allocator
// (label 78). The host calls SetUpMemoryForThread(0) on the main thread at
// start-up (this activates the label routing) and TearDownMemoryForThread at
// exit; engine threads started through Thread do it themselves.
void SetUpMemoryForThread(size_t blockSize = 0);
void TearDownMemoryForThread();
// Resizes the calling thread's temporary stack block (the stack must be empty).
void SetThreadTempBlockSize(size_t bytes);
// End of a frame (PlayerLoop) or of the program (isShutdown).
void MemoryManagerOnFrameEnd(bool isShutdown);
// True once the main thread's SetUpMemoryForThread activated the labels.
bool IsMemoryManagerActive();
// Gives the pages of freed heap blocks back to the system. The C library
// keeps the free blocks that lie between live ones resident, so a process
// that loads and unloads levels would grow by each load's peak. It walks
// every free block of every arena (up to a few milliseconds): for the end of
// an unload of unused assets, not for every frame. The walk runs on a thread
// of its own: the call returns at once.
void ReturnFreedHeapPagesToSystem();
// Until every give-back asked for so far has run.
void WaitForFreedHeapPagesReturned();
// Blocks of kLargeBlockBytes and more in mappings of their own, given back
// to the system when freed. Left to itself the C library raises the size it
// maps from to that of each large block freed, after which a level load's
// large buffers come from the heap and the pages between live blocks stay
// resident, race after race. Set once, when the labels are activated.
constexpr size_t kLargeBlockBytes = size_t(4) << 20;
void KeepLargeBlocksInOwnMappings();

// A temporary block of label 78 freed at scope exit.
class TempMemory
{
public:
    explicit TempMemory(size_t size, size_t align = 16) : m_Data(AllocateWithLabel(size, kMemTempAlloc, align, "", 0))
    {
    }
    ~TempMemory() { FreeWithLabel(m_Data, kMemTempAlloc); }
    TempMemory(const TempMemory&) = delete;
    TempMemory& operator=(const TempMemory&) = delete;
    void* Data() const { return m_Data; }

private:
    void* m_Data;
};

} // namespace Orvex
