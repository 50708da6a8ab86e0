#pragma once

// Which of the script runtime's memory pools holds an address, answered from
// each pool's chunks kept as sorted address ranges instead of a walk of its
// chunk list (MemPoolAddressIndex.cpp has why). One instance answers the
// runtime's questions, under a lock; tests make their own.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvex
{

class MemPoolAddressIndex
{
public:
    // What is known of one pool: its newest chunk when last asked and the
    // ranges of every chunk behind its head, sorted.
    struct Chunks
    {
        const void* newest = nullptr;
        std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
    };

    // Whether `address` lies in one of the pool's chunks; takes in the chunks
    // the pool gained since the last question.
    bool Contains(const void* pool, const void* address);
    // Drops what is known of a pool about to be destroyed.
    void Forget(const void* pool);

private:
    std::unordered_map<const void*, Chunks> m_Pools;
};

} // namespace Orvex
