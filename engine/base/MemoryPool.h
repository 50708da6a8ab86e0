#pragma once

// Blocks of one fixed size carved from large bubbles of labelled memory and
// recycled through an intrusive free list. Not locked: each pool belongs to
// the thread that owns its container or manager.

#include "engine/base/DynamicArray.h"
#include "engine/base/MemoryLabels.h"

#include <cstddef>

namespace Orvex
{
class MemoryPool
{
public:
    // The flag and the name are accepted for callers' clarity and not kept.
    // Blocks hold at least a free-list link (one pointer).
    MemoryPool(bool threadCheck, const char* name, int blockSize, int bubbleSize, MemoryLabel label = kMemPoolAlloc);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // A block, or null (after a report) when `amount` exceeds the block size
    // or no bubble can be had.
    void* Allocate(size_t amount);
    void* Allocate() { return Allocate(static_cast<size_t>(m_BlockSize)); }
    // Null does nothing; a pointer that is not one of this pool's blocks is
    // reported and left alone.
    void Deallocate(void* p);
    // Frees every bubble: live blocks become invalid.
    void DeallocateAll();
    // Whether p is the start of a block of one of this pool's bubbles.
    bool Owns(const void* p) const;

    void SetAllowGrowth(bool allow) { m_AllowGrowth = allow; }
    int BlockSize() const { return m_BlockSize; }
    int BlocksPerBubble() const { return m_BlocksPerBubble; }
    int BubbleCount() const { return static_cast<int>(m_Bubbles.size()); }

private:
    void AddBubble();

    int m_BlockSize;
    int m_BubbleSize;
    int m_BlocksPerBubble;
    DynamicArray<char*> m_Bubbles;
    void* m_FreeList;
    bool m_AllowGrowth;
    MemoryLabel m_Label;
};

// Adds a pool to the process-wide list released at shutdown.
void RegisterMemoryPool(MemoryPool* pool);
// A registered pool for node-based containers of one element size
// ("mempoolalloc": 32,768-byte bubbles of label "PoolAlloc").
MemoryPool* CreateContainerMemoryPool(int elementSize);
int RegisteredMemoryPoolCount();

} // namespace Orvex
