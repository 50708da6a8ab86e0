/*
 * Sorts 32-bit keys by moving ranks instead of keys, in up to four byte-wide passes from the
 * lowest byte to the highest. Each pass reads m_Ranks, scatters into m_Ranks2 and swaps the two,
 * so both need room for count entries and the newest order is in m_Ranks.
 */
#include "engine/base/math/internal/RadixSorter.h"

#include <utility>

namespace Orvex
{
void RadixSorter::ResetRanks(uint32_t count)
{
    if (count > m_Ranks.size())
    {
        m_Ranks.resize(count);
        m_Ranks2.resize(count);
    }
    for (uint32_t i = 0; i < count; ++i)
        m_Ranks[i] = i;
    m_Count = count;
}

RadixSorter& RadixSorter::Sort(const uint32_t* keys, uint32_t count, bool isSigned)
{
    // Ranks of a sort of another count are not a permutation of 0..count-1
    // (they could point past the keys): start over from the identity.
    if (count != m_Count)
        ResetRanks(count);

    // Byte counts don't depend on the order of the keys, so one scan serves all four passes.
    uint32_t histograms[4][256] = {};
    bool sorted = true;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t key = keys[i];
        for (int b = 0; b < 4; ++b)
            ++histograms[b][(key >> (8 * b)) & 0xFF];
        if (i > 0)
        {
            // Compares neighbours in the order left by the previous sort, not in input order. An
            // empty input also counts as sorted and returns before keys[m_Ranks[0]] is read.
            uint32_t previous = keys[m_Ranks[i - 1]], current = keys[m_Ranks[i]];
            bool ordered = isSigned ? int32_t(previous) <= int32_t(current) : previous <= current;
            sorted = sorted && ordered;
        }
    }
    if (sorted)
        return *this;

    for (int b = 0; b < 4; ++b)
    {
        const uint32_t* histogram = histograms[b];
        const uint32_t firstKeyByte = (keys[m_Ranks[0]] >> (8 * b)) & 0xFF;
        if (histogram[firstKeyByte] == count)
            continue; // every key shares this byte

        uint32_t offsets[256];
        if (isSigned && b == 3)
        {
            // Negative keys (top byte 128-255) go before the non-negative ones.
            uint32_t offset = 0;
            for (int bucket = 128; bucket < 256; ++bucket)
            {
                offsets[bucket] = offset;
                offset += histogram[bucket];
            }
            for (int bucket = 0; bucket < 128; ++bucket)
            {
                offsets[bucket] = offset;
                offset += histogram[bucket];
            }
        }
        else
        {
            uint32_t offset = 0;
            for (int bucket = 0; bucket < 256; ++bucket)
            {
                offsets[bucket] = offset;
                offset += histogram[bucket];
            }
        }
        for (uint32_t i = 0; i < count; ++i)
        {
            uint32_t rank = m_Ranks[i];
            // Taking ranks in their current order keeps equal bytes in that order; the later
            // passes depend on this stability.
            m_Ranks2[offsets[(keys[rank] >> (8 * b)) & 0xFF]++] = rank;
        }
        std::swap(m_Ranks, m_Ranks2);
    }
    return *this;
}

} // namespace Orvex
