#pragma once

// A stable sort of records by an array of unsigned words (`words[0]` most significant) in time
// linear in their count: one counting pass per byte, least significant first, over the bytes
// that differ between the records (most bytes of a frame's draw keys are equal in all of them).
// Records of equal words keep their order. Needs a scratch array of the same type.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex
{
template <int kWords, class Record>
void RadixSortByWords(std::vector<Record>& records, std::vector<Record>& scratch)
{
    const size_t count = records.size();
    uint64_t common[kWords], any[kWords];
    for (int w = 0; w < kWords; ++w)
    {
        common[w] = ~uint64_t(0);
        any[w] = 0;
    }
    for (const Record& record : records)
    {
        for (int w = 0; w < kWords; ++w)
        {
            common[w] &= record.words[w];
            any[w] |= record.words[w];
        }
    }
    scratch.resize(count);
    for (int w = kWords - 1; w >= 0; --w)
    {
        const uint64_t differing = common[w] ^ any[w];
        for (int shift = 0; shift < 64; shift += 8)
        {
            if (((differing >> shift) & 0xFF) == 0)
                continue;
            size_t starts[256] = {};
            for (const Record& record : records)
                ++starts[(record.words[w] >> shift) & 0xFF];
            size_t offset = 0;
            for (size_t& start : starts)
            {
                const size_t n = start;
                start = offset;
                offset += n;
            }
            for (const Record& record : records)
                scratch[starts[(record.words[w] >> shift) & 0xFF]++] = record;
            records.swap(scratch);
        }
    }
}

} // namespace Orvex
