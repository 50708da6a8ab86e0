#pragma once

// One bit per granule of the address space, set for the user pointer of
// every live block of an allocator: answers "is this one of mine?" with four
// dependent loads and no search or lock. Nodes are made on demand and kept;
// bits change with atomic operations, so any thread may use it.

#include "engine/base/internal/LowLevelAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Orvex
{
template <unsigned GranuleShift>
class OwnershipTable
{
public:
    OwnershipTable() : m_Root(nullptr), m_NodeBytes(0) {}
    // Only tables of allocators that are really destroyed (tests) get here:
    // the process's allocators live until it ends.
    ~OwnershipTable() { ReleaseNodes(); }
    OwnershipTable(const OwnershipTable&) = delete;
    OwnershipTable& operator=(const OwnershipTable&) = delete;

    bool Set(const void* p)
    {
        Leaf* leaf = LeafFor(p, true);
        if (leaf == nullptr)
            return false;
        uint64_t bit = BitOf(p);
        leaf->words[WordOf(p)].fetch_or(bit, std::memory_order_relaxed);
        return true;
    }
    void Clear(const void* p)
    {
        Leaf* leaf = LeafFor(p, false);
        if (leaf != nullptr)
            leaf->words[WordOf(p)].fetch_and(~BitOf(p), std::memory_order_relaxed);
    }
    // Clears p's bit; true when it was set.
    bool TestAndClear(const void* p)
    {
        if ((reinterpret_cast<uintptr_t>(p) & ((uintptr_t(1) << GranuleShift) - 1)) != 0)
            return false;
        Leaf* leaf = LeafFor(p, false);
        if (leaf == nullptr)
            return false;
        uint64_t bit = BitOf(p);
        return (leaf->words[WordOf(p)].fetch_and(~bit, std::memory_order_relaxed) & bit) != 0;
    }
    bool Test(const void* p) const
    {
        if ((reinterpret_cast<uintptr_t>(p) & ((uintptr_t(1) << GranuleShift) - 1)) != 0)
            return false;
        Leaf* leaf = const_cast<OwnershipTable*>(this)->LeafFor(p, false);
        return leaf != nullptr && (leaf->words[WordOf(p)].load(std::memory_order_relaxed) & BitOf(p)) != 0;
    }
    // Memory taken by the table's nodes.
    size_t NodeBytes() const { return m_NodeBytes.load(std::memory_order_relaxed); }

private:
    // Address bits: 48 in all. Leaf: 9 bits of granules (512 bits, 8 words);
    // the three levels above split the rest.
    static const unsigned kLeafBits = 9;
    static const unsigned kLevel3Bits = 12;
    static const unsigned kLevel2Bits = 12;
    static const unsigned kRootBits = 48 - GranuleShift - kLeafBits - kLevel3Bits - kLevel2Bits;

    struct Leaf
    {
        std::atomic<uint64_t> words[(1u << kLeafBits) / 64];
    };
    struct Level3
    {
        std::atomic<Leaf*> children[1u << kLevel3Bits];
    };
    struct Level2
    {
        std::atomic<Level3*> children[1u << kLevel2Bits];
    };
    struct Root
    {
        std::atomic<Level2*> children[1u << kRootBits];
    };

    static uintptr_t Granule(const void* p)
    {
        return (reinterpret_cast<uintptr_t>(p) & ((uintptr_t(1) << 48) - 1)) >> GranuleShift;
    }
    static unsigned WordOf(const void* p) { return (Granule(p) & ((1u << kLeafBits) - 1)) >> 6; }
    static uint64_t BitOf(const void* p) { return uint64_t(1) << (Granule(p) & 63); }

    template <class Node>
    Node* Child(std::atomic<Node*>& slot, bool create)
    {
        Node* node = slot.load(std::memory_order_acquire);
        if (node != nullptr || !create)
            return node;
        Node* made = static_cast<Node*>(LowLevelAllocator::ObtainZeroed(1, sizeof(Node)));
        if (made == nullptr)
            return nullptr;
        if (slot.compare_exchange_strong(node, made, std::memory_order_acq_rel))
        {
            m_NodeBytes.fetch_add(sizeof(Node), std::memory_order_relaxed);
            return made;
        }
        LowLevelAllocator::Release(made);
        return node;
    }

    void ReleaseNodes()
    {
        Root* root = m_Root.load(std::memory_order_acquire);
        if (root == nullptr)
            return;
        for (auto& level2Slot : root->children)
        {
            Level2* level2 = level2Slot.load(std::memory_order_relaxed);
            if (level2 == nullptr)
                continue;
            for (auto& level3Slot : level2->children)
            {
                Level3* level3 = level3Slot.load(std::memory_order_relaxed);
                if (level3 == nullptr)
                    continue;
                for (auto& leaf : level3->children)
                    LowLevelAllocator::Release(leaf.load(std::memory_order_relaxed));
                LowLevelAllocator::Release(level3);
            }
            LowLevelAllocator::Release(level2);
        }
        LowLevelAllocator::Release(root);
        m_Root.store(nullptr, std::memory_order_relaxed);
    }

    Leaf* LeafFor(const void* p, bool create)
    {
        uintptr_t g = Granule(p);
        Root* root = Child(m_Root, create);
        if (root == nullptr)
            return nullptr;
        Level2* level2 = Child(root->children[g >> (kLeafBits + kLevel3Bits + kLevel2Bits)], create);
        if (level2 == nullptr)
            return nullptr;
        Level3* level3 = Child(level2->children[(g >> (kLeafBits + kLevel3Bits)) & ((1u << kLevel2Bits) - 1)], create);
        if (level3 == nullptr)
            return nullptr;
        return Child(level3->children[(g >> kLeafBits) & ((1u << kLevel3Bits) - 1)], create);
    }

    std::atomic<Root*> m_Root;
    std::atomic<size_t> m_NodeBytes;
};

} // namespace Orvex
