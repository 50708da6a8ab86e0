#pragma once

// Search nodes of the queries: a fixed pool hashed by polygon reference and
// the binary min-heap of the path search's open list. Both are allocated
// when a query is set up; searches only clear and reuse them.

#include "engine/navigation/NavStatus.h"
#include "engine/navigation/NavVec3.h"

#include <cstdint>

namespace Orvex
{
constexpr std::uint32_t kNavNodeParentMask = 0x3FFFFFFFu; // parent index + 1, 0 = none
constexpr std::uint32_t kNavNodeOpen = 1u << 30;
constexpr std::uint32_t kNavNodeClosed = 1u << 31;
constexpr int kNavMaxPoolNodes = 65535;

struct NavSearchNode
{
    NavVec3 position;    // where the search enters the polygon
    float cost;          // from the start
    float total;         // cost + heuristic
    std::uint32_t state; // parent index + 1 | open | closed
    NavPolygonRef ref;
    float heuristic; // path search: estimate to the goal, kept from the node's first visit

    bool isOpen() const { return (state & kNavNodeOpen) != 0; }
    bool isClosed() const { return (state & kNavNodeClosed) != 0; }
    std::uint32_t parent() const { return state & kNavNodeParentMask; }
    void setParent(std::uint32_t parentPlusOne) { state = (state & ~kNavNodeParentMask) | parentPlusOne; }
};

class NavNodePool
{
public:
    // Null when out of memory. maxNodes 1-65535; polygonBits: the low bits
    // of a reference that name the polygon within its tile (0: unknown).
    static NavNodePool* create(int maxNodes, int polygonBits = 0);
    static void destroy(NavNodePool* pool);

    void clear();
    NavSearchNode* lookupNode(NavPolygonRef ref);
    // The node of ref, a fresh one, or null once the pool is full.
    NavSearchNode* obtainNode(NavPolygonRef ref);

    // Index + 1 of a node, as stored in the parent field.
    std::uint32_t parentIdOf(const NavSearchNode* node) const { return std::uint32_t(node - m_Nodes) + 1; }
    NavSearchNode* nodeFromParentId(std::uint32_t id) { return id == 0 ? nullptr : &m_Nodes[id - 1]; }
    int maxNodes() const { return m_Max; }
    int count() const { return m_Count; }

private:
    // Open addressing with the reference beside the node's index: a lookup
    // reads one entry, mostly, and no node until it has found its own.
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu; // what clearing to 0xFF bytes leaves
    struct Entry
    {
        NavPolygonRef ref;
        std::uint32_t index; // kEmpty: a free entry
    };

    // A tile's polygons take neighbouring entries from a place its slot and
    // generation pick: a search's next nodes are mostly on lines it has read.
    std::uint32_t placeOf(NavPolygonRef ref) const
    {
        return ((ref >> m_PolygonBits) * 0x9E3779B1u + (ref & m_PolygonMask)) & m_TableMask;
    }

    NavSearchNode* m_Nodes;
    Entry* m_Table; // at least twice maxNodes entries, a power of two
    std::uint32_t m_TableMask;
    std::uint32_t m_PolygonBits;
    std::uint32_t m_PolygonMask;
    int m_Max;
    int m_Count;
};

// Inline: a path search obtains a node for every link it follows.
inline NavSearchNode* NavNodePool::lookupNode(NavPolygonRef ref)
{
    for (std::uint32_t slot = placeOf(ref);; slot = (slot + 1) & m_TableMask)
    {
        const Entry& entry = m_Table[slot];
        if (entry.index == kEmpty)
            return nullptr;
        if (entry.ref == ref)
            return &m_Nodes[entry.index];
    }
}

inline NavSearchNode* NavNodePool::obtainNode(NavPolygonRef ref)
{
    std::uint32_t slot = placeOf(ref);
    for (;; slot = (slot + 1) & m_TableMask)
    {
        const Entry& entry = m_Table[slot];
        if (entry.index == kEmpty)
            break;
        if (entry.ref == ref)
            return &m_Nodes[entry.index];
    }
    if (m_Count >= m_Max)
        return nullptr;
    auto index = std::uint32_t(m_Count);
    m_Count++;
    NavSearchNode& node = m_Nodes[index];
    node.cost = 0.0f;
    node.total = 0.0f;
    node.state = 0;
    node.ref = ref;
    m_Table[slot] = {ref, index};
    return &node;
}

class NavOpenHeap
{
public:
    static NavOpenHeap* create(int capacity);
    static void destroy(NavOpenHeap* heap);

    void clear() { m_Size = 0; }
    bool isEmpty() const { return m_Size == 0; }
    // The node pop would return now; null when empty.
    const NavSearchNode* top() const { return m_Size > 0 ? m_Heap[0].node : nullptr; }
    void push(NavSearchNode* node);
    NavSearchNode* pop();
    // Re-sorts a node whose total dropped; nothing when it is not in the heap.
    void raise(NavSearchNode* node);

private:
    // A node's total beside it: the heap orders without touching the nodes.
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu; // what clearing to 0xFF bytes leaves
    struct Entry
    {
        float total;
        NavSearchNode* node;
    };

    void siftUp(int i, Entry entry);
    void siftDown(int i, Entry entry);

    Entry* m_Heap;
    int m_Capacity;
    int m_Size;
};

} // namespace Orvex
