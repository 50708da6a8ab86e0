/*
 * Hands out fixed-size blocks, most recently freed first: Allocate pops the head of the free list,
 * adding one bubble when the list is empty, and Deallocate pushes onto it. The links live inside
 * the free blocks themselves, so freeing a block overwrites its first bytes. A separate list of
 * registered pools is deleted by the run-time clean-up. Its mutex guards that list only, not the
 * blocks of the pools in it.
 */
#include "engine/base/MemoryPool.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/base/Mutex.h"
#include "engine/base/RuntimeInitialize.h"

#include <cstring>

namespace Orvex
{
namespace
{

const int kContainerBubbleSize = 32768;

// Copies bytes instead of reading through a pointer because block sizes are not rounded up: with
// 20-byte blocks the second starts at offset 20, misaligned for an 8-byte pointer.
void* ReadLink(const void* block)
{
    void* next;
    memcpy(&next, block, sizeof(next));
    return next;
}

void WriteLink(void* block, void* next)
{
    memcpy(block, &next, sizeof(next));
}

} // namespace

// The division uses the raised m_BlockSize, which must therefore stay declared before
// m_BlocksPerBubble. With 24-byte blocks, a 32,768-byte bubble gives 1365 blocks and leaves 8
// bytes unused.
MemoryPool::MemoryPool(bool, const char*, int blockSize, int bubbleSize, MemoryLabel label)
    : m_BlockSize(blockSize < static_cast<int>(sizeof(void*)) ? static_cast<int>(sizeof(void*)) : blockSize),
      m_BubbleSize(bubbleSize), m_BlocksPerBubble(bubbleSize / m_BlockSize), m_Bubbles(label), m_FreeList(nullptr),
      m_AllowGrowth(true), m_Label(label)
{
}

MemoryPool::~MemoryPool()
{
    DeallocateAll();
}

void MemoryPool::AddBubble()
{
    // A block size above the bubble size gives zero blocks; going on would write the last link in
    // front of the bubble.
    if (!m_AllowGrowth || m_BlocksPerBubble <= 0)
        return;
    char* bubble =
        static_cast<char*>(AllocateWithLabelAndOptions(static_cast<size_t>(m_BubbleSize), 16, m_Label, 0, "", 102));
    if (bubble == nullptr)
    {
        ReportLogEntry("out of memory!", 0, "", 125, kLogModeError);
        return;
    }
    m_Bubbles.push_back(bubble);
    for (int i = 0; i < m_BlocksPerBubble - 1; ++i)
        WriteLink(bubble + i * m_BlockSize, bubble + (i + 1) * m_BlockSize);
    WriteLink(bubble + (m_BlocksPerBubble - 1) * m_BlockSize, m_FreeList);
    m_FreeList = bubble;
}

void* MemoryPool::Allocate(size_t amount)
{
    if (amount > static_cast<size_t>(m_BlockSize))
    {
        ReportLogEntry(LogFormat("requested larger amount than block size! requested: %d, blocksize: %d",
                                 static_cast<int>(amount), m_BlockSize)
                           .c_str(),
                       0, "", 144, kLogModeError);
        return nullptr;
    }
    if (m_FreeList == nullptr)
        AddBubble();
    if (m_FreeList == nullptr)
        return nullptr;
    void* block = m_FreeList;
    m_FreeList = ReadLink(block);
    return block;
}

bool MemoryPool::Owns(const void* p) const
{
    const char* address = static_cast<const char*>(p);
    for (char* bubble : m_Bubbles)
    {
        // The bound stops at the last whole block, so the unused tail is not owned, and the
        // remainder test rejects pointers into the middle of a block.
        if (address >= bubble && address < bubble + m_BlocksPerBubble * m_BlockSize)
            return (address - bubble) % m_BlockSize == 0;
    }
    return false;
}

void MemoryPool::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    if (!Owns(p))
    {
        ReportLogEntry("MemoryPool: the block being freed does not belong to this pool", 0, "", __LINE__,
                       kLogModeError);
        return;
    }
    WriteLink(p, m_FreeList);
    m_FreeList = p;
}

void MemoryPool::DeallocateAll()
{
    for (char* bubble : m_Bubbles)
        FreeWithLabel(bubble, m_Label);
    m_Bubbles.clear();
    m_FreeList = nullptr;
}

// The process-wide list of container pools, made by a run-time initialiser
// and released at shutdown.
namespace
{

typedef DynamicArray<MemoryPool*> PoolList;

PoolList* gPools = nullptr;

Mutex& PoolsMutex()
{
    static Mutex mutex;
    return mutex;
}

// Call with PoolsMutex held. The list is made on first use, so a pool can register before
// InitializeMemoryPools has run.
PoolList* PoolsLocked()
{
    if (gPools == nullptr)
        gPools = NewWithLabel<PoolList>(kMemPoolAlloc, kMemPoolAlloc);
    return gPools;
}

void InitializeMemoryPools()
{
    Mutex::AutoLock lock(PoolsMutex());
    PoolsLocked();
}

void CleanupMemoryPools()
{
    Mutex::AutoLock lock(PoolsMutex());
    if (gPools == nullptr)
        return;
    for (MemoryPool*& pool : *gPools)
    {
        DeleteWithLabel(pool, kMemPoolAlloc);
        pool = nullptr;
    }
    DeleteWithLabel(gPools, kMemPoolAlloc);
    gPools = nullptr;
}

RegisterRuntimeInitializeAndCleanup sMemoryPools(InitializeMemoryPools, CleanupMemoryPools, 0);

} // namespace

// Passes ownership to the list: CleanupMemoryPools destroys the pool with DeleteWithLabel, so it
// must come from NewWithLabel and not be deleted elsewhere.
void RegisterMemoryPool(MemoryPool* pool)
{
    Mutex::AutoLock lock(PoolsMutex());
    PoolsLocked()->push_back(pool);
}

MemoryPool* CreateContainerMemoryPool(int elementSize)
{
    MemoryPool* pool =
        NewWithLabel<MemoryPool>(kMemPoolAlloc, true, "mempoolalloc", elementSize, kContainerBubbleSize, kMemPoolAlloc);
    if (pool != nullptr)
        RegisterMemoryPool(pool);
    return pool;
}

int RegisteredMemoryPoolCount()
{
    Mutex::AutoLock lock(PoolsMutex());
    return gPools != nullptr ? static_cast<int>(gPools->size()) : 0;
}

} // namespace Orvex
