#include "engine/navigation/internal/NavNodePool.h"

#include "engine/navigation/internal/NavMemory.h"

#include <cstring>

namespace Orvex
{
NavNodePool* NavNodePool::create(int maxNodes, int polygonBits)
{
    auto* pool = static_cast<NavNodePool*>(navAllocate(sizeof(NavNodePool)));
    if (pool == nullptr)
        return nullptr;
    std::uint32_t tableSize = 2;
    while (tableSize < 2u * std::uint32_t(maxNodes))
        tableSize *= 2;
    pool->m_Max = maxNodes;
    pool->m_Count = 0;
    pool->m_TableMask = tableSize - 1;
    pool->m_PolygonBits = polygonBits > 0 && polygonBits < 32 ? std::uint32_t(polygonBits) : 0;
    pool->m_PolygonMask = (1u << pool->m_PolygonBits) - 1u;
    pool->m_Nodes = static_cast<NavSearchNode*>(navAllocate(sizeof(NavSearchNode) * std::size_t(maxNodes)));
    pool->m_Table = static_cast<Entry*>(navAllocate(sizeof(Entry) * std::size_t(tableSize)));
    if (pool->m_Nodes == nullptr || pool->m_Table == nullptr)
    {
        destroy(pool);
        return nullptr;
    }
    std::memset(static_cast<void*>(pool->m_Nodes), 0, sizeof(NavSearchNode) * std::size_t(maxNodes));
    pool->clear();
    return pool;
}

void NavNodePool::destroy(NavNodePool* pool)
{
    if (pool == nullptr)
        return;
    navFree(pool->m_Nodes);
    navFree(pool->m_Table);
    navFree(pool);
}

void NavNodePool::clear()
{
    std::memset(static_cast<void*>(m_Table), 0xFF, sizeof(Entry) * (std::size_t(m_TableMask) + 1));
    m_Count = 0;
}

NavOpenHeap* NavOpenHeap::create(int capacity)
{
    auto* heap = static_cast<NavOpenHeap*>(navAllocate(sizeof(NavOpenHeap)));
    if (heap == nullptr)
        return nullptr;
    heap->m_Capacity = capacity;
    heap->m_Size = 0;
    heap->m_Heap = static_cast<Entry*>(navAllocate(sizeof(Entry) * (std::size_t(capacity) + 1)));
    if (heap->m_Heap == nullptr)
    {
        navFree(heap);
        return nullptr;
    }
    return heap;
}

void NavOpenHeap::destroy(NavOpenHeap* heap)
{
    if (heap == nullptr)
        return;
    navFree(heap->m_Heap);
    navFree(heap);
}

void NavOpenHeap::siftUp(int i, Entry entry)
{
    while (i > 0)
    {
        int parent = (i - 1) / 2;
        if (m_Heap[parent].total > entry.total)
        {
            m_Heap[i] = m_Heap[parent];
            i = parent;
        }
        else
            break;
    }
    m_Heap[i] = entry;
}

void NavOpenHeap::siftDown(int i, Entry entry)
{
    // Down to a leaf along the smaller children, then up. Only the last
    // child can lack a sibling, so the loop tests for it once, not per level.
    const int last = m_Size - 1;
    int child = 2 * i + 1;
    while (child < last)
    {
        // Added, not branched on: which child is smaller is a coin toss.
        child += m_Heap[child].total > m_Heap[child + 1].total ? 1 : 0;
        m_Heap[i] = m_Heap[child];
        i = child;
        child = 2 * i + 1;
    }
    if (child == last)
    {
        m_Heap[i] = m_Heap[child];
        i = child;
    }
    siftUp(i, entry);
}

void NavOpenHeap::push(NavSearchNode* node)
{
    // Every node is in the heap at most once, so the size stays within the
    // node pool; the check keeps a misuse from writing past the array.
    if (m_Size > m_Capacity)
        return;
    m_Size++;
    siftUp(m_Size - 1, {node->total, node});
}

NavSearchNode* NavOpenHeap::pop()
{
    NavSearchNode* top = m_Heap[0].node;
    m_Size--;
    siftDown(0, m_Heap[m_Size]);
    return top;
}

void NavOpenHeap::raise(NavSearchNode* node)
{
    for (int i = 0; i < m_Size; ++i)
    {
        if (m_Heap[i].node == node)
        {
            siftUp(i, {node->total, node});
            return;
        }
    }
}

} // namespace Orvex
