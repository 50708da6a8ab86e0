#pragma once

#include "engine/base/math/internal/FallibleAllocator.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
// Stable least-significant-byte radix sort of 32-bit keys. Sort() leaves the
// input untouched and produces ranks: the input positions in ascending key
// order. The ranks of one sort are the starting order of the next sort of
// the same count, so sorting by several keys from least to most important
// orders by all of them.
class RadixSorter
{
public:
    RadixSorter& Sort(const uint32_t* keys, uint32_t count, bool isSigned);
    const uint32_t* GetRanks() const { return m_Ranks.data(); }

private:
    void ResetRanks(uint32_t count);

    using Ranks = std::vector<uint32_t, FallibleAllocator<uint32_t, kMemGeometry>>;
    Ranks m_Ranks;
    Ranks m_Ranks2;
    uint32_t m_Count = 0; // of the ranks kept from the previous sort
};

} // namespace Orvex
