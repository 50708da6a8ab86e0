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
constexpr std::uint16_t kNavNullIndex = 0xFFFF;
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

inline std::uint32_t navHashRef(NavPolygonRef ref)
{
    std::uint32_t a = ref;
    a = ~(a * 0x7FFFu);
    a ^= a >> 10;
    a *= 9u;
    a ^= a >> 6;
    a += ~(a << 11);
    a ^= a >> 16;
    return a;
}

class NavNodePool
{
public:
    // Null when out of memory. maxNodes 1-65535, hashSize a power of two.
    static NavNodePool* create(int maxNodes, int hashSize);
    static void destroy(NavNodePool* pool);

    void clear();
    NavSearchNode* lookupNode(NavPolygonRef ref);
    // The node of ref, a fresh one, or null once the pool is full.
    NavSearchNode* obtainNode(NavPolygonRef ref);
    // Starts loading the bucket of ref into the cache.
    void prefetch(NavPolygonRef ref) const
    {
        __builtin_prefetch(&m_Buckets[navHashRef(ref) & std::uint32_t(m_HashSize - 1)]);
    }

    // Index + 1 of a node, as stored in the parent field.
    std::uint32_t parentIdOf(const NavSearchNode* node) const { return std::uint32_t(node - m_Nodes) + 1; }
    NavSearchNode* nodeFromParentId(std::uint32_t id) { return id == 0 ? nullptr : &m_Nodes[id - 1]; }
    int maxNodes() const { return m_Max; }
    int count() const { return m_Count; }

private:
    NavSearchNode* m_Nodes;
    std::uint16_t* m_Buckets;
    std::uint16_t* m_Next;
    // The nodes' refs apart, so a bucket's chain is walked without touching the nodes.
    NavPolygonRef* m_Refs;
    int m_Max;
    int m_HashSize;
    int m_Count;
};

class NavOpenHeap
{
public:
    static NavOpenHeap* create(int capacity);
    static void destroy(NavOpenHeap* heap);

    void clear() { m_Size = 0; }
    bool isEmpty() const { return m_Size == 0; }
    void push(NavSearchNode* node);
    NavSearchNode* pop();
    // Re-sorts a node whose total dropped; nothing when it is not in the heap.
    void raise(NavSearchNode* node);

private:
    // A node's total beside it: the heap orders without touching the nodes.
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
